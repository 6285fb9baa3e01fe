#include "ui/AlertControl.h"

#include "engine/Log.h"

namespace fm {

void AlertControl::Alert(const std::string& text) {
    lastAlert = text;
    Log::Info("alert: {}", text);
}

}  // namespace fm
