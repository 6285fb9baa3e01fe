#pragma once
// Frame animations loaded from JSON under the assets folder, in one of two forms:
//   {"frameRate": 12, "loop": true, "frames": ["Assets/Art/.../a_0.png", ...]}          (one state, "default")
//   {"default": "idle", "states": {"idle": {...as above...}, "die": {...}}}
// Loaded sets are shared; a missing or malformed file is logged once, naming the key, and yields null.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace fm {

struct AnimationState {
    std::vector<std::string> frames;  // art keys
    float frameRate = 12;
    bool loop = true;
    float Duration() const { return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0; }
};

class AnimationSet {
public:
    std::map<std::string, AnimationState> states;
    std::string defaultState;

    const AnimationState* Find(const std::string& name) const;

    // Throws DataError naming `fileName` and the field.
    static std::shared_ptr<const AnimationSet> Parse(const nlohmann::json& json, const std::string& fileName);
    static std::shared_ptr<const AnimationSet> Load(const std::string& key);
    static void ClearCache();
};

}  // namespace fm
