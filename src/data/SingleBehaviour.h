#pragma once
// The accessor of every controller singleton. Instance() finds the controller in the scene the first
// time (or after its object was destroyed) and caches it; when the scene has none it makes an object
// named after the controller type and attaches a new controller to it. Controllers live for the whole
// run: an object made here, or a root object found here, survives scene changes.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/BehaviourKind.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TypeName.h"

namespace fm {

namespace detail {
// The scene of the running app.
Scene& SingleScene();
// Attaches `single` to a new root object named `name` and returns it.
Behaviour* AttachSingle(const std::string& name, std::unique_ptr<Behaviour> single);
// A controller on a root object survives scene changes.
void KeepSingle(Behaviour& single);
}  // namespace detail

template <class T>
class SingleBehaviour : public Behaviour {
public:
    static T* Instance() {
        if (T* cached = _ins.Get()) return cached;
        T* found = detail::SingleScene().FindBehaviour<T>();
        if (!found) {
            BehaviourKinds::Declare<T>();
            found = static_cast<T*>(detail::AttachSingle(TypeName<T>(), std::make_unique<T>()));
        }
        detail::KeepSingle(*found);
        _ins.Reset(found);
        return found;
    }
    // True when an instance exists now; never creates one.
    static bool HasInstance() { return _ins.Get() != nullptr || detail::SingleScene().FindBehaviour<T>() != nullptr; }

private:
    static inline Ref<T> _ins;
};

}  // namespace fm
