/*
 * Turns a JSON tree into game objects with widgets and behaviours, checking each node on the way.
 * A Builder serves one layout: BuildNode makes a node's object, BuildType adds the type's widgets
 * and inner parts, then the children follow by recursion. Two steps wait until the whole tree
 * exists: toggles are joined to their groups, and the recorded behaviours are woken. An exception
 * while the tree is being built destroys the root made so far and goes on to the caller.
 */
#include "engine/widgets/UiLayout.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/App.h"
#include "engine/AssetPaths.h"
#include "engine/BehaviourRegistry.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiColour.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "engine/widgets/UiToggleGroup.h"

namespace fm {
namespace {

using json = nlohmann::json;

const std::set<std::string> kCommonFields = {"type", "name", "active", "anchor", "anchorMin", "anchorMax", "pivot",
                                             "pos", "size", "scale", "clip", "children", "behaviours"};

// Doubles as the list of known types: BuildNode refuses a type without an entry, and any field
// found neither here nor in kCommonFields. A new widget field must be listed here before a layout
// can use it.
const std::map<std::string, std::set<std::string>>& TypeFields() {
    static const std::map<std::string, std::set<std::string>> fields = {
        {"Canvas", {"order"}},
        {"Panel", {}},
        {"Image", {"picture", "color", "raycast", "fill", "fillAmount", "fillOrigin", "fillClockwise", "preserveAspect", "cover"}},
        {"Text", {"text", "textKey", "fontSize", "color", "align", "valign", "wrap", "fitWidth", "fitHeight", "lineSpacing", "raycast"}},
        {"Button", {"picture", "color", "pressedColor", "disabledColor", "pressedPicture", "disabledPicture", "interactable", "text",
                    "textKey", "fontSize", "textColor"}},
        {"Toggle", {"isOn", "group", "background", "checkmark", "color", "text", "textKey", "fontSize", "textColor", "interactable"}},
        {"ToggleGroup", {"allowSwitchOff"}},
        {"Slider", {"value", "background", "fill", "handle", "backgroundColor", "fillColor", "handleSize", "interactable"}},
        {"ScrollView", {"picture", "color", "stack", "spacing", "paddingTop", "paddingBottom", "inertia", "decelerationRate"}},
    };
    return fields;
}

// The node's values under other names, for a behaviour whose fields are named differently.
json Pick(const json& node, std::initializer_list<std::pair<const char*, const char*>> renames) {
    // Absent fields are left out, not written as null, so the widget's reader sees them as not
    // given.
    json out = json::object();
    for (auto [from, to] : renames)
        if (node.contains(from)) out[to] = node.at(from);
    return out;
}

// A button's or toggle's label: the node's text fields as the label's UiText reads them.
json LabelFields(const json& node) {
    return Pick(node, {{"text", "text"}, {"textKey", "textKey"}, {"fontSize", "fontSize"}, {"textColor", "color"}});
}

class Builder {
public:
    Builder(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    GameObject* BuildRoot(const json& root, GameObject* parent) {
        try {
            BuildNode(root, parent, "", 0);
            // Groups are looked up only now because a toggle may come before its ToggleGroup in
            // the file. The stored reader lets the error still name the toggle's node.
            for (auto& [toggle, name, reader] : pendingGroups_) {
                auto it = groups_.find(name);
                if (it == groups_.end()) reader.Fail("group", fmt::format("names no ToggleGroup node \"{}\"", name));
                toggle->SetGroup(it->second);
            }
        } catch (...) {
            if (root_) scene_.Destroy(root_);
            throw;
        }
        return root_;
    }

private:
    // Fields are read before the behaviour is attached, so a bad field throws while the unique_ptr
    // still owns it. Attach then takes ownership, and made_ keeps a raw pointer for Awaken.
    template <class T>
    T* Add(GameObject* o, const json& fields, const std::string& path) {
        BehaviourKinds::Declare<T>();
        auto b = std::make_unique<T>();
        JsonReader reader(fields, file_, path);
        b->ReadFields(reader);
        T* raw = b.get();
        o->Attach(std::move(b), false);
        made_.push_back(raw);
        return raw;
    }

    // Makes an inner part of a widget, which has no node of its own in the JSON. Such parts do not
    // count towards kMaxNodes, and their UiRect is not entered in made_.
    GameObject* Child(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 pos = {}) {
        GameObject* o = scene_.CreateObject(name, parent);
        auto* rect = o->AddBehaviour<UiRect>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->sizeDelta = size;
        o->localPosition = pos;
        return o;
    }

    // Type and field names are checked before the object is created, so a node refused for them
    // leaves no object of its own. The root has depth 0 and an empty path; a grandchild's path
    // reads children[0].children[2].
    GameObject* BuildNode(const json& node, GameObject* parent, const std::string& path, int depth) {
        const bool isRoot = depth == 0;
        JsonReader r(node, file_, path);
        if (!node.is_object()) r.FailHere("expected a widget node (an object)");
        // Counted before the comparison, so node 2000 is accepted and node 2001 refused.
        if (++nodes_ > UiLayout::kMaxNodes) r.FailHere(fmt::format("the layout holds more than {} nodes", UiLayout::kMaxNodes));
        std::string type = r.String("type");
        auto typeIt = TypeFields().find(type);
        if (typeIt == TypeFields().end()) r.Fail("type", fmt::format("unknown widget type \"{}\"", type));
        if (type == "Canvas" && !isRoot) r.Fail("type", "a Canvas can only be the root of a layout");
        // A misspelt field is an error instead of being silently ignored. The children key skips
        // the depth check because nesting of nodes has its own bound, and each child checks its
        // own fields.
        for (auto& [key, value] : node.items())
            if (!kCommonFields.count(key) && !typeIt->second.count(key))
                r.Fail(key.c_str(), fmt::format("is not a field of a {}", type));
            else if (key != "children")
                r.CheckDepth(key.c_str(), UiLayout::kMaxFieldDepth);

        // A node without a name takes its type as its name, so a single unnamed ToggleGroup is
        // found under "ToggleGroup".
        GameObject* o = scene_.CreateObject(r.String("name", type), parent);
        if (isRoot) root_ = o;
        if (r.Has("scale")) o->localScale = r.Vector2("scale");
        if (type == "Canvas") {
            Add<UiCanvas>(o, node, path);
        } else {
            Add<UiRect>(o, node, path);
            if (r.Has("pos")) o->localPosition = r.Vector2("pos");
        }
        // BuildType may redirect this: a ScrollView points it at its Content, so the node's
        // children land there and not directly under o.
        GameObject* childParent = o;
        BuildType(type, o, node, r, path, childParent);
        if (r.Has("children")) {
            const json& children = node.at("children");
            if (!children.is_array()) r.Fail("children", "expected a list");
            if (!children.empty() && depth == UiLayout::kMaxDepth)
                r.Fail("children", fmt::format("nested deeper than {} levels", UiLayout::kMaxDepth));
            for (size_t i = 0; i < children.size(); ++i)
                BuildNode(children[i], childParent, fmt::format("{}{}children[{}]", path, path.empty() ? "" : ".", i), depth + 1);
        }
        if (r.Has("behaviours")) AddNamedBehaviours(o, r, path);
        if (!r.Bool("active", true)) o->SetActive(false);
        return o;
    }

    // Behaviours the layout names by type, with their fields, in the form object templates use. They come
    // after the node's widgets and children, so they wake once everything they look for is there.
    void AddNamedBehaviours(GameObject* o, const JsonReader& r, const std::string& path) {
        auto list = r.Array("behaviours");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string typeName = list[i].String("type");
            auto behaviour = BehaviourRegistry::Instance().Create(typeName);
            if (!behaviour) list[i].Fail("type", fmt::format("unknown behaviour type \"{}\"", typeName));
            json fields = list[i].Has("fields") ? list[i].Object("fields").Raw() : json::object();
            JsonReader reader(fields, file_, fmt::format("{}behaviours[{}].fields", path, i));
            behaviour->ReadFields(reader);
            made_.push_back(behaviour.get());
            o->Attach(std::move(behaviour), false);
        }
    }

    // Stretches the text over the whole parent. Without text and textKey no Label child is made,
    // so code that looks for one has to allow for its absence.
    void Label(GameObject* parent, const json& node, const JsonReader& r, const std::string& path, TextAlign align) {
        if (!r.Has("text") && !r.Has("textKey")) return;
        GameObject* label = Child(parent, "Label", {0, 0}, {1, 1}, {0, 0});
        auto* text = Add<UiText>(label, LabelFields(node), path);
        text->align = align;
        if (!r.Has("textColor")) text->color = {0.1f, 0.1f, 0.12f, 1};
    }

    // Widgets that share a node get just their own fields through Pick, because one name can mean
    // different things: a Button's color becomes the button's normalColor and is not passed to its
    // image. Canvas and Panel match no branch and get nothing more.
    void BuildType(const std::string& type, GameObject* o, const json& node, const JsonReader& r, const std::string& path,
                   GameObject*& childParent) {
        if (type == "Image") {
            Add<UiImage>(o, node, path);
        } else if (type == "Text") {
            Add<UiText>(o, node, path);
        } else if (type == "Button") {
            Add<UiImage>(o, Pick(node, {{"picture", "picture"}}), path);
            Add<UiButton>(o, Pick(node, {{"color", "normalColor"}, {"pressedColor", "pressedColor"}, {"disabledColor", "disabledColor"},
                                         {"pressedPicture", "pressedPicture"}, {"disabledPicture", "disabledPicture"},
                                         {"interactable", "interactable"}}),
                          path);
            Label(o, node, r, path, TextAlign::Center);
        } else if (type == "ToggleGroup") {
            auto* group = Add<UiToggleGroup>(o, node, path);
            // When two groups share a name the later one wins, even for toggles placed before it,
            // since lookups wait for the finished tree.
            groups_[o->Name()] = group;
        } else if (type == "Toggle") {
            auto* hit = Add<UiImage>(o, json::object(), path);
            hit->color = {1, 1, 1, 0};  // the whole row takes the touch, not only the box
            auto* toggle = Add<UiToggle>(o, Pick(node, {{"isOn", "isOn"}, {"interactable", "interactable"}}), path);
            float h = r.Has("size") ? r.Vector2("size").y : 100;
            GameObject* bg = Child(o, "Background", {0, 0.5f}, {0, 0.5f}, {h, h});
            bg->GetBehaviour<UiRect>()->pivot = {0, 0.5f};
            Add<UiImage>(bg, Pick(node, {{"background", "picture"}, {"color", "color"}}), path);
            GameObject* check = Child(bg, "Checkmark", {0, 0}, {1, 1}, {0, 0});
            Add<UiImage>(check, Pick(node, {{"checkmark", "picture"}}), path)->raycastTarget = false;
            if (r.Has("text") || r.Has("textKey")) {
                // Stretched over the row, then narrowed by the box and a gap of 24. In a row 600
                // wide and 100 high the width is 600 - 124 = 476 and the centre moves from 300 to
                // 362, so the text runs from 124 to 600.
                GameObject* label = Child(o, "Label", {0, 0}, {1, 1}, {-(h + 24), 0}, {(h + 24) / 2, 0});
                auto* text = Add<UiText>(label, LabelFields(node), path);
                text->align = TextAlign::Left;
                if (!r.Has("textColor")) text->color = {0.1f, 0.1f, 0.12f, 1};
            }
            if (r.Has("group")) pendingGroups_.push_back({toggle, r.String("group"), r});
        } else if (type == "Slider") {
            auto* hit = Add<UiImage>(o, json::object(), path);
            hit->color = {1, 1, 1, 0};
            // The node's fill and handle are pictures, but UiSlider reads fields with those names
            // as descendant names. They are held back here so it keeps its defaults, "Fill" and
            // "Handle", which the parts below are named after.
            Add<UiSlider>(o, Pick(node, {{"value", "value"}, {"interactable", "interactable"}}), path);
            GameObject* bg = Child(o, "Background", {0, 0}, {1, 1}, {0, 0});
            Add<UiImage>(bg, Pick(node, {{"background", "picture"}, {"backgroundColor", "color"}}), path)->raycastTarget = false;
            GameObject* fill = Child(o, "Fill", {0, 0}, {1, 1}, {0, 0});
            Add<UiImage>(fill, Pick(node, {{"fill", "picture"}, {"fillColor", "color"}}), path)->raycastTarget = false;
            if (r.Has("handle")) {
                // Without handleSize the handle is a square 1.6 times the slider's height: a
                // height of 50 gives 80 x 80, the same as a node without size.
                Vec2 size = r.Vector2("handleSize", {r.Has("size") ? r.Vector2("size").y * 1.6f : 80, r.Has("size") ? r.Vector2("size").y * 1.6f : 80});
                GameObject* handle = Child(o, "Handle", {0, 0.5f}, {0, 0.5f}, size);
                Add<UiImage>(handle, Pick(node, {{"handle", "picture"}}), path)->raycastTarget = false;
            }
        } else if (type == "ScrollView") {
            auto* image = Add<UiImage>(o, Pick(node, {{"picture", "picture"}, {"color", "color"}}), path);
            // The transparent image still counts in hit testing, which looks at boxes and not at
            // colours, so a drag can start in the space between the rows.
            if (!r.Has("color") && !r.Has("picture")) image->color = {1, 1, 1, 0};
            Add<UiScrollView>(o, node, path);
            GameObject* viewport = Child(o, "Viewport", {0, 0}, {1, 1}, {0, 0});
            viewport->GetBehaviour<UiRect>()->clipChildren = true;
            // Spans the viewport's top edge with its pivot on that edge, so a change of height
            // moves the bottom and leaves the top in place.
            GameObject* content = Child(viewport, "Content", {0, 1}, {1, 1}, {0, 0});
            content->GetBehaviour<UiRect>()->pivot = {0.5f, 1};
            childParent = content;
        }
    }

    struct PendingGroup {
        UiToggle* toggle;
        std::string name;
        JsonReader reader;
    };

    Scene& scene_;
    std::string file_;
    GameObject* root_ = nullptr;
    size_t nodes_ = 0;
    // Kept in creation order, which is also the waking order: a node's widgets, then its subtree,
    // then its named behaviours. The game objects own them.
    std::vector<Behaviour*> made_;
    std::map<std::string, UiToggleGroup*> groups_;
    std::vector<PendingGroup> pendingGroups_;

public:
    // Wakes every behaviour once the tree is whole, so parts find their children.
    void Awaken() {
        for (Behaviour* b : made_) b->gameObject()->Awaken(b);
    }
};

}  // namespace

// A throw from BuildRoot skips Awaken, so no recorded behaviour of a refused layout is woken.
GameObject* UiLayout::Build(Scene& scene, const json& root, const std::string& fileName, GameObject* parent) {
    Builder builder(scene, fileName);
    GameObject* made = builder.BuildRoot(root, parent);
    builder.Awaken();
    return made;
}

GameObject* UiLayout::Instantiate(Scene& scene, const std::string& key, GameObject* parent) {
    std::filesystem::path assets = App::HasCurrent() ? App::Current().GetOptions().assetsDir : std::filesystem::path("assets");
    auto file = AssetPaths::Resolve(assets, key, {".json"});
    if (!file) {
        Log::Error("layout \"{}\" not found", key);
        return nullptr;
    }
    return Build(scene, JsonReader::ParseFile(file->string(), file->string()), file->string(), parent);
}

// Catches DataError only. A missing file also gives nullptr but asks for no quit, as Instantiate
// just logs it.
GameObject* UiLayout::InstantiateOrQuit(Scene& scene, const std::string& key, GameObject* parent) {
    try {
        return Instantiate(scene, key, parent);
    } catch (const DataError& e) {
        Log::Error("{}", e.what());
        if (App::HasCurrent()) App::Current().Quit(kConfigErrorStatus);
        return nullptr;
    }
}

}  // namespace fm
