#pragma once
// The presentation as a frame module:
//   PollInput - window events (quit, resize, mouse, touch) into the Input, then the UI takes the touch
//               if it lands on a widget (so game behaviours see TouchTakenByUi in the same frame)
//   UpdateUi  - widget layout after the behaviours moved things
//   Draw      - world drawables sorted by layer and order, then the UI canvases; presented when windowed
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/gfx/BackdropPlan.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Presentation.h"
#include "engine/input/Input.h"

namespace fm {

class Drawable;
class UiSystem;

class PresentationModule : public EngineModule {
public:
    // nullptr, after logging why, when the window or renderer cannot be made.
    static std::unique_ptr<PresentationModule> Create(App& app, const PresentationConfig& config);
    ~PresentationModule() override;

    Camera& GetCamera() { return camera_; }
    Input& GetInput() { return input_; }
    Graphics& GetGraphics() { return *graphics_; }
    UiSystem& GetUi() { return *ui_; }
    bool Headless() const { return config_.headless; }
    const PresentationConfig& Config() const { return config_; }
    // Name of the SDL renderer in use ("software", "opengl", ...).
    const char* RendererName() const;

    void PollInput(App& app) override;
    void UpdateUi(App& app, float dt) override;
    void Draw(App& app) override;
    void Shutdown(App& app) override;

    // Draws the current scene into the back buffer without presenting it.
    // Draws the scene; with `regions`, only those parts of the target, all in one pass (the rest keeps
    // the last frame). `layout`: lay the widgets out first (a second pass over the same frame needs not).
    void RenderFrame(App& app, const std::vector<SDL_Rect>* regions = nullptr, bool layout = true);
    // Redraws what changed since the last frame drawn this way (all of it after a window event) and
    // returns where: nothing, the whole screen, or regions of it.
    std::vector<SDL_Rect> RedrawChanges(App& app);
    // RedrawChanges, then presents that; false when nothing changed.
    bool PresentChanges(App& app);
    // How many of the frame's first draw calls come from the kept backdrop (0: none), for tests.
    size_t BackdropCalls() const { return backdropCalls_; }
    bool SaveScreenshot(App& app, const std::filesystem::path& file);

    // What the window reported this frame besides touches: the app going away (focus lost, minimised),
    // the desktop keys and the keys that drive the menus (Tab, Shift+Tab, the arrows, Enter or Space).
    // Cleared at the start of each PollInput.
    enum class WindowSignal { Away, Back, KeyEscape, KeyF11, KeyF12, KeyTab, KeyBackTab, KeyUp, KeyDown, KeyLeft, KeyRight, KeyEnter };
    const std::vector<WindowSignal>& Signals() const { return signals_; }
    // The mouse wheel's turns this frame, at the pointer's place in screen pixels; positive notches turn
    // away from the player. Cleared with the signals.
    struct WheelTurn {
        Vec2 screen;
        float notches = 0;
    };
    const std::vector<WheelTurn>& WheelTurns() const { return wheel_; }
    // Drops the pointer events of the window (a replay plays its own touches).
    void IgnorePointer(bool ignore) { ignorePointer_ = ignore; }
    // Fullscreen on the whole display, the portrait screen centred in it with bars beside (or above and
    // below) it, never stretched; false goes back to the window.
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const { return fullscreen_; }
    // The window's place and size in screen coordinates; false headless.
    bool WindowGeometry(int& x, int& y, int& w, int& h) const;
    void SetWindowGeometry(int x, int y, int w, int h);

    // Windowed frame pacing: without vsync, sleeps until the next 1/60 s frame is due (deadlines on a
    // fixed schedule); returns the real time since the previous frame (at most 0.1 s).
    float WaitForNextFrame();
    // While only decoration moves (the home menu's balls), a software window paces its frames at 1/30 s:
    // the game still steps every 1/60 s, but half the frames are drawn. `onlyDecorationMoves` says
    // whether the game itself is still; any window event or touch, or the game moving, brings the full
    // rate back at once and keeps it for a second.
    void SetCalmWhen(std::function<bool()> onlyDecorationMoves) { onlyDecorationMoves_ = std::move(onlyDecorationMoves); }
    bool Calm() const;

private:
    PresentationModule() = default;
    bool Init(App& app, const PresentationConfig& config);
    bool CreateWindowed();
    void SetWindowIcon(const std::filesystem::path& assetsDir);
    bool CreatePageCanvas();  // the browser's (engine/browser/PageCanvas)
    void HandleEvent(App& app, const SDL_Event& event);
    Vec2 WindowToScreen(float x, float y) const;
    void SyncScreenSize();
    bool HasAnythingToDraw(App& app) const;

    PresentationConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<UiSystem> ui_;
    Camera camera_;
    Input input_;
    bool vsync_ = false;
    bool softwareWindow_ = false;
    bool pageCanvas_ = false;  // frames drawn offscreen into surface_, their changes copied to the page
    // A window draws a frame only where it differs from the one on screen (or all of it when the window
    // asked for a redraw): a still menu costs a signature pass, a few moving balls a few small redraws.
    std::vector<Graphics::DrawRecord> shownRecords_;
    BackdropPlan backdropPlan_;
    size_t backdropCalls_ = 0;  // the draw calls Graphics' backdrop holds
    bool redrawNeeded_ = true;
    bool presented_ = false;  // whether the last frame was presented (vsync paced it)
    // Window frames waited for, and the one whose events were last read: the steps a frame catches up
    // on all run at one instant, so the window's events are read once for all of them.
    uint64_t framesWaited_ = 0;
    uint64_t eventsReadAt_ = UINT64_MAX;
    bool videoStarted_ = false;
    bool mouseDown_ = false;
    bool ignorePointer_ = false;
    bool fullscreen_ = false;
    // The portrait part of the output while fullscreen (w 0: the whole output), and the window surface
    // seen through it for the software renderer's direct writes.
    SDL_Rect letterbox_{0, 0, 0, 0};
    SDL_Surface* letterboxView_ = nullptr;
    SDL_Surface* SoftwareTarget();
    std::vector<WindowSignal> signals_;
    std::vector<WheelTurn> wheel_;
    std::chrono::steady_clock::time_point nextFrameDue_{};
    std::chrono::steady_clock::time_point lastFrameAt_{};
    std::function<bool()> onlyDecorationMoves_;
    std::chrono::steady_clock::time_point livelyAt_{};  // the last input or move of the game
    std::vector<Drawable*> drawList_;
};

}  // namespace fm
