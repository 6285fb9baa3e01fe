#include "engine/gfx/FontLookup.h"

namespace fm {

// The page has no fontconfig: the browser build carries its font among its assets and names it
// (PresentationConfig::fontPath).
std::string FindGameFont() { return {}; }

}  // namespace fm
