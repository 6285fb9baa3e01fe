#pragma once
// Finds the game's font through fontconfig, so it is found wherever a distribution keeps its fonts: the
// family the game is drawn with (WenQuanYi Micro Hei, what the package depends on) when it is there,
// else the font fontconfig picks for Simplified Chinese, which also holds Latin letters.
#include <string>

namespace fm {

inline constexpr const char* kGameFontFamily = "WenQuanYi Micro Hei";

// The font file; empty when fontconfig knows no font that covers Chinese.
std::string FindGameFont();

}  // namespace fm
