#pragma once
// The registered kinds of pond body, in registration order. Each folder that brings a kind registers it
// once, with the C++ type its bodies have (subclasses are bodies of the same kind: a prop duck is a
// duck) and the name templates give that type, from its Register…Types function:
//
//     BodyKinds::Register<BuoyBall, BuoyKind>("BuoyBall");
//
// A kind registered again (the tests register every folder more than once) keeps its place and its first
// description.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/BehaviourKind.h"
#include "engine/BehaviourRegistry.h"
#include "game/pond/BodyKind.h"
#include "game/pond/BodyList.h"

namespace fm {

class BodyKinds {
public:
    // The place of a kind in registration order; the registry's lists are kept by it.
    using Slot = size_t;
    static constexpr Slot kNone = static_cast<Slot>(-1);

    // `behaviourName` also makes Body a behaviour templates may name; a base class that templates never
    // name (equipment, bullets: their subclasses are registered as behaviours) leaves it empty.
    template <class Body, class Kind>
    static void Register(const std::string& behaviourName) {
        if constexpr (!std::is_abstract_v<Body>)
            if (!behaviourName.empty()) BehaviourRegistry::Instance().Register<Body>(behaviourName);
        slotOf<Body> = Add(std::make_unique<Kind>(), &CastTo<Body>,
                           [] { return std::unique_ptr<AnyBodyList>(new BodyList<Body>()); }, slotOf<Body>);
    }

    static size_t Count();
    static const BodyKind& At(Slot slot);
    // The kind of slot `slot` as the list the registry keeps for it.
    static std::unique_ptr<AnyBodyList> MakeList(Slot slot);
    // `body` as a body of the kind of `slot`, or null when it is of another type.
    static Behaviour* Cast(Slot slot, Behaviour* body);

    // The slot of the kind whose bodies have type T; kNone before it is registered.
    template <class T>
    static Slot SlotOf() {
        return slotOf<T>;
    }
    // The kind of a Ball::BallType, or the first kind made from template `id`; kNone for none.
    static Slot OfType(Ball::BallType type);
    static Slot MadeFrom(const std::string& id);
    // The kinds that may threaten a duck (BodyKind::MayThreaten), asked every frame by the scripted player.
    static const std::vector<Slot>& Threatening();

private:
    template <class T>
    static inline Slot slotOf = kNone;

    using Caster = Behaviour* (*)(Behaviour*);
    using ListMaker = std::unique_ptr<AnyBodyList> (*)();

    template <class T>
    static Behaviour* CastTo(Behaviour* body) {
        return BehaviourCast<T>(body);
    }
    static Slot Add(std::unique_ptr<BodyKind> kind, Caster cast, ListMaker makeList, Slot known);
};

}  // namespace fm
