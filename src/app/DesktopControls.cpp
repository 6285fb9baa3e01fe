#include "app/DesktopControls.h"

#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/ReplayRecorder.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/audio/AudioModule.h"
#include "engine/gfx/Presentation.h"
#include "engine/gfx/PresentationModule.h"
#include "game/control/GameControl.h"
#include "ui/AlertControl.h"
#include "screens/HomeMenu.h"
#include "screens/SettingsMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

DesktopControls* current = nullptr;
constexpr const char* kWindowKeys[] = {"windowX", "windowY", "windowWidth", "windowHeight"};

}  // namespace

void DesktopControls::Configure(std::filesystem::path dataDir, bool live) {
    dataDir_ = std::move(dataDir);
    live_ = live;
    current = this;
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
        // Esc stands for the settings button, so it works only where that button does: during play and
        // at home. Over another menu (a halted game's game-over offer) closing the settings would start
        // the halted game again.
        // The current menu outlives the last hidden one, so home must be shown too.
        HomeMenu* home = menus->GetMenu<HomeMenu>();
        bool atHome = home && home->IsShow() && menus->CurrentMenu() == home;
        if (settings->IsShow()) settings->Hide();
        else if (GameControl::Instance()->IsRun() || atHome) settings->Show();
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
        }
        if (!event) continue;
        if (auto* recorder = ReplayRecorder::Current()) recorder->NoteEvent(event, app.FrameCount());
        Apply(event);
    }
    KeepWindowGeometry();
}

void DesktopControls::TakeScreenshot() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::string name = fmt::format("floatmere-{:%Y%m%d-%H%M%S}-{:03}.png",
                                   fmt::localtime(std::chrono::system_clock::to_time_t(now)), ms);
    std::filesystem::path file = dataDir_ / "screenshots" / name;
    bool saved = SaveScreenshot(App::Current(), file);
    if (auto* alert = AlertControl::Instance()) alert->Alert(saved ? "截图已保存：" + name : "截图保存失败");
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
