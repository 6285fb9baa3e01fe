#pragma once
// Plays a recorded game back: before the window's input of each frame it gives the first touch what the
// recording had in that frame (scaled if this screen differs in size), and hands recorded pauses to the
// desktop controls. Install it before the presentation, so its touches are read in the same frame.
#include <functional>

#include "app/ReplayFile.h"
#include "engine/EngineModule.h"

namespace fm {

class ReplayPlayer : public EngineModule {
public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

    const Replay& Recording() const { return replay_; }
    uint64_t EndFrame() const { return replay_.end["frames"].get<uint64_t>(); }

    void PollInput(App& app) override;

    // The event the recording notes when the player entered the game (the login and the gate passed). The
    // replay enters at the start of that very frame, however soon its own stand-in platform answered: a
    // game server's answer may have taken thousands of frames when the game was recorded.
    static constexpr const char* kEnteredEvent = "entered";
    // Runs `enter` at the start of the recorded entry's frame; never when the recording did not enter.
    void EnterAtRecordedFrame(App& app, std::function<void()> enter);

    // Compares the game's state now with the recorded end; logs and returns the exit status (0 the same,
    // 1 different). A replay kept by a crash has no state to compare and only reports where it stopped.
    int Verdict(App& app) const;

private:
    void PostEntryWhenDue(App& app);

    Replay replay_;
    std::function<void()> enter_;
    size_t nextTouch_ = 0, nextScreen_ = 0, nextEvent_ = 0;
    int recordedWidth_ = 0, recordedHeight_ = 0;
};

}  // namespace fm
