#pragma once
// The loading screen shown while a scene is added.
#include "ui/UiMenuBase.h"

namespace fm {

class LoadingMenu : public UiMenuBase {};

}  // namespace fm
