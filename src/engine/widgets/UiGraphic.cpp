/*
 * Reads the fields common to graphics; a missing key keeps the current value.
 */
#include "engine/widgets/UiGraphic.h"

#include "engine/widgets/UiColour.h"

namespace fm {

void UiGraphic::ReadFields(JsonReader& fields) {
    color = ReadUiColour(fields, "color", color);
    raycastTarget = fields.Bool("raycast", raycastTarget);
}

}  // namespace fm
