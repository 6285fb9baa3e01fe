/*
 * Keeps the list of enabled drawables and the order in which they are drawn. Enabling appends to
 * the list, and disabling or destruction removes from it; each object remembers its own index, so
 * removal needs no search.
 */
#include "engine/gfx/Drawable.h"

#include "engine/JsonReader.h"
#include "engine/gfx/DrawLayers.h"

namespace fm {
namespace {
std::vector<Drawable*>& List() {
    static std::vector<Drawable*> list;
    return list;
}
uint64_t nextSequence = 1;
}  // namespace

Drawable::Drawable() : sequence_(nextSequence++) {}

Drawable::~Drawable() { Unlist(); }

void Drawable::SetSortingLayer(const std::string& name) {
    layer_ = DrawLayers::IndexOf(name);
    // Read back from the index, so that after an unknown name the stored name is that of the layer
    // really used.
    layerName_ = DrawLayers::NameOf(layer_);
}

void Drawable::ReadFields(JsonReader& fields) {
    if (fields.Has("layer")) {
        std::string name = fields.String("layer");
        if (!DrawLayers::IsKnown(name)) fields.Fail("layer", "unknown drawing layer \"" + name + "\"");
        SetSortingLayer(name);
    }
    sortingOrder = fields.Int("order", sortingOrder);
}

void Drawable::OnEnable() {
    // A second enable must not list the object twice.
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<long>(List().size());
    List().push_back(this);
}

void Drawable::OnDisable() { Unlist(); }

void Drawable::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = List();
    Drawable* last = list.back();
    // The last entry fills the gap: removing A from A, B, C leaves C, B with C at index 0. This
    // changes the order, which is why drawing relies on DrawsBefore.
    list[listIndex_] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
}

const std::vector<Drawable*>& Drawable::Live() { return List(); }

bool Drawable::DrawsBefore(const Drawable* a, const Drawable* b) {
    if (a->layer_ != b->layer_) return a->layer_ < b->layer_;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence_ < b->sequence_;
}

}  // namespace fm
