#pragma once
// Where the display and the pond meet on the screen, in canvas units (the 1080-wide reference canvas,
// extended along the longer side). A tall phone (taller than 9:16) keeps a safe margin at the top for
// its camera notch and at the bottom for its home bar; below the top margin the HUD has its band (the
// score plate, the settings button and the combo row), and the pond starts under that band.
namespace fm {

struct ScreenBands {
    // The HUD's band below the safe top margin: the score plate ends 175 units down, plus a gap.
    static constexpr float kHudBand = 200.0f;
    // In a boss level the boss bar lies under the HUD: it ends 294 units down, plus a gap.
    static constexpr float kBossBand = 310.0f;

    float canvasHeight = 1920;
    float safeTop = 0;
    float safeBottom = 0;

    static ScreenBands ForScreen(int width, int height);
    // For the main camera's screen.
    static ScreenBands Current();

    // The shares of the screen height above the pond and below it.
    float PondTopInset() const { return (safeTop + kHudBand) / canvasHeight; }
    float PondTopInsetBelowBossBar() const { return (safeTop + kBossBand) / canvasHeight; }
    float PondBottomInset() const { return safeBottom / canvasHeight; }
};

}  // namespace fm
