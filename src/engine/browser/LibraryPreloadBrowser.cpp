// The page links its sound library and draws no SVG: nothing to open ahead.
#include "engine/LibraryPreload.h"

namespace fm {

void LibraryPreload::Start() {}

LibraryPreload::~LibraryPreload() = default;

}  // namespace fm
