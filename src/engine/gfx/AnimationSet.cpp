/*
 * Turns animation JSON into shared, read-only sets of states and keeps each result under its key
 * until ClearCache. Load looks in the cache first, then resolves the key to a .json file and has
 * Parse build the set, with ParseState checking each state. Parse reports bad data by throwing;
 * Load turns that into a log line and a null set.
 */
#include "engine/gfx/AnimationSet.h"

#include <unordered_map>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/AssetPaths.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace fm {
namespace {

std::unordered_map<std::string, std::shared_ptr<const AnimationSet>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimationSet>> cache;
    return cache;
}

AnimationState ParseState(const JsonReader& r) {
    // Absent fields keep the struct's defaults, 12 frames a second and looping. An empty frame
    // list must be refused, because Animator takes its frame index modulo the frame count.
    if (!r.Raw().is_object()) r.FailHere("expected an object");
    AnimationState s;
    s.frames = r.StringArray("frames");
    if (s.frames.empty()) r.Fail("frames", "needs at least one frame");
    s.frameRate = r.Float("frameRate", s.frameRate);
    if (s.frameRate <= 0) r.Fail("frameRate", "must be above 0");
    s.loop = r.Bool("loop", s.loop);
    return s;
}

}  // namespace

const AnimationState* AnimationSet::Find(const std::string& name) const {
    // The result points into this set's map, so it is valid only while the set lives.
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
}

std::shared_ptr<const AnimationSet> AnimationSet::Parse(const nlohmann::json& json, const std::string& fileName) {
    JsonReader r(json, fileName);
    if (!json.is_object()) r.FailHere("expected an object");
    auto set = std::make_shared<AnimationSet>();
    if (r.Has("states")) {
        JsonReader states = r.Object("states");
        for (auto& [name, value] : json.at("states").items()) set->states[name] = ParseState(states.Object(name.c_str()));
        if (set->states.empty()) r.Fail("states", "needs at least one state");
        // The map is sorted by name, so without "default" the states "idle" and "die" start on
        // "die", whatever their order in the JSON.
        set->defaultState = r.String("default", set->states.begin()->first);
        if (!set->Find(set->defaultState)) r.Fail("default", "names no state");
    } else {
        set->states["default"] = ParseState(r);
        set->defaultState = "default";
    }
    return set;
}

std::shared_ptr<const AnimationSet> AnimationSet::Load(const std::string& key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const AnimationSet> set;
    std::filesystem::path assets = App::HasCurrent() ? App::Current().GetOptions().assetsDir : std::filesystem::path("assets");
    auto file = AssetPaths::Resolve(assets, key, {".json"});
    if (!file) {
        Log::Error("animation \"{}\" not found", key);
    } else {
        try {
            set = Parse(JsonReader::ParseFile(file->string(), file->string()), file->string());
        } catch (const DataError& e) {
            Log::Error("animation \"{}\" is invalid: {}", key, e.what());
        }
    }
    // Null is stored too, so a bad key is neither read nor logged again on later calls.
    cache[key] = set;
    return set;
}

void AnimationSet::ClearCache() { Cache().clear(); }

}  // namespace fm
