/*
 * Keeps the list of enabled canvases, the shared canvas size and the drawing order. Canvases list
 * themselves on enable and drop out on disable or destruction, so the list holds no dead pointers.
 */
#include "engine/widgets/UiCanvas.h"

#include <algorithm>

#include "engine/JsonReader.h"

namespace fm {
namespace {
std::vector<UiCanvas*>& List() {
    static std::vector<UiCanvas*> list;
    return list;
}
uint64_t nextSequence = 1;
Vec2 canvasSize{UiCanvas::kReferenceWidth, UiCanvas::kReferenceHeight};
}  // namespace

UiCanvas::UiCanvas() : sequence_(nextSequence++) {}
UiCanvas::~UiCanvas() { Unlist(); }

void UiCanvas::ReadFields(JsonReader& fields) { sortingOrder = fields.Int("order", sortingOrder); }

void UiCanvas::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void UiCanvas::OnDisable() { Unlist(); }

void UiCanvas::Unlist() { std::erase(List(), this); }

const std::vector<UiCanvas*>& UiCanvas::Live() { return List(); }

Vec2 UiCanvas::CanvasSize() { return canvasSize; }
void UiCanvas::SetCanvasSize(Vec2 size) { canvasSize = size; }

// Lower sortingOrder comes first and creation order settles ties: with orders 0, 0, 1 and
// sequences 5, 2, 1, the canvases draw as 2, 5, 1.
bool UiCanvas::DrawsBefore(const UiCanvas* a, const UiCanvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence_ < b->sequence_;
}

}  // namespace fm
