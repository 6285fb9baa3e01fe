/*
 * Resolves text links against an object tree. The path part goes through FindObject, which logs a
 * miss, and a collider link then scans the found object's behaviours for a circle on the wanted
 * layer.
 */
#include "game/control/ObjectLinks.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectFind.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CollisionMatrix.h"

namespace fm {

GameObject* ObjectLinks::FindObject(GameObject& root, const std::string& path, const char* field) {
    GameObject* at = FindPath(&root, path);
    if (!at) Log::Error("\"{}\": field \"{}\" names \"{}\", which is not in the object", root.Name(), field, path);
    return at;
}

void ObjectLinks::ReportWrongKind(GameObject& root, const std::string& path, const char* field) {
    Log::Error("\"{}\": field \"{}\" names \"{}\", which is not of the kind it needs", root.Name(), field, path);
}

CircleCollider2D* ObjectLinks::FindCircleCollider(GameObject& root, const std::string& link, const char* field) {
    if (link.empty()) return nullptr;
    size_t at = link.find('@');
    // Without an '@' `at` is npos, so substr takes the whole link as the path; for "@OutWall" the
    // path is empty and the search stays on `root`.
    std::string path = link.substr(0, at);
    GameObject* object = FindObject(root, path, field);
    if (!object) return nullptr;
    auto layer = at == std::string::npos ? std::nullopt : CollisionMatrix::LayerByName(link.substr(at + 1));
    for (auto& b : object->Behaviours()) {
        auto* circle = dynamic_cast<CircleCollider2D*>(b.get());
        // With no '@' in the link there is no layer filter, and the first circle in behaviour
        // order wins.
        if (circle && (!layer || circle->Layer() == *layer)) return circle;
    }
    Log::Error("\"{}\": field \"{}\" names \"{}\", but no circle collider there matches", root.Name(), field, link);
    return nullptr;
}

}  // namespace fm
