#pragma once
// Builds the story's four menus from their layouts under `canvas`, in drawing order (the list, the
// unlock offer over it, the preface and the chat), and adds them to UiMgr's menu list. Every one starts
// hidden and none pauses the game. A missing layout is logged and its menu left out.
namespace fm {

class GameObject;
class Scene;

void BuildStoryMenus(Scene& scene, GameObject* canvas);

}  // namespace fm
