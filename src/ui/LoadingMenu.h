#pragma once
// The loading screen: shown at start until the home menu takes over, and while another menu prepares
// its content. It has no behaviour of its own.
#include "ui/UiMenuBase.h"

namespace fm {

class LoadingMenu : public UiMenuBase {};

}  // namespace fm
