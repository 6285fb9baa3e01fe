/*
 * Turns JSON into a checked, immutable tree of nodes and makes live object trees from it. Parse
 * walks the JSON once through ParseNode, with one ParseCount shared by the whole recursion.
 * Instantiate may then run many times: Build creates objects from the top down and lists their
 * behaviours, which are woken only after the last object exists. If Build throws, the partial tree
 * is destroyed and the error passed on.
 */
#include "engine/ObjectTemplate.h"

#include <fmt/format.h>

#include "engine/BehaviourRegistry.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Scene.h"

namespace fm {
namespace {

// Counts what one template has made so far, against the template's bounds.
struct ParseCount {
    size_t objects = 0;
    size_t behaviours = 0;
};

ObjectTemplate::Node ParseNode(const JsonReader& r, int depth, ParseCount& count) {
    if (!r.Raw().is_object()) r.FailHere("expected an object");
    // Counted before the node is read, so an oversized template stops at the first object past the
    // bound.
    if (++count.objects > ObjectTemplate::kMaxObjects)
        r.FailHere(fmt::format("the template holds more than {} objects", ObjectTemplate::kMaxObjects));
    ObjectTemplate::Node node;
    node.name = r.String("name", "");
    node.active = r.Bool("active", true);
    node.position = r.Vector2("position", {});
    node.z = r.Float("z", 0);
    node.rotation = r.Float("rotation", 0);
    node.scale = r.Vector2("scale", {1, 1});
    if (r.Has("behaviours")) {
        auto behaviours = r.Array("behaviours");
        if (behaviours.size() > ObjectTemplate::kMaxBehavioursPerObject)
            r.Fail("behaviours", fmt::format("more than {} on one object", ObjectTemplate::kMaxBehavioursPerObject));
        for (auto& b : behaviours) {
            ObjectTemplate::BehaviourSpec spec;
            spec.type = b.String("type");
            if (!BehaviourRegistry::Instance().Has(spec.type)) b.Fail("type", fmt::format("unknown behaviour type \"{}\"", spec.type));
            if (b.Has("fields")) {
                // Checked before the copy below, so fields nested too deeply are refused instead
                // of copied.
                b.CheckDepth("fields", ObjectTemplate::kMaxFieldDepth);
                spec.fields = b.Object("fields").Raw();
            } else {
                spec.fields = nlohmann::json::object();
            }
            node.behaviours.push_back(std::move(spec));
        }
        count.behaviours += behaviours.size();
        if (count.behaviours > ObjectTemplate::kMaxBehaviours)
            r.Fail("behaviours", fmt::format("the template holds more than {} behaviours", ObjectTemplate::kMaxBehaviours));
    }
    if (r.Has("children")) {
        auto children = r.Array("children");
        // The root is depth 0, so children may sit at levels 1 to 64. An empty list at level 64 is
        // still accepted.
        if (!children.empty() && depth == ObjectTemplate::kMaxDepth)
            r.Fail("children", fmt::format("nested deeper than {} levels", ObjectTemplate::kMaxDepth));
        for (auto& c : children) node.children.push_back(ParseNode(c, depth + 1, count));
    }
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
        // The path tells errors where the value sits: for the root's second child, path is
        // "children[1]." and its first behaviour gives "children[1].behaviours[0].fields".
        JsonReader fields(spec.fields, file, fmt::format("{}behaviours[{}].fields", path, i));
        behaviour->ReadFields(fields);
        // The raw pointer is taken before the move below empties the unique owner. ReadFields has
        // succeeded by then, so a behaviour with a bad value is never attached.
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
    ParseCount count;
    t->root_ = ParseNode(JsonReader(json, fileName), 0, count);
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
            // With a live parent, CreateObject appended the new root last, so back() is that root
            // as long as no ReadFields adds a sibling after it. Behaviours already attached get
            // OnDestroy without having been woken here.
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
