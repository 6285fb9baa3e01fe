#pragma once
// Templates name the parts a behaviour works with (a picture, a mark, a collider) by where they sit in
// the object tree, because a template file cannot hold pointers:
//   ""              the behaviour's own object
//   "Img"           the child named Img;  "Danger2/Img"  a grandchild
//   "@OutWall"      the circle collider on the own object that sits on layer OutWall
//   "Pick@HandTriggerRange"  the same on the child Pick
// A link that names nothing logs one error naming the object and the field and resolves to null, so the
// part counts as absent instead of crashing the game.
#include <string>

#include "engine/GameObject.h"

namespace fm {

class CircleCollider2D;

class ObjectLinks {
public:
    // The object at `path` below `root`, or null (logged) when the path names none. An empty `path`
    // is `root` itself; `field` only names the link in the log line.
    static GameObject* FindObject(GameObject& root, const std::string& path, const char* field);
    // A circle collider by "path@Layer", or null (logged). An empty link is absent without a log line.
    static CircleCollider2D* FindCircleCollider(GameObject& root, const std::string& link, const char* field);
    // The behaviour of kind T on the object at `path` (as FindObject), or null; an object without one
    // is logged too.
    template <class T>
    static T* FindPart(GameObject& root, const std::string& path, const char* field) {
        GameObject* at = FindObject(root, path, field);
        if (!at) return nullptr;
        T* part = at->GetBehaviour<T>();
        if (!part) ReportWrongKind(root, path, field);
        return part;
    }

private:
    static void ReportWrongKind(GameObject& root, const std::string& path, const char* field);
};

}  // namespace fm
