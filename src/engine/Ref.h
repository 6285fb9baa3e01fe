#pragma once
// A typed reference to a behaviour (or an object) that checks its object's handle before use: it reads
// as null once the object is destroyed, or once the scene it was taken in has gone. Keep one of these,
// not a raw pointer, wherever a pointer would outlive the frame or point into another object tree.
#include <cstdint>
#include <type_traits>

#include "engine/Handle.h"

namespace fm {

class GameObject;
class Scene;

namespace detail {
// Defined with the Scene: whether `handle` still names a live object of the live scene `serial`.
bool RefAlive(const Scene* scene, uint64_t serial, ObjectHandle handle);
uint64_t SceneSerial(const Scene& scene);
// What a reference to `object` (may be null) checks later.
struct RefTarget {
    ObjectHandle handle;
    Scene* scene = nullptr;
    uint64_t serial = 0;
};
RefTarget RefTargetOf(GameObject* object);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { Reset(target); }
    void Reset(T* target = nullptr) {
        ptr_ = target;
        GameObject* object = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) object = target;
        else object = target ? target->gameObject() : nullptr;
        detail::RefTarget checked = detail::RefTargetOf(object);
        handle_ = checked.handle;
        scene_ = checked.scene;
        serial_ = checked.serial;
    }
    T* Get() const {
        if (!ptr_ || !detail::RefAlive(scene_, serial_, handle_)) return nullptr;
        return ptr_;
    }
    ObjectHandle Handle() const { return handle_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_;
    Scene* scene_ = nullptr;
    uint64_t serial_ = 0;
};

using ObjectRef = Ref<GameObject>;

}  // namespace fm
