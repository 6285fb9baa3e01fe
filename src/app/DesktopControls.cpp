#include "app/DesktopControls.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/ReplayRecorder.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/audio/AudioModule.h"
#include "engine/gfx/Presentation.h"
#include "engine/gfx/PresentationModule.h"
#include "game/control/GameControl.h"
#include "ui/AlertControl.h"
#include "app/MenuKeys.h"
#include "engine/widgets/UiSystem.h"
#include "screens/HomeMenu.h"
#include "screens/SettingsMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

DesktopControls* current = nullptr;
constexpr const char* kWindowKeys[] = {"windowX", "windowY", "windowWidth", "windowHeight"};

using Move = UiFocus::Move;
constexpr std::pair<const char*, Move> kMoves[] = {{"next", Move::Next}, {"previous", Move::Previous}, {"up", Move::Up},
                                                   {"down", Move::Down}, {"left", Move::Left}, {"right", Move::Right}};

// The menu keys and the wheel, as the replay names them; nullopt for the other signals.
std::optional<std::string> MenuEvent(PresentationModule::WindowSignal signal) {
    using S = PresentationModule::WindowSignal;
    switch (signal) {
        case S::KeyTab: return std::string(DesktopControls::kFocusPrefix) + "next";
        case S::KeyBackTab: return std::string(DesktopControls::kFocusPrefix) + "previous";
        case S::KeyUp: return std::string(DesktopControls::kFocusPrefix) + "up";
        case S::KeyDown: return std::string(DesktopControls::kFocusPrefix) + "down";
        case S::KeyLeft: return std::string(DesktopControls::kFocusPrefix) + "left";
        case S::KeyRight: return std::string(DesktopControls::kFocusPrefix) + "right";
        case S::KeyEnter: return std::string(DesktopControls::kPress);
        default: return std::nullopt;
    }
}

// Keys and the wheel act on the UI of the presentation; a run without one has no menus to drive.
void ApplyMenuEvent(const std::string& event) {
    App& app = App::Current();
    auto* presentation = app.GetModule<PresentationModule>();
    if (!presentation) return;
    UiSystem& ui = presentation->GetUi();
    if (event == DesktopControls::kPress) {
        ui.Focus().Press(ui, app.GetScene());
    } else if (event.rfind(DesktopControls::kFocusPrefix, 0) == 0) {
        std::string name = event.substr(std::strlen(DesktopControls::kFocusPrefix));
        for (auto [moveName, move] : kMoves)
            if (name == moveName) ui.Focus().MoveFocus(ui, app.GetScene(), move);
    } else if (event.rfind(DesktopControls::kWheelPrefix, 0) == 0) {
        float x = 0, y = 0, notches = 0;
        if (std::sscanf(event.c_str() + std::strlen(DesktopControls::kWheelPrefix), "%f,%f,%f", &x, &y, &notches) == 3)
            ui.Scroll(app.GetScene(), {x, y}, notches);
    }
}

}  // namespace

void DesktopControls::Configure(std::filesystem::path dataDir, bool live) {
    dataDir_ = std::move(dataDir);
    live_ = live;
    current = this;
    if (auto* presentation = App::Current().GetModule<PresentationModule>()) presentation->GetUi().Focus().SetScope(IsOnShownMenu);
}

DesktopControls* DesktopControls::Current() { return current; }

void DesktopControls::OnDestroy() {
    if (current == this) current = nullptr;
}

void DesktopControls::Apply(const std::string& event) {
    UiMgr* menus = UiMgr::Instance();
    SettingsMenu* settings = menus ? menus->GetMenu<SettingsMenu>() : nullptr;
    if (!settings) return;
    if (event == kAway) {
        // Nothing sounds while the player is away; a running game pauses as if the player had opened
        // the settings, and the player chooses when to go on.
        AudioModule::Of(App::Current()).Backend().SetPaused(true);
        if (GameControl::Instance()->IsRun()) {
            Log::Info("the player went away: the game pauses under the settings");
            settings->Show();
        }
    } else if (event == kEscape) {
        // Esc goes back: it closes the page on top as its close button does (the settings among them).
        if (PressTopPageEscape()) return;
        // Elsewhere it stands for the settings button, so it works only where that button does: during
        // play and at home. Over another menu (a halted game's game-over offer) closing the settings would
        // start the halted game again.
        // The current menu outlives the last hidden one, so home must be shown too.
        HomeMenu* home = menus->GetMenu<HomeMenu>();
        bool atHome = home && home->IsShow() && menus->CurrentMenu() == home;
        if (settings->IsShow()) settings->Hide();
        else if (GameControl::Instance()->IsRun() || atHome) settings->Show();
    } else {
        ApplyMenuEvent(event);
    }
}

void DesktopControls::Update(float) {
    App& app = App::Current();
    while (!queued_.empty()) {
        Apply(queued_.front());
        queued_.pop_front();
    }
    auto* window = app.GetModule<PresentationModule>();
    if (!live_ || !window || window->Headless()) return;
    for (auto signal : window->Signals()) {
        using S = PresentationModule::WindowSignal;
        const char* event = nullptr;
        if (signal == S::Away) {
            event = kAway;
        } else if (signal == S::Back) {
            AudioModule::Of(app).Backend().SetPaused(false);
        } else if (signal == S::KeyEscape) {
            event = kEscape;
        } else if (signal == S::KeyF11) {
            window->SetFullscreen(!window->Fullscreen());
        } else if (signal == S::KeyF12) {
            TakeScreenshot();
        } else if (auto menuEvent = MenuEvent(signal)) {
            Record(*menuEvent);
            continue;
        }
        if (event) Record(event);
    }
    for (const auto& turn : window->WheelTurns()) {
        Vec2 at = window->GetUi().ScreenToCanvas(turn.screen);
        Record(fmt::format("{}{:.1f},{:.1f},{:.2f}", kWheelPrefix, at.x, at.y, turn.notches));
    }
    KeepWindowGeometry();
}

void DesktopControls::Record(const std::string& event) {
    if (auto* recorder = ReplayRecorder::Current()) recorder->NoteEvent(event, App::Current().FrameCount());
    Apply(event);
}

void DesktopControls::TakeScreenshot() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::string name = fmt::format("floatmere-{:%Y%m%d-%H%M%S}-{:03}.png",
                                   fmt::localtime(std::chrono::system_clock::to_time_t(now)), ms);
    std::filesystem::path file = dataDir_ / "screenshots" / name;
    bool saved = SaveScreenshot(App::Current(), file);
    if (auto* alert = AlertControl::Instance()) alert->Alert(saved ? TextFormat("desktop.screenshotSaved", name) : Text("desktop.screenshotFailed"));
}

void DesktopControls::KeepWindowGeometry() {
    App& app = App::Current();
    auto* window = app.GetModule<PresentationModule>();
    PrefsStore& prefs = app.Prefs();
    if (!geometryRestored_) {
        geometryRestored_ = true;
        if (prefs.HasKey(kWindowKeys[2]) && prefs.HasKey(kWindowKeys[3])) {
            int w = prefs.GetInt(kWindowKeys[2]), h = prefs.GetInt(kWindowKeys[3]);
            if (w >= 100 && h >= 100 && w <= 20000 && h <= 20000)
                window->SetWindowGeometry(prefs.GetInt(kWindowKeys[0]), prefs.GetInt(kWindowKeys[1]), w, h);
        }
    }
    // Asked every half second: a drag of the window would otherwise write the store every frame.
    if (app.FrameCount() % 30 != 0) return;
    int x, y, w, h;
    // Fullscreen is the display's size, not the window the player arranged.
    if (window->Fullscreen()) return;
    if (!window->WindowGeometry(x, y, w, h) || (x == lastX_ && y == lastY_ && w == lastW_ && h == lastH_)) return;
    lastX_ = x, lastY_ = y, lastW_ = w, lastH_ = h;
    prefs.SetInt(kWindowKeys[0], x);
    prefs.SetInt(kWindowKeys[1], y);
    prefs.SetInt(kWindowKeys[2], w);
    prefs.SetInt(kWindowKeys[3], h);
}

}  // namespace fm
