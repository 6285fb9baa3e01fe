#pragma once
// The accessor of every controller singleton. Instance() finds the controller in the scene the first
// time (or after its object was destroyed) and caches it; when the scene has none it makes an object
// named after the controller type and attaches a new controller to it. Controllers live for the whole
// run: an object made here, or a root object found here, survives scene changes.
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "engine/TypeName.h"

namespace fm {

template <class T>
class SingleBehaviour : public Behaviour {
public:
    static T* Instance() {
        if (T* cached = _ins.Get()) return cached;
        Scene& scene = App::Current().GetScene();
        T* found = scene.FindBehaviour<T>();
        if (!found) found = scene.CreateObject(TypeName<T>())->template AddBehaviour<T>();
        if (!found->gameObject()->Parent()) found->gameObject()->dontDestroyOnLoad = true;
        _ins.Reset(found);
        return found;
    }
    // True when an instance exists now; never creates one.
    static bool HasInstance() { return _ins.Get() != nullptr || App::Current().GetScene().FindBehaviour<T>() != nullptr; }

private:
    static inline Ref<T> _ins;
};

}  // namespace fm
