#include "engine/gfx/PresentationModule.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/browser/PageCanvas.h"
#include "engine/gfx/DamageRegions.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/SvgRasterizer.h"
#include "engine/widgets/UiSystem.h"

namespace fm {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kCalmFrameSeconds = 1.0 / 30.0;
constexpr double kCalmAfterSeconds = 1.0;  // after the last input or move of the game

// A virtual display offers OpenGL only through a software rasteriser; SDL's own software renderer is
// faster there and gives exact pixels.
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01 /* GL_RENDERER */);
    if (!name) return false;
    std::string s(reinterpret_cast<const char*>(name));
    return s.find("llvmpipe") != std::string::npos || s.find("softpipe") != std::string::npos ||
           s.find("Software") != std::string::npos;
}

// Whether the machine may have a GPU at all. Without one, the accelerated renderer could only be a
// software OpenGL that is loaded (some 70 ms and 50 MB) just to be discarded below. On Linux a GPU shows
// as a render node; elsewhere the renderer is tried as before.
bool MayHaveGpu() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

}  // namespace

std::unique_ptr<PresentationModule> PresentationModule::Create(App& app, const PresentationConfig& config) {
    std::unique_ptr<PresentationModule> module(new PresentationModule());
    if (!module->Init(app, config)) return nullptr;
    return module;
}

bool PresentationModule::Init(App& app, const PresentationConfig& config) {
    config_ = config;
    FontCache::Shared().SetFontPath(config.fontPath);
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("text cannot be drawn: {}", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    if (config.headless) {
        int w = std::max(1, static_cast<int>(config.windowWidth * config.headlessPixelScale));
        int h = std::max(1, static_cast<int>(config.windowHeight * config.headlessPixelScale));
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            Log::Error("cannot make the offscreen renderer: {}", SDL_GetError());
            return false;
        }
    } else if (!CreateWindowed()) {
        return false;
    } else {
        SetWindowIcon(app.GetOptions().assetsDir);
    }
    graphics_ = std::make_unique<Graphics>(renderer_, app.GetOptions().assetsDir);
    graphics_->SetSoftwareTarget(surface_);
    ui_ = std::make_unique<UiSystem>();
    SyncScreenSize();
    if (!config.headless) {
        PresentationModule* self = this;
        app.SetFrameDeltaSource([self] { return self->WaitForNextFrame(); });
    }
    return true;
}

bool PresentationModule::CreateWindowed() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger must not arrive twice, as touch and as mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("cannot start the video system: {}", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // SDL starts with text input on; a text field turns it on while it takes typing, so that elsewhere
    // Enter and Space reach the menus.
    SDL_StopTextInput();
    // The page's canvas keeps the portrait size it is made with; the page scales it to the window.
    const Uint32 flags = platform::kBrowser ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.windowWidth,
                               config_.windowHeight, flags);
    if (!window_) {
        Log::Error("cannot open the window: {}", SDL_GetError());
        return false;
    }
    if (platform::kBrowser && config_.softwareRenderer) return CreatePageCanvas();
    if (!config_.softwareRenderer && MayHaveGpu()) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && IsSoftwareOpenGl(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        // The window's pixels must go straight to the display; left to itself SDL may route them through
        // the very software OpenGL avoided above.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error("cannot make a renderer for the window: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    // The software renderer may report vsync without waiting for anything; it gets the frame cap.
    softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !softwareWindow_;
    Log::Info("window renderer: {}{}", info.name, vsync_ ? " with vsync" : ", 60 fps cap");
    return true;
}

void PresentationModule::SetWindowIcon(const std::filesystem::path& assetsDir) {
    // A page's icon is the page's own.
    if (config_.iconPicture.empty() || platform::kBrowser) return;
    constexpr float kIconPixels = 128;
    SvgRasterizer::Result icon = SvgRasterizer::Load(assetsDir / config_.iconPicture, 1.0f);
    if (icon.surface && icon.naturalWidth > 0 && icon.naturalWidth != kIconPixels) {
        SDL_FreeSurface(icon.surface);
        icon = SvgRasterizer::Load(assetsDir / config_.iconPicture, kIconPixels / icon.naturalWidth);
    }
    if (!icon.surface) {
        Log::Error("window icon {}: {}", config_.iconPicture, icon.error);
        return;
    }
    SDL_SetWindowIcon(window_, icon.surface);
    SDL_FreeSurface(icon.surface);
}

bool PresentationModule::CreatePageCanvas() {
    // Drawn offscreen by the game's own software canvas, as a software window is; PresentChanges copies
    // the changed regions onto the page.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.windowWidth, config_.windowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Error("cannot make the page's renderer: {}", SDL_GetError());
        return false;
    }
    softwareWindow_ = pageCanvas_ = true;
    Log::Info("window renderer: software, regions copied to the page's canvas");
    return true;
}

PresentationModule::~PresentationModule() {
    ui_.reset();
    graphics_.reset();
    if (letterboxView_) SDL_FreeSurface(letterboxView_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* PresentationModule::RendererName() const {
    static SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

void PresentationModule::SyncScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect box{0, 0, 0, 0};
    if (fullscreen_ && w > 0 && h > 0) {
        // The largest 9:16 box the display holds, centred.
        int bw = std::min(w, h * 9 / 16), bh = std::min(h, bw * 16 / 9);
        box = {(w - bw) / 2, (h - bh) / 2, bw, bh};
    }
    // A window event (a resize above all) may have reset the renderer's viewport and the window's pixels.
    if (!SDL_RectEquals(&box, &letterbox_) || (redrawNeeded_ && box.w > 0)) {
        letterbox_ = box;
        redrawNeeded_ = true;
        // The bars are cleared once; frames draw inside the box only.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderSetViewport(renderer_, box.w > 0 ? &box : nullptr);
        graphics_->SetViewport(box.w > 0 ? &box : nullptr);
    }
    if (box.w > 0) w = box.w, h = box.h;
    camera_.SetScreenSize(w, h);
    ui_->SetScreen(w, h);
}

SDL_Surface* PresentationModule::SoftwareTarget() {
    if (surface_) return surface_;
    if (!softwareWindow_) return nullptr;
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window || letterbox_.w <= 0) return window;
    // The same pixels as the window's, starting at the box's corner, so direct writes land in the box.
    if (letterboxView_) SDL_FreeSurface(letterboxView_);
    auto* corner = static_cast<uint8_t*>(window->pixels) + static_cast<ptrdiff_t>(letterbox_.y) * window->pitch +
                   letterbox_.x * window->format->BytesPerPixel;
    letterboxView_ = SDL_CreateRGBSurfaceWithFormatFrom(corner, letterbox_.w, letterbox_.h, window->format->BitsPerPixel,
                                                        window->pitch, window->format->format);
    return letterboxView_;
}

void PresentationModule::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error("fullscreen not available: {}", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    Log::Info(fullscreen ? "fullscreen" : "windowed");
    SyncScreenSize();
}

Vec2 PresentationModule::WindowToScreen(float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return {x * static_cast<float>(ow) / std::max(1, ww) - static_cast<float>(letterbox_.x),
            y * static_cast<float>(oh) / std::max(1, wh) - static_cast<float>(letterbox_.y)};
}

void PresentationModule::HandleEvent(App& app, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            app.Quit(0);
            break;
        case SDL_WINDOWEVENT:
            redrawNeeded_ = true;  // exposed, resized, restored...: what is on screen may be gone
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) app.Quit(0);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                signals_.push_back(WindowSignal::Away);
                if (mouseDown_) {
                    input_.FingerCancel(Input::kMouseFinger);
                    mouseDown_ = false;
                }
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                signals_.push_back(WindowSignal::Back);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:  // a phone sends the app to the background
            signals_.push_back(WindowSignal::Away);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            signals_.push_back(WindowSignal::Back);
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = e.key.keysym.sym;
            // Held arrows and Tab go on moving the focus; the other keys act once per press.
            bool moves = key == SDLK_TAB || key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
            if (e.key.repeat && !moves) break;
            if (key == SDLK_ESCAPE) signals_.push_back(WindowSignal::KeyEscape);
            else if (key == SDLK_F11) signals_.push_back(WindowSignal::KeyF11);
            else if (key == SDLK_F12) signals_.push_back(WindowSignal::KeyF12);
            else if (key == SDLK_TAB) signals_.push_back((e.key.keysym.mod & KMOD_SHIFT) ? WindowSignal::KeyBackTab : WindowSignal::KeyTab);
            else if (key == SDLK_UP) signals_.push_back(WindowSignal::KeyUp);
            else if (key == SDLK_DOWN) signals_.push_back(WindowSignal::KeyDown);
            else if (key == SDLK_LEFT) signals_.push_back(WindowSignal::KeyLeft);
            else if (key == SDLK_RIGHT) signals_.push_back(WindowSignal::KeyRight);
            // While a text field takes typing (the nickname), Enter and Space are its own.
            else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) && !SDL_IsTextInputActive())
                signals_.push_back(WindowSignal::KeyEnter);
            break;
        }
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            if (notches != 0)
                wheel_.push_back({WindowToScreen(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)), notches});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                input_.FingerDown(Input::kMouseFinger, WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                input_.FingerMove(Input::kMouseFinger, WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input_.FingerUp(Input::kMouseFinger, WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ow = 1, oh = 1;
            SDL_GetRendererOutputSize(renderer_, &ow, &oh);
            Vec2 p{e.tfinger.x * ow - letterbox_.x, e.tfinger.y * oh - letterbox_.y};
            auto id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) input_.FingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) input_.FingerMove(id, p);
            else input_.FingerUp(id, p);
            break;
        }
        default:
            break;
    }
}

void PresentationModule::PollInput(App& app) {
    signals_.clear();
    wheel_.clear();
    // A window driven frame by frame without waits (no App::Run) reads its events at every step.
    if (window_ && (framesWaited_ == 0 || eventsReadAt_ != framesWaited_)) {
        eventsReadAt_ = framesWaited_;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            livelyAt_ = std::chrono::steady_clock::now();
            bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                           e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
            if (!(pointer && ignorePointer_)) HandleEvent(app, e);
        }
        SyncScreenSize();
    }
    input_.Update();
    if (input_.HasTouch()) livelyAt_ = std::chrono::steady_clock::now();  // a replay's touches too
    ui_->InvalidateLayout();
    ui_->RouteTouch(input_, app.GetScene());
}

void PresentationModule::UpdateUi(App& app, float dt) {}

bool PresentationModule::WindowGeometry(int& x, int& y, int& w, int& h) const {
    if (!window_) return false;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    // The position is read inside the frame the window manager draws but set for the frame itself; the
    // frame's corner is kept, so the window does not creep down by its title bar at every start.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) x -= left, y -= top;
    return true;
}

void PresentationModule::SetWindowGeometry(int x, int y, int w, int h) {
    if (!window_) return;
    // A kept size from another, bigger display (or a damaged store) must not make a window, and the
    // pictures drawn for it, far beyond what this display shows: it is bounded by the display's usable
    // area, and the window is kept on it.
    SDL_Rect usable{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        if (w > usable.w || h > usable.h)
            Log::Info("window: the kept size {}x{} is larger than the display's {}x{}; it is made to fit", w, h, usable.w, usable.h);
        w = std::min(w, usable.w);
        h = std::min(h, usable.h);
        x = std::clamp(x, usable.x, usable.x + usable.w - w);
        y = std::clamp(y, usable.y, usable.y + usable.h - h);
    }
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, x, y);
    redrawNeeded_ = true;
}

bool PresentationModule::HasAnythingToDraw(App& app) const {
    Scene* scene = &app.GetScene();
    for (auto* d : Drawable::Live())
        if (&d->Object().GetScene() == scene) return true;
    return ui_->HasCanvases(*scene);
}

void PresentationModule::RenderFrame(App& app, const std::vector<SDL_Rect>* regions, bool layout) {
    // The software renderer draws into this surface; pictures are blended into it directly.
    graphics_->SetSoftwareTarget(SoftwareTarget());
    if (regions) graphics_->BeginRegions(config_.clearColor, *regions);
    else graphics_->Begin(config_.clearColor);
    camera_.SetScreenSize(graphics_->Width(), graphics_->Height());
    ui_->SetScreen(graphics_->Width(), graphics_->Height());
    Scene* scene = &app.GetScene();
    // The list keeps its storage from frame to frame, so drawing allocates nothing once warm.
    drawList_.clear();
    for (auto* d : Drawable::Live())
        if (&d->Object().GetScene() == scene) drawList_.push_back(d);
    std::sort(drawList_.begin(), drawList_.end(), Drawable::DrawsBefore);
    DrawContext context{*graphics_, camera_, camera_.PixelsPerUnit() / Drawable::kNaturalUnitsPerWorldUnit};
    for (auto* d : drawList_) d->Draw(context);
    if (layout) ui_->Layout(*scene);
    ui_->Draw(*graphics_, *scene);
    graphics_->Texts().EndFrame(app.FrameCount());
}

void PresentationModule::Draw(App& app) {
    // Headless runs with nothing on screen (most tests), or drawing on demand only, skip drawing.
    if (!window_ && (!config_.headlessDrawsEveryFrame || !HasAnythingToDraw(app))) return;
    if (!window_) {
        RenderFrame(app);
        return;
    }
    presented_ = PresentChanges(app);
}

std::vector<SDL_Rect> PresentationModule::RedrawChanges(App& app) {
    constexpr size_t kMostRegions = 8;
    graphics_->BeginSignature();
    RenderFrame(app);
    std::vector<Graphics::DrawRecord> next = graphics_->EndSignature();
    const SDL_Rect screen{0, 0, graphics_->Width(), graphics_->Height()};
    // A GPU redraws the whole frame at no cost worth saving; only the software renderers draw in parts.
    const bool inParts = softwareWindow_ || surface_;
    const size_t keep = inParts ? backdropPlan_.Next(shownRecords_, next) : 0;
    const size_t shownFrom = FirstShownRecord(next);  // what lies under it is hidden: not drawn at all
    std::vector<SDL_Rect> regions = redrawNeeded_ ? std::vector<SDL_Rect>{screen}
                                                  : ChangedRegions(shownRecords_, next, screen, kMostRegions);
    shownRecords_ = std::move(next);
    redrawNeeded_ = false;
    if (regions.empty()) return regions;
    if (!inParts) regions.assign(1, screen);
    if (keep != backdropCalls_) {
        // The still part under everything that moves has grown or changed: draw it alone, keep it, then
        // draw the rest over it. That is the whole frame.
        backdropCalls_ = 0;
        graphics_->DropBackdrop();
        if (keep > shownFrom) {
            graphics_->SetDrawnCalls(shownFrom, keep);
            RenderFrame(app, nullptr, false);
            if (graphics_->KeepBackdrop()) backdropCalls_ = keep;
            graphics_->SetDrawnCalls(keep);
            RenderFrame(app, nullptr, false);
            graphics_->SetDrawnCalls(0);
            return {screen};
        }
    }
    graphics_->SetDrawnCalls(std::max(backdropCalls_, shownFrom));
    if (backdropCalls_ == 0 && SDL_RectEquals(&regions[0], &screen)) RenderFrame(app, nullptr, false);
    else RenderFrame(app, &regions, false);
    graphics_->SetDrawnCalls(0);
    return regions;
}

bool PresentationModule::PresentChanges(App& app) {
    std::vector<SDL_Rect> regions = RedrawChanges(app);
    if (regions.empty()) return false;
    if constexpr (platform::kBrowser) {
        if (pageCanvas_) {
            ShowOnPage(*surface_, regions);
            return true;
        }
    }
    const SDL_Rect screen{0, 0, graphics_->Width(), graphics_->Height()};
    if (!softwareWindow_ || SDL_RectEquals(&regions[0], &screen)) {
        SDL_RenderPresent(renderer_);
        return true;
    }
    SDL_RenderFlush(renderer_);
    // The regions are in the screen's pixels; the window's begin at the letterbox's corner.
    for (SDL_Rect& r : regions) r.x += letterbox_.x, r.y += letterbox_.y;
    SDL_UpdateWindowSurfaceRects(window_, regions.data(), static_cast<int>(regions.size()));
    return true;
}

void PresentationModule::Shutdown(App& app) {}

bool PresentationModule::SaveScreenshot(App& app, const std::filesystem::path& file) {
    RenderFrame(app);
    int w = graphics_->Width(), h = graphics_->Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        Log::Error("screenshot {} not written: {}", file.string(), SDL_GetError());
        if (shot) SDL_FreeSurface(shot);
        return false;
    }
    // The frame is opaque; a read-back alpha of 0 (some drivers) must not make the PNG transparent.
    auto* px = static_cast<uint32_t*>(shot->pixels);
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) px[i] |= 0xFF000000u;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) Log::Error("screenshot {} not written: {}", file.string(), IMG_GetError());
    else Log::Info("screenshot written to {}", file.string());
    SDL_FreeSurface(shot);
    return ok;
}

bool PresentationModule::Calm() const {
    using Clock = std::chrono::steady_clock;
    const auto calmAfter = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kCalmAfterSeconds));
    return softwareWindow_ && onlyDecorationMoves_ && Clock::now() - livelyAt_ >= calmAfter;
}

float PresentationModule::WaitForNextFrame() {
    using Clock = std::chrono::steady_clock;
    ++framesWaited_;
    if (onlyDecorationMoves_ && !onlyDecorationMoves_()) livelyAt_ = Clock::now();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Calm() ? kCalmFrameSeconds : kFrameSeconds));
    // The browser calls each frame when it is due: nothing to wait for.
    if (!platform::kBrowser && (!vsync_ || !presented_)) {
        // A frame that was not presented waited for no vsync, so it is paced here like the capped ones.
        // Frames are due at fixed instants, so the time spent drawing and the sleep's own lateness do
        // not add up to a slower rate; a frame that ran long starts a new schedule instead of a burst.
        auto now = Clock::now();
        if (nextFrameDue_ == Clock::time_point{} || now > nextFrameDue_ + frame) nextFrameDue_ = now;
        else std::this_thread::sleep_until(nextFrameDue_);
        nextFrameDue_ += frame;
    }
    auto now = Clock::now();
    float dt = lastFrameAt_ == Clock::time_point{} ? static_cast<float>(kFrameSeconds)
                                                   : std::chrono::duration<float>(now - lastFrameAt_).count();
    lastFrameAt_ = now;
    return std::clamp(dt, 0.0f, 0.1f);
}

}  // namespace fm
