/*
 * Drives AudioControl on a headless App and checks what reaches the players through the recording
 * backend, so no sound device is needed. Each test calls entry points, steps frames where time
 * matters, then reads the recorded events or the state of the three players: "musicSource",
 * "soundSource" for one-shot effects and "soundSourceLoop" for the typing sound. The events pile
 * up until ClearEvents, so a test that checks several calls in turn clears them in between. Random
 * choices are made repeatable by seeding the shared generator just before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "TestPaths.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "ui/AudioControl.h"

namespace fm {
namespace {

using Kind = AudioEvent::Kind;

// Builds the asset key as the recorded events carry it: Sound("bomb") is
// "Assets/Audio/sound/bomb.wav".
std::string Sound(const char* name) { return std::string("Assets/Audio/sound/") + name + ".wav"; }
std::string Music(const char* name) { return std::string("Assets/Audio/music/") + name + ".wav"; }

// The app is built first, since the control and the recorder are fetched from what its
// construction sets up. The fixed seed gives each test the same draws, whatever ran before it.
class AudioControlTest : public ::testing::Test {
protected:
    AudioControlTest() : app(Options()) {
        Random::Seed(20240607);
        audio = AudioControl::Instance();
        rec = AudioModule::Of(app).Recording();
    }
    // Static because the constructor calls it in the initialiser of app, before the fixture's
    // members exist.
    static App::Options Options() {
        App::Options o;
        o.assetsDir = std::filesystem::path(FLOATMERE_SOURCE_DIR) / "assets";
        o.audioDir = FLOATMERE_AUDIO_DIR;
        return o;
    }
    // Steps of a sixtieth of a second, so 60 frames are one second of playing time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(1.0f / 60.0f);
    }
    // The clip keys of one player's events of one kind, in recorded order, so that a test can
    // compare a whole sequence at once.
    std::vector<std::string> Clips(const char* player, Kind kind) const {
        std::vector<std::string> out;
        for (const AudioEvent& e : rec->EventsOf(player, kind)) out.push_back(e.clip);
        return out;
    }
    // A seed whose next draw in [0, 100) is `value`, so a test can force the game-music choice.
    static uint64_t SeedDrawing(int value) {
        // Tries seeds from 1 upwards until the first draw matches. The search has used up that
        // draw when it returns, so the caller must seed again with the result. A value outside 0
        // to 99 would never be found and the loop would not end.
        for (uint64_t seed = 1;; ++seed) {
            Random::Seed(seed);
            if (Random::Range(0, 100) == value) return seed;
        }
    }

    App app;
    // Borrowed pointers: the fixture owns only the app and deletes neither of these.
    AudioControl* audio = nullptr;
    RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioControlTest, HeadlessRunsRecordOnTheSilentBackend) {
    // An assertion, not an expectation, because a null recorder would make the other tests'
    // failures meaningless.
    ASSERT_NE(rec, nullptr);
    ASSERT_NE(audio->musicSource(), nullptr);
    EXPECT_TRUE(audio->musicSource()->Loop());
    EXPECT_TRUE(audio->soundSourceLoop()->Loop());
    EXPECT_FALSE(audio->soundSource()->Loop());
}

TEST_F(AudioControlTest, EveryEntryPointPlaysItsOwnClipOnce) {
    // Pairs a member function with the one clip it must play, so a swapped index in the control
    // shows up under the clip's name.
    struct Case {
        void (AudioControl::*entry)();
        std::string clip;
    };
    const Case cases[] = {
        {&AudioControl::PlaySound_MergeDuck, Sound("mergeDuck")},
        {&AudioControl::PlaySound_MergeRing, Sound("mergeRing")},
        {&AudioControl::PlaySound_GameOver, Sound("gameOver")},
        {&AudioControl::PlaySound_GetProp, Sound("getProp")},
        {&AudioControl::PlaySound_ClickBtn, Sound("clickBtn")},
        {&AudioControl::PlaySound_MsgOver, Sound("msgOver")},
        {&AudioControl::PlaySound_ComboReach, Sound("comboReach")},
        {&AudioControl::PlaySound_ClickBtnError, Sound("clickBtnError")},
        {&AudioControl::PlaySound_LevelSuccess, Sound("levelSuccess")},
        {&AudioControl::PlaySound_LevelFinalSuccess, Sound("levelFinalSuccess")},
        {&AudioControl::PlaySound_DuckDie, Sound("duckDie")},
        {&AudioControl::PlaySound_Bomb, Sound("bomb")},
        {&AudioControl::PlaySound_BossWarning, Sound("bossWarning")},
        {&AudioControl::PlaySound_BossObjShow, Sound("bossObjShow")},
    };
    // The capture spans the whole loop: a clip file that could not be loaded would leave a log
    // line, and the check after the loop would fail.
    Log::StartCapture();
    for (const Case& c : cases) {
        // Without this the events of the earlier cases would still be there and the exact
        // comparison below would fail from the second case on.
        rec->ClearEvents();
        std::invoke(c.entry, audio);
        EXPECT_EQ(Clips("soundSource", Kind::PlayOneShot), std::vector<std::string>{c.clip});
        EXPECT_TRUE(rec->EventsOf("musicSource").empty()) << c.clip;
        EXPECT_TRUE(rec->EventsOf("soundSourceLoop").empty()) << c.clip;
    }
    EXPECT_TRUE(Log::StopCapture().empty()) << "every clip file is expected in the build's audio folder";
}

TEST_F(AudioControlTest, TheMusicEntryPointsPickTheirClips) {
    audio->PlayMusic_Home();
    audio->PlayMusic_Story();
    EXPECT_EQ(Clips("musicSource", Kind::Play), (std::vector<std::string>{Music("homeBgm"), Music("storyBgm")}));
}

TEST_F(AudioControlTest, PlayingTheClipAlreadyOnTheMusicPlayerDoesNotRestartIt) {
    audio->PlayMusic_Home();
    Frames(120);
    audio->PlayMusic_Home();
    // Index 2 is the home music again, so asking for it by number must be ignored just like the
    // second named call. One Play event remains from three requests.
    audio->PlayMusic(2);
    EXPECT_EQ(Clips("musicSource", Kind::Play).size(), 1u);
    EXPECT_EQ(rec->Sounding("musicSource"), std::vector<std::string>{Music("homeBgm")});
}

TEST_F(AudioControlTest, AfterStopMusicTheSameClipStartsAgainFromItsBeginning) {
    audio->PlayMusic_Story();
    Frames(30);
    audio->StopMusic();
    // Stopping also takes the clip off the player. That is what lets the next call for the same
    // piece count as a new one instead of being ignored as already playing.
    EXPECT_EQ(audio->musicSource()->Clip(), nullptr);
    EXPECT_FALSE(audio->musicSource()->IsPlaying());

    audio->PlayMusic_Story();
    EXPECT_EQ(Clips("musicSource", Kind::Play), (std::vector<std::string>{Music("storyBgm"), Music("storyBgm")}));
    EXPECT_TRUE(audio->musicSource()->IsPlaying());
}

TEST_F(AudioControlTest, TheGameMusicDrawGivesTheSecondPieceAtThirtyOrBelow) {
    struct Case {
        int draw;
        std::string clip;
    };
    // The draws sit on both sides of the limit and at both ends of the range: 30 still gives the
    // second piece, 31 is the first value that gives the other.
    for (const Case& c : {Case{0, Music("gameBgm_2")}, Case{30, Music("gameBgm_2")}, Case{31, Music("gameBgm_1")},
                          Case{99, Music("gameBgm_1")}}) {
        // The player must be empty before each case, because a draw that picks the piece already
        // on it records no Play event: draw 30 after draw 0 would look like a failure.
        audio->StopMusic();
        rec->ClearEvents();
        // Seeding again rewinds the generator to just before the wanted draw, which the search
        // itself consumed.
        Random::Seed(SeedDrawing(c.draw));
        audio->PlayMusic_GameBgm();
        EXPECT_EQ(Clips("musicSource", Kind::Play), std::vector<std::string>{c.clip}) << "draw " << c.draw;
    }
}

TEST_F(AudioControlTest, GameMusicSwitchesOnlyWhenTheDrawPicksTheOtherPiece) {
    audio->PlayMusic(0);
    // Drops the Play event of the setup, so the emptiness check below sees only what the draw
    // caused.
    rec->ClearEvents();
    Random::Seed(SeedDrawing(75));  // picks piece 0, which is playing: nothing changes
    audio->PlayMusic_GameBgm();
    EXPECT_TRUE(Clips("musicSource", Kind::Play).empty());

    Random::Seed(SeedDrawing(12));  // picks piece 1: the music switches
    audio->PlayMusic_GameBgm();
    EXPECT_EQ(Clips("musicSource", Kind::Play), std::vector<std::string>{Music("gameBgm_2")});
}

TEST_F(AudioControlTest, TheSecondGamePieceComesUpAboutThirtyOneTimesInAHundred) {
    Random::Seed(5);
    int second = 0;
    const int runs = 4000;
    for (int i = 0; i < runs; ++i) {
        audio->StopMusic();
        audio->PlayMusic_GameBgm();
        if (audio->musicSource()->Clip()->Key() == Music("gameBgm_2")) ++second;
    }
    // Draws 0 to 30 are 31 values out of 100. The tolerance accepts 1140 to 1340 hits in 4000
    // runs, more than three standard deviations to either side, and the fixed seed keeps the
    // outcome the same on each run.
    EXPECT_NEAR(static_cast<double>(second) / runs, 0.31, 0.025);
}

TEST_F(AudioControlTest, RingReadyPicksOneOfThreeSplashesAndReplaysWithTheSeed) {
    // Clears the events first, so both calls return just their own 300 clips and can be compared
    // directly.
    auto draw = [&] {
        rec->ClearEvents();
        for (int i = 0; i < 300; ++i) audio->PlaySound_RingReady();
        return Clips("soundSource", Kind::PlayOneShot);
    };
    Random::Seed(99);
    std::vector<std::string> first = draw();
    const std::vector<std::string> splashes = {Sound("ringReady_1"), Sound("ringReady_2"), Sound("ringReady_3")};
    // An even choice gives each splash about 100 of the 300 plays. More than 60 leaves room for
    // chance but catches a splash that is hardly ever picked.
    for (const std::string& s : splashes) EXPECT_GT(std::count(first.begin(), first.end(), s), 60) << s;
    for (const std::string& c : first) EXPECT_NE(std::find(splashes.begin(), splashes.end(), c), splashes.end()) << c;

    // The same seed must bring back the same 300 choices in the same order, so the choice may
    // depend on nothing but the shared generator.
    Random::Seed(99);
    EXPECT_EQ(draw(), first);
}

TEST_F(AudioControlTest, SeveralEffectsInOneFrameAllSoundTogether) {
    Frames(1);
    audio->PlaySound_MergeDuck();
    audio->PlaySound_MergeDuck();
    audio->PlaySound_MergeRing();
    audio->PlaySound_Bomb();
    std::vector<AudioEvent> shots = rec->EventsOf("soundSource", Kind::PlayOneShot);
    ASSERT_EQ(shots.size(), 4u);
    // All four shots carry the current frame number: they are recorded at the call, not put off to
    // a later frame.
    for (const AudioEvent& e : shots) EXPECT_EQ(e.frame, app.FrameCount());

    Frames(1);
    // The two equal clips are both listed, so a repeated effect adds a voice and does not replace
    // the one before.
    EXPECT_EQ(rec->Sounding("soundSource"),
              (std::vector<std::string>{Sound("mergeDuck"), Sound("mergeDuck"), Sound("mergeRing"), Sound("bomb")}));
    Frames(60);  // the pop is over, the blast (1.3 s) still rings
    EXPECT_EQ(rec->Sounding("soundSource"), std::vector<std::string>{Sound("bomb")});
    // By now 121 frames have passed since the calls, about 2 s, which is beyond the 1.3 s of the
    // blast.
    Frames(60);
    EXPECT_FALSE(audio->soundSource()->IsPlaying());
}

TEST_F(AudioControlTest, SoundVolumeGoesToBothEffectPlayersAndMusicVolumeToTheMusicOnly) {
    audio->UpdateSoundVolume(0.3f);
    audio->UpdateMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(audio->soundSource()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->soundSourceLoop()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->musicSource()->Volume(), 0.6f);

    // These four calls cover a one-shot effect, the looping effect, a music clip and a one-shot on
    // the music player. Each event must carry the volume of the player it went to.
    audio->PlaySound_ClickBtn();
    audio->PlaySound_InputMsg();
    audio->PlayMusic_Home();
    audio->PlayMusic_Reward();
    EXPECT_FLOAT_EQ(rec->EventsOf("soundSource", Kind::PlayOneShot).at(0).volume, 0.3f);
    EXPECT_FLOAT_EQ(rec->EventsOf("soundSourceLoop", Kind::Play).at(0).volume, 0.3f);
    EXPECT_FLOAT_EQ(rec->EventsOf("musicSource", Kind::Play).at(0).volume, 0.6f);
    EXPECT_FLOAT_EQ(rec->EventsOf("musicSource", Kind::PlayOneShot).at(0).volume, 0.6f);

    // Kept in the player data, and so in the preferences store.
    EXPECT_FLOAT_EQ(GameData::Instance()->SoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(GameData::Instance()->MusicVolume(), 0.6f);
    // Reading the store directly shows that the volumes are written through, not merely held in
    // the player data object.
    EXPECT_FLOAT_EQ(app.Prefs().GetFloat(GameData::SOUNDVOLUME), 0.3f);
    EXPECT_FLOAT_EQ(app.Prefs().GetFloat(GameData::MUSICVOLUME), 0.6f);
}

TEST_F(AudioControlTest, PlaySpeedHoldsForTheRunningClipAndResetsForANewOne) {
    audio->PlayMusic(0);
    // A speed other than 1 makes a reset visible: had it stayed at 1.0, both halves of this test
    // would pass without any reset.
    audio->UpdateMusicPlaySpeed(1.03f);
    audio->PlayMusic(0);  // the same clip goes on at its speed
    EXPECT_FLOAT_EQ(audio->musicSource()->Pitch(), 1.03f);

    audio->PlayMusic(1);
    EXPECT_FLOAT_EQ(audio->musicSource()->Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(rec->EventsOf("musicSource", Kind::Play).back().pitch, 1.0f);

    // A stop does not reset the speed by itself; the next clip does.
    audio->UpdateMusicPlaySpeed(1.03f);
    audio->StopMusic();
    audio->PlayMusic(1);
    EXPECT_FLOAT_EQ(rec->EventsOf("musicSource", Kind::Play).back().pitch, 1.0f);
}

TEST_F(AudioControlTest, TheRewardJingleIsAOneShotThatLeavesTheMusicClipAlone) {
    audio->PlayMusic_GameBgm();
    // Empties the music player, so the checks below can tell a one-shot from a clip: something is
    // sounding while the player's clip is still null.
    audio->StopMusic();
    audio->PlayMusic_Reward();
    EXPECT_EQ(Clips("musicSource", Kind::PlayOneShot), std::vector<std::string>{Music("rewardJingle")});
    EXPECT_EQ(audio->musicSource()->Clip(), nullptr);
    EXPECT_TRUE(audio->musicSource()->IsPlaying());

    Frames(60 * 4);  // the jingle is over by itself
    EXPECT_FALSE(audio->musicSource()->IsPlaying());
}

TEST_F(AudioControlTest, TheTypingSoundLoopsUntilStopped) {
    audio->PlaySound_InputMsg();
    std::vector<AudioEvent> plays = rec->EventsOf("soundSourceLoop", Kind::Play);
    // The count is asserted before plays[0] is read, which would be out of bounds on an empty
    // list.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, Sound("inputMsg"));
    EXPECT_TRUE(plays[0].loop);

    Frames(60 * 5);  // far longer than the clip
    EXPECT_TRUE(audio->soundSourceLoop()->IsPlaying());
    audio->StopSound_InputMsg();
    EXPECT_FALSE(audio->soundSourceLoop()->IsPlaying());
    EXPECT_FALSE(audio->soundSource()->IsPlaying());
}

TEST_F(AudioControlTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    // Slot 5 is the one PlaySound_ClickBtn plays from, so the entry point itself runs into the
    // missing file.
    audio->soundClipKeys[5] = "Assets/Audio/sound/noSuchClip.wav";
    Log::StartCapture();
    audio->PlaySound_ClickBtn();
    audio->PlaySound_ClickBtn();
    audio->PlaySound(2);    // the unused index
    audio->PlaySound(40);   // past the list
    audio->PlayMusic(-1);
    std::vector<std::string> lines = Log::StopCapture();
    EXPECT_TRUE(rec->Events().empty());
    // Five calls leave four lines, because the second click on the same missing clip stays silent.
    // The lines come in call order, which the indexed checks below rely on.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("noSuchClip.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no sound clip 2"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("no sound clip 40"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("no music clip -1"), std::string::npos) << lines[3];
}

}  // namespace
}  // namespace fm
