#pragma once
// Base of everything drawn in the world (sprites, circles, particles). A drawable is drawn while it is
// enabled and its object is active, sorted by drawing layer, then `sortingOrder`, then creation order.
// Subclasses implement Draw; they must not override OnEnable/OnDisable (those keep the draw list).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/gfx/DrawContext.h"
#include "engine/gfx/DrawLayers.h"

namespace fm {

class Drawable : public Behaviour {
public:
    // 100 natural picture units (SVG user units, PNG pixels) make one world unit.
    static constexpr float kNaturalUnitsPerWorldUnit = 100.0f;

    Drawable();
    ~Drawable() override;

    void SetSortingLayer(const std::string& name);
    const std::string& SortingLayer() const { return layerName_; }
    int LayerIndex() const { return layer_; }
    int sortingOrder = 0;
    uint64_t Sequence() const { return sequence_; }

    virtual void Draw(DrawContext& context) = 0;

    void ReadFields(JsonReader& fields) override;
    void OnEnable() final;
    void OnDisable() final;

    // Every drawable that is enabled on an active object, in no particular order.
    static const std::vector<Drawable*>& Live();
    // Sort key order: layer, order, creation.
    static bool DrawsBefore(const Drawable* a, const Drawable* b);

private:
    void Unlist();
    std::string layerName_ = DrawLayers::NameOf(0);
    int layer_ = 0;
    uint64_t sequence_;
    long listIndex_ = -1;
};

}  // namespace fm
