#pragma once
// The game's state as JSON: frame, mode, run flags, score, rescued count, combo, tutorial step and every
// pond body. The control protocol answers "state" with it, and a replay's last line keeps it to compare.
#include <nlohmann/json_fwd.hpp>

namespace fm {

class App;

nlohmann::json GameStateJson(App& app);

}  // namespace fm
