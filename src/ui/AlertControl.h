#pragma once
// The one-line message shown to the player for a few seconds. Until the HUD draws it, the line is logged
// and kept as the last alert.
#include <string>

#include "data/SingleBehaviour.h"

namespace fm {

class AlertControl : public SingleBehaviour<AlertControl> {
public:
    std::string lastAlert;
    void Alert(const std::string& text);
};

}  // namespace fm
