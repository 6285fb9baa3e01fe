#pragma once
// An object template ("prefab"): a tree of objects, each with a transform and behaviours given by type
// name and field values. File form:
//   {"name": "SmokeParticle", "active": true, "position": [0, 0], "rotation": 0, "scale": [1, 1],
//    "behaviours": [{"type": "ParticleAnim", "fields": {...}}], "children": [ ...same form... ]}
// Parse checks the structure, the bounds below and that every behaviour type is registered; field values are read by the
// behaviours when an instance is made, and a bad value fails that instantiation with a DataError.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace fm {

class GameObject;
class Scene;

class ObjectTemplate {
public:
    struct BehaviourSpec {
        std::string type;
        nlohmann::json fields;
    };
    struct Node {
        std::string name;
        bool active = true;
        Vec2 position;
        float z = 0;
        float rotation = 0;
        Vec2 scale{1, 1};
        std::vector<BehaviourSpec> behaviours;
        std::vector<Node> children;
    };

    // Bounds of one template, far above any of ours: levels of children below the root, levels of
    // lists and objects inside a behaviour's fields, objects, behaviours on one object and in all.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxFieldDepth = 32;
    static constexpr size_t kMaxObjects = 1000;
    static constexpr size_t kMaxBehavioursPerObject = 32;
    static constexpr size_t kMaxBehaviours = 2000;

    // Throws DataError naming `fileName` and the field.
    static std::shared_ptr<const ObjectTemplate> Parse(const nlohmann::json& json, const std::string& fileName);

    // Makes a new object tree under `parent`. Throws DataError when a field value is bad; nothing of the
    // failed instance stays in the scene then.
    GameObject* Instantiate(Scene& scene, GameObject* parent) const;

    const Node& Root() const { return root_; }
    const std::string& FileName() const { return fileName_; }

private:
    Node root_;
    std::string fileName_;
};

}  // namespace fm
