/*
 * Keeps the singleton accessor's non-template steps here, so its header need not include App or
 * GameObject.
 */
#include "data/SingleBehaviour.h"

#include "engine/App.h"
#include "engine/GameObject.h"

namespace fm::detail {

Scene& SingleScene() { return App::Current().GetScene(); }

Behaviour* AttachSingle(const std::string& name, std::unique_ptr<Behaviour> single) {
    // Taken first, because the move below empties `single`.
    Behaviour* raw = single.get();
    SingleScene().CreateObject(name)->Attach(std::move(single));
    return raw;
}

void KeepSingle(Behaviour& single) {
    if (!single.gameObject()->Parent()) single.gameObject()->dontDestroyOnLoad = true;
}

}  // namespace fm::detail
