#pragma once
// A scene that shows every kind of drawing at once - each widget type, a sprite on every drawing layer,
// a frame animation, a particle effect, a highlight ring, Chinese and Latin text - so that one
// screenshot tells whether drawing works. Built from assets/menus/gallery.json and a few world objects.
namespace fm {

class GameObject;
class Scene;

class WidgetGallery {
public:
    // Returns the canvas root (nullptr if the layout is missing; the world part is built anyway).
    static GameObject* Build(Scene& scene);
};

}  // namespace fm
