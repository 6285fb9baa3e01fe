/*
 * Feeds a recording into the running game frame by frame. PollInput walks the screens, events and
 * touches with one index each, so every entry is used once and in order. The player's entry takes
 * a separate path: it is held in `enter_` and posted to the App's completions when its frame is
 * next. Verdict then compares the final state with the recorded end.
 */
#include "app/ReplayPlayer.h"

#include <utility>

#include "app/DesktopControls.h"
#include "app/GameStateJson.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"

namespace fm {

void ReplayPlayer::PollInput(App& app) {
    const uint64_t frame = app.FrameCount();
    // Width 0 means not known yet. A header without a usable screen leaves it at 0, and touches
    // stay unscaled until a recorded screen line sets a size.
    if (recordedWidth_ == 0) {
        const auto& screen = replay_.header["screen"];
        recordedWidth_ = screen.is_array() && screen.size() == 2 && screen[0].is_number_integer() ? screen[0].get<int>() : 0;
        recordedHeight_ = screen.is_array() && screen.size() == 2 && screen[1].is_number_integer() ? screen[1].get<int>() : 0;
    }
    // Sizes are brought up to date before the touches, so a touch in the frame of a change is
    // scaled from the new size.
    while (nextScreen_ < replay_.screens.size() && replay_.screens[nextScreen_].frame <= frame) {
        recordedWidth_ = replay_.screens[nextScreen_].width;
        recordedHeight_ = replay_.screens[nextScreen_].height;
        ++nextScreen_;
    }
    while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= frame) {
        const std::string& name = replay_.events[nextEvent_].name;
        if (name != kEnteredEvent)
            if (auto* controls = DesktopControls::Current()) controls->Queue(name);
        ++nextEvent_;
    }
    PostEntryWhenDue(app);
    const Camera& camera = Camera::Main();
    // The same screen gives the very same pixels; another size maps them proportionally.
    float sx = recordedWidth_ > 0 ? static_cast<float>(camera.ScreenWidth()) / recordedWidth_ : 1.0f;
    // Recorded 540 wide and played 1080 wide, sx is 2, so a touch at x 270.5 lands at 541.
    float sy = recordedHeight_ > 0 ? static_cast<float>(camera.ScreenHeight()) / recordedHeight_ : 1.0f;
    Input& input = Input::Main();
    while (nextTouch_ < replay_.touches.size() && replay_.touches[nextTouch_].frame <= frame) {
        const ReplayTouch& t = replay_.touches[nextTouch_++];
        Vec2 p{sx == 1.0f ? t.x : t.x * sx, sy == 1.0f ? t.y : t.y * sy};
        switch (t.phase) {
            case 'b': input.InjectDown(p); break;
            case 'm': input.InjectMove(p); break;
            case 'e': input.InjectUp(p); break;
            default: input.FingerCancel(0); break;
        }
    }
}

void ReplayPlayer::EnterAtRecordedFrame(App& app, std::function<void()> enter) {
    enter_ = std::move(enter);
    // The entry may be asked for at or after its recorded frame, so it is checked at once as well
    // as in each PollInput.
    PostEntryWhenDue(app);
}

// Handlers posted now run at the start of the next frame, before its input.
void ReplayPlayer::PostEntryWhenDue(App& app) {
    if (!enter_) return;
    for (const ReplayEvent& e : replay_.events) {
        if (e.name != kEnteredEvent) continue;
        // For an entry at frame 400 this posts during frame 399, or at once if later. The exchange
        // empties `enter_`, so it is posted only once.
        if (app.FrameCount() + 1 >= e.frame) app.Completions().Post(std::exchange(enter_, nullptr));
        return;
    }
}

int ReplayPlayer::Verdict(App& app) const {
    nlohmann::json now = GameStateJson(app);
    const nlohmann::json& end = replay_.end;
    Log::Info("replay played to frame {}: score {}, {} ducks rescued, {} bodies", app.FrameCount(), now["score"].dump(),
              now["rescued"].dump(), now["bodies"].size());
    if (!end.contains("score")) {
        Log::Info("the recorded game ended by {} at frame {}; it has no final state to compare",
                  end["how"].get<std::string>(), end["frames"].dump());
        return 0;
    }
    // The comparison is exact and stops at the first key that differs.
    for (const char* key : {"score", "rescued", "bodies"})
        if (now[key] != end[key]) {
            Log::Error("replay differs from the recording: {} is {} here, {} in the recording", key,
                       now[key].dump().substr(0, 200), end[key].dump().substr(0, 200));
            return 1;
        }
    Log::Info("replay ends the same as the recording");
    return 0;
}

}  // namespace fm
