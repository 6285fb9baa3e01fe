#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/SpeedMixer.h"

namespace fm {
namespace {

// A stereo ramp 0, 100, 200, ... on both channels, so every output sample says where it was read from.
struct Ramp {
    explicit Ramp(int frames) : data(std::make_shared<std::vector<int16_t>>()) {
        for (int i = 0; i < frames; ++i) data->insert(data->end(), {static_cast<int16_t>(i * 100), static_cast<int16_t>(i * 100)});
    }
    StereoPcm Pcm() const { return {data, data->data(), static_cast<int>(data->size() / 2)}; }
    std::shared_ptr<std::vector<int16_t>> data;
};

std::vector<int> MixLeft(SpeedMixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    mixer.Mix(out.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[i * 2]);
    return left;
}

TEST(SpeedMixer, ALoopReadsAcrossItsEndIntoItsStartAtAnySpeed) {
    Ramp ramp(4);  // 0 100 200 300
    struct Case {
        float speed;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1.0f, {0, 100, 200, 300, 0, 100, 200, 300, 0}},
        {2.0f, {0, 200, 0, 200, 0}},
        // Half speed interpolates, and between the last frame and the first it blends the two.
        {0.5f, {0, 50, 100, 150, 200, 250, 300, 150, 0}},
    };
    for (const Case& c : cases) {
        SpeedMixer mixer;
        mixer.Play(0, ramp.Pcm(), 1.0f, c.speed, true);
        EXPECT_EQ(MixLeft(mixer, static_cast<int>(c.expected.size())), c.expected) << "speed " << c.speed;
    }
}

TEST(SpeedMixer, ASpeedOrVolumeChangeAppliesToTheSoundingVoice) {
    Ramp ramp(100);
    SpeedMixer mixer;
    mixer.Play(0, ramp.Pcm(), 1.0f, 1.0f, true);
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<int>{0, 100}));
    mixer.SetSpeed(0, 2.0f);
    mixer.SetVolume(0, 0.5f);
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<int>{100, 200}));  // frames 2 and 4 at half volume
}

TEST(SpeedMixer, AOneShotEndsByItselfAndIsDroppedOnRetire) {
    Ramp ramp(3);
    SpeedMixer mixer;
    std::weak_ptr<std::vector<int16_t>> watch = ramp.data;
    mixer.PlayOneShot(1, ramp.Pcm(), 1.0f, 1.0f);
    ramp.data.reset();  // the mixer keeps the samples alive while it needs them
    EXPECT_EQ(MixLeft(mixer, 5), (std::vector<int>{0, 100, 200, 0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_FALSE(watch.expired());
    mixer.Retire();
    EXPECT_TRUE(watch.expired());
}

TEST(SpeedMixer, StopSilencesOnlyItsTrack) {
    Ramp ramp(10);
    SpeedMixer mixer;
    mixer.Play(0, ramp.Pcm(), 1.0f, 1.0f, true);
    mixer.Play(1, ramp.Pcm(), 1.0f, 1.0f, true);
    mixer.Stop(0);
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<int>{0, 100}));  // one voice, not two
}

}  // namespace
}  // namespace fm
