#pragma once
// Scene objects made from named templates, given back for reuse. Up to MaxCount idle objects are kept
// per template name, oldest first; an object given back beyond that is destroyed. An idle object handed
// out again keeps whatever state it had, so every user initialises what it takes.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/Task.h"

namespace fm {

class ObjectPool : public SingleBehaviour<ObjectPool> {
public:
    int MaxCount = 5;
    std::map<std::string, std::deque<ObjectRef>> dict;

    void Awake() override;

    // An active object made from template `name`, under `parent` (nullptr: the scene root), named `name`.
    // Completes at once when an idle one exists; otherwise after the template loads, on a later frame.
    // Yields nullptr, after logging why, when the template cannot be loaded or instantiated, or when the
    // parent is destroyed meanwhile.
    Task<GameObject*> Pop(std::string name, GameObject* parent);
    void push(GameObject* go);
    void Clear();

    // Idle objects of a template (tests, benchmarks).
    size_t IdleCount(const std::string& name);

    // How many times the object `h` names was given back to the pool: a loan ends at every give-back
    // (PoolRef.h). Inline: every pool reference reads it at every use (the reward ducks' every frame).
    static uint32_t LoanOf(ObjectHandle h) {
        // A slot's generation changes when its object is destroyed: a new object there starts at 0.
        if (h.index >= loans_.size() || loans_[h.index].generation != h.generation) return 0;
        return loans_[h.index].ended;
    }

private:
    std::deque<ObjectRef>& ListOf(const std::string& name);

    // The loans ended of each object slot, for the generation of the object in it: a plain array by slot
    // index. Filled as objects go back to the pool.
    struct Loans {
        uint32_t generation = 0;
        uint32_t ended = 0;
    };
    static inline std::vector<Loans> loans_;

};

}  // namespace fm
