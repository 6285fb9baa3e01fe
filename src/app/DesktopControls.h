#pragma once
// What a desktop player expects of a game window: the game pauses (the settings menu opens over it) and
// every sound holds when the window loses focus or is minimised; Esc opens and closes the settings menu;
// F11 switches fullscreen (the portrait screen letterboxed); F12 saves a screenshot into the data folder's screenshots/; the window's place and size are kept in the
// preferences store. The menus work from the keyboard too: Tab, Shift+Tab and the arrows move the focus
// (UiFocus) over the open menus, Enter or Space presses, Esc closes the page on top (MenuKeys); the mouse
// wheel scrolls the list under the pointer. All of these change the game, so they are recorded into the
// replay and a replay plays them back through Apply.
#include <deque>
#include <filesystem>
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class DesktopControls : public Behaviour {
public:
    static constexpr const char* kAway = "away";
    static constexpr const char* kEscape = "esc";
    static constexpr const char* kPress = "press";
    // "focus-next", "focus-previous", "focus-up", ...; "wheel:X,Y,N" (N notches at canvas point X, Y).
    static constexpr const char* kFocusPrefix = "focus-";
    static constexpr const char* kWheelPrefix = "wheel:";

    // `live`: read the window (false in a replay, whose events arrive through Queue).
    void Configure(std::filesystem::path dataDir, bool live);
    static DesktopControls* Current();

    // A recorded event, applied in this frame's Update (where the live one was applied).
    void Queue(const std::string& event) { queued_.push_back(event); }
    // The game side of an event: "away" holds every sound and pauses a running game (the settings menu
    // opens over it), "esc" closes the page on top or else opens the settings menu during play or at home
    // (and closes it again), "press" and the focus moves act on the keyboard focus, "wheel:..." scrolls.
    static void Apply(const std::string& event);

    void Update(float dt) override;
    void OnDestroy() override;

private:
    // Notes the event in the replay being recorded, then applies it.
    void Record(const std::string& event);
    void TakeScreenshot();
    void KeepWindowGeometry();

    std::filesystem::path dataDir_;
    bool live_ = true;
    bool geometryRestored_ = false;
    int lastX_ = 0, lastY_ = 0, lastW_ = 0, lastH_ = 0;
    std::deque<std::string> queued_;
};

}  // namespace fm
