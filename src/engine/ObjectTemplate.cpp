#include "engine/ObjectTemplate.h"

#include <fmt/format.h>

#include "engine/BehaviourRegistry.h"
#include "engine/JsonReader.h"
#include "engine/Scene.h"

namespace fm {
namespace {

ObjectTemplate::Node ParseNode(const JsonReader& r) {
    if (!r.Raw().is_object()) r.FailHere("expected an object");
    ObjectTemplate::Node node;
    node.name = r.String("name", "");
    node.active = r.Bool("active", true);
    node.position = r.Vector2("position", {});
    node.z = r.Float("z", 0);
    node.rotation = r.Float("rotation", 0);
    node.scale = r.Vector2("scale", {1, 1});
    if (r.Has("behaviours")) {
        for (auto& b : r.Array("behaviours")) {
            ObjectTemplate::BehaviourSpec spec;
            spec.type = b.String("type");
            if (!BehaviourRegistry::Instance().Has(spec.type)) b.Fail("type", fmt::format("unknown behaviour type \"{}\"", spec.type));
            if (b.Has("fields")) {
                spec.fields = b.Object("fields").Raw();
            } else {
                spec.fields = nlohmann::json::object();
            }
            node.behaviours.push_back(std::move(spec));
        }
    }
    if (r.Has("children"))
        for (auto& c : r.Array("children")) node.children.push_back(ParseNode(c));
    return node;
}

GameObject* Build(Scene& scene, GameObject* parent, const ObjectTemplate::Node& node, const std::string& file,
                  const std::string& path, std::vector<Behaviour*>& made) {
    GameObject* o = scene.CreateObject(node.name, parent);
    o->localPosition = node.position;
    o->localZ = node.z;
    o->localRotation = node.rotation;
    o->localScale = node.scale;
    o->SetActive(node.active);
    for (size_t i = 0; i < node.behaviours.size(); ++i) {
        const auto& spec = node.behaviours[i];
        auto behaviour = BehaviourRegistry::Instance().Create(spec.type);
        JsonReader fields(spec.fields, file, fmt::format("{}behaviours[{}].fields", path, i));
        behaviour->ReadFields(fields);
        made.push_back(behaviour.get());
        o->Attach(std::move(behaviour), false);
    }
    for (size_t i = 0; i < node.children.size(); ++i)
        Build(scene, o, node.children[i], file, fmt::format("{}children[{}].", path, i), made);
    return o;
}

}  // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(const nlohmann::json& json, const std::string& fileName) {
    auto t = std::make_shared<ObjectTemplate>();
    t->fileName_ = fileName;
    t->root_ = ParseNode(JsonReader(json, fileName));
    return t;
}

GameObject* ObjectTemplate::Instantiate(Scene& scene, GameObject* parent) const {
    std::vector<Behaviour*> made;
    GameObject* root = nullptr;
    try {
        root = Build(scene, parent, root_, fileName_, "", made);
    } catch (...) {
        // Build creates the root first; take the half-made tree away again.
        if (parent) {
            if (!parent->Children().empty()) scene.Destroy(parent->Children().back());
        } else if (!scene.Roots().empty()) {
            scene.Destroy(scene.Roots().back());
        }
        throw;
    }
    // Every behaviour wakes once the whole tree exists, so Awake may look at children.
    for (Behaviour* b : made) b->gameObject()->Awaken(b);
    return root;
}

}  // namespace fm
