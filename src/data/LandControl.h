#pragma once
// The pond's land singleton; it holds nothing of its own and anchors scene setup.
#include "data/SingleBehaviour.h"

namespace fm {

class LandControl : public SingleBehaviour<LandControl> {};

}  // namespace fm
