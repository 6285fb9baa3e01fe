#pragma once
// Colours in layouts and templates: [r, g, b] or [r, g, b, a] of numbers 0..1, or "#RRGGBB" / "#RRGGBBAA".
#include <string>

#include "engine/JsonReader.h"
#include "engine/Math.h"

namespace fm {

Color ReadUiColour(const JsonReader& fields, const char* key, Color fallback);
// nullopt-like: returns false when `text` is not a valid "#RRGGBB[AA]".
bool ParseHexColour(const std::string& text, Color& out);

}  // namespace fm
