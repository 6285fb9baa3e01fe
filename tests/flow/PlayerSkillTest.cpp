// The modelled players differ the way people do: over twenty seeds of the endless game (the tutorial
// done), an expert plays longer and scores more than a casual player, and a casual player more than a
// novice. Each game is cut off at kCapMinutes, which only experts reach often.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../menus/MenuTestApp.h"
#include "app/AutoPlayer.h"
#include "app/PlayerSkill.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/Random.h"
#include "game/control/GameControl.h"

namespace fm {
namespace {

constexpr int kSeeds = 20;
constexpr int kCapMinutes = 8;

struct Outcome {
    float seconds = 0;
    int score = 0;
};

Outcome Play(const PlayerSkill& skill, uint64_t seed) {
    Random::Seed(seed);
    auto prefs = std::make_unique<MemoryPrefsStore>();
    prefs->SetInt(GameData::ISGUIDE, 1);
    test::MenuTestApp::Setup setup;
    setup.prefs = std::move(prefs);
    setup.draw = true;  // the player touches the screen
    setup.drawsEveryFrame = false;
    test::MenuTestApp game{std::move(setup)};
    for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    GameControl* gc = GameControl::Instance();
    gc->currentGameMode = ConfigData::GameMode::EndlessMode;
    gc->GameInit();
    gc->GameStart();
    game.app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>()->UseSkill(skill, seed);
    Outcome out;
    for (int frame = 0; frame < kCapMinutes * 3600 && !gc->IsOver(); ++frame) {
        game.Frames(1);
        if (gc->IsRun()) out.seconds += 1.0f / 60;
    }
    out.score = gc->Score();
    return out;
}

template <class T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(PlayerSkills, ExpertsOutlastAndOutscoreCasualPlayersWhoOutlastAndOutscoreNovices) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "statistics of 60 whole games; the sanitizers watch the same code in the other autoplayed games";
#endif
    struct Spread {
        float seconds;
        int score;
    };
    std::vector<Spread> medians;
    for (const std::string& name : PlayerSkill::Names()) {
        std::vector<float> seconds;
        std::vector<int> scores;
        for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
            Outcome o = Play(*PlayerSkill::ByName(name), seed);
            seconds.push_back(o.seconds);
            scores.push_back(o.score);
        }
        medians.push_back({Median(seconds), Median(scores)});
        RecordProperty(name + "_median_seconds", static_cast<int>(medians.back().seconds));
        RecordProperty(name + "_median_score", medians.back().score);
    }
    // Names() lists novice, casual, expert.
    for (size_t i = 1; i < medians.size(); ++i) {
        EXPECT_GT(medians[i].seconds, medians[i - 1].seconds) << PlayerSkill::Names()[i] << " against " << PlayerSkill::Names()[i - 1];
        EXPECT_GT(medians[i].score, medians[i - 1].score) << PlayerSkill::Names()[i] << " against " << PlayerSkill::Names()[i - 1];
    }
}

}  // namespace
}  // namespace fm
