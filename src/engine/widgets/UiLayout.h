#pragma once
// Menus and rows built from JSON layouts under assets/menus. A layout is a tree of nodes:
//   {"type": "Canvas", "name": "TitlePanel", "order": 0, "children": [ ...nodes... ]}
// Every node has a "type" and may have: name, active, anchor | anchorMin + anchorMax, pivot, pos, size,
// scale, clip, children. The types and their own fields:
//   Canvas      order                                            (a root only: the whole canvas)
//   Panel       -                                                (a box that only holds children)
//   Image       picture color raycast fill fillAmount fillOrigin fillClockwise preserveAspect cover
//   Text        text|textKey fontSize color align valign wrap fitWidth fitHeight lineSpacing raycast
//   Button      picture color pressedColor disabledColor pressedPicture disabledPicture interactable
//               text|textKey fontSize textColor                  (a "Label" child shows the text)
//   Toggle      isOn group background checkmark color text|textKey fontSize textColor interactable
//               (group: the name of a ToggleGroup node of the same layout)
//   ToggleGroup allowSwitchOff
//   Slider      value background fill handle backgroundColor fillColor handleSize interactable
//   ScrollView  picture color stack spacing paddingTop paddingBottom inertia decelerationRate
//               (its children go into its "Viewport/Content")
// Any node may also carry "behaviours": [{"type": "TitlePanel", "fields": {...}}, ...], behaviours made by
// type name as object templates make them (a menu, its animations); they wake after the node's subtree.
// A player-facing text is named by "textKey", a key of the text table (engine/TextTable.h); "text" is for
// what needs no translation (digits, a placeholder the menu replaces).
// Sizes and positions are canvas units (1080 x 1920 reference, y up). A missing layout file is logged
// and builds nothing; a file that is not JSON, a node with an unknown type or field, or a layout beyond
// the bounds below is a configuration error (DataError naming the file and the node).
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/JsonReader.h"

namespace fm {

class GameObject;
class Scene;

class UiLayout {
public:
    // Builds the layout with this key ("Assets/Menus/TitlePanel.json", "menus/TitlePanel") under `parent`.
    // Returns nullptr after logging when the file is missing; throws DataError for a file that cannot
    // be read or parsed and for a bad node.
    static GameObject* Instantiate(Scene& scene, const std::string& key, GameObject* parent = nullptr);
    // The same, but a configuration error is logged in one line and asks the app to quit with status 3.
    static GameObject* InstantiateOrQuit(Scene& scene, const std::string& key, GameObject* parent = nullptr);
    // Builds from parsed JSON; `fileName` names the source in errors.
    static GameObject* Build(Scene& scene, const nlohmann::json& json, const std::string& fileName, GameObject* parent = nullptr);

    static constexpr int kConfigErrorStatus = fm::kConfigErrorStatus;
    // Bounds of one layout, far above any of ours: levels of children below the root, levels of lists
    // and objects inside a field, nodes in all.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxFieldDepth = 32;
    static constexpr size_t kMaxNodes = 2000;
};

}  // namespace fm
