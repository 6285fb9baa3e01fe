#include "game/pond/BodyKinds.h"

#include <cassert>

namespace fm {
namespace {

struct Entry {
    std::unique_ptr<BodyKind> kind;
    Behaviour* (*cast)(Behaviour*);
    std::unique_ptr<AnyBodyList> (*makeList)();
};

// Filled from main (RegisterAllTypes), never during static initialisation; asked many times a frame.
std::vector<Entry> entries;
std::vector<BodyKinds::Slot> threateningSlots;

std::vector<Entry>& Entries() { return entries; }

}  // namespace


BodyKinds::Slot BodyKinds::Add(std::unique_ptr<BodyKind> kind, Caster cast, ListMaker makeList, Slot known) {
    auto& entries = Entries();
    // Descriptions hold no state; the first one stays, so a task of a kind's never outlives its kind.
    if (known != kNone && known < entries.size()) return known;
    if (kind->MayThreaten()) threateningSlots.push_back(entries.size());
    entries.push_back({std::move(kind), cast, makeList});
    return entries.size() - 1;
}

const std::vector<BodyKinds::Slot>& BodyKinds::Threatening() { return threateningSlots; }

size_t BodyKinds::Count() { return Entries().size(); }

const BodyKind& BodyKinds::At(Slot slot) {
    assert(slot < Entries().size() && "no body kind has this slot: register the kind in its folder's Register…Types");
    return *Entries()[slot].kind;
}

std::unique_ptr<AnyBodyList> BodyKinds::MakeList(Slot slot) { return Entries()[slot].makeList(); }

Behaviour* BodyKinds::Cast(Slot slot, Behaviour* body) { return Entries()[slot].cast(body); }

BodyKinds::Slot BodyKinds::OfType(Ball::BallType type) {
    for (Slot slot = 0; slot < Entries().size(); ++slot)
        if (Entries()[slot].kind->Type() == type) return slot;
    return kNone;
}

BodyKinds::Slot BodyKinds::MadeFrom(const std::string& id) {
    for (Slot slot = 0; slot < Entries().size(); ++slot)
        if (Entries()[slot].kind->IsMadeFrom(id)) return slot;
    return kNone;
}

}  // namespace fm
