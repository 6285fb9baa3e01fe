#pragma once
// Measures the contrast of a text as the player sees it: the frame is drawn with the text and without
// it; the pixels the text changes most (the cores of its strokes) are compared with what lies behind
// them, by the relative-luminance contrast ratio (1 to 21). The median over those pixels is the text's
// contrast, so a few edge pixels over a busy background do not decide it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/gfx/PresentationModule.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/UiText.h"

namespace fm::test {

struct Frame {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // ARGB
};

inline Frame ReadFrame(App& app) {
    auto* module = app.GetModule<PresentationModule>();
    module->RenderFrame(app);
    Frame f;
    f.w = module->GetGraphics().Width();
    f.h = module->GetGraphics().Height();
    f.px.resize(static_cast<size_t>(f.w) * f.h);
    SDL_RenderReadPixels(module->GetGraphics().Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, f.px.data(), f.w * 4);
    return f;
}

inline double Luminance(uint32_t argb) {
    auto lin = [](int c) {
        double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((argb >> 16) & 255) + 0.7152 * lin((argb >> 8) & 255) + 0.0722 * lin(argb & 255);
}

inline double ContrastRatio(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline int ChannelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
    return d;
}

// The contrast of `text` on the current screen; 0 when it draws nothing there (hidden, empty, off screen).
inline double TextContrast(App& app, UiText& text) {
    Frame with = ReadFrame(app);
    text.SetEnabled(false);
    Frame without = ReadFrame(app);
    text.SetEnabled(true);
    UiSystem& ui = app.GetModule<PresentationModule>()->GetUi();
    UiBox box = text.gameObject()->GetBehaviour<UiRect>()->CanvasBox();
    float k = ui.Scale(), canvasH = ui.CanvasSize().y;
    int x0 = std::max(0, static_cast<int>(box.x0 * k)), x1 = std::min(with.w, static_cast<int>(std::ceil(box.x1 * k)));
    int y0 = std::max(0, static_cast<int>((canvasH - box.y1) * k)), y1 = std::min(with.h, static_cast<int>(std::ceil((canvasH - box.y0) * k)));
    int most = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) most = std::max(most, ChannelDiff(with.px[y * with.w + x], without.px[y * with.w + x]));
    if (most < 24) return 0;
    std::vector<double> ratios;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            size_t i = static_cast<size_t>(y) * with.w + x;
            if (ChannelDiff(with.px[i], without.px[i]) * 10 >= most * 7) ratios.push_back(ContrastRatio(with.px[i], without.px[i]));
        }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace fm::test
