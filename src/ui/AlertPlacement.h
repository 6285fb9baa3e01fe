#pragma once
// Where the alert line goes while a menu shows: at its usual place when that covers none of the menu's
// texts and controls, else in the free band nearest to it, so an alert never hides a row or a button
// the player may need in its two seconds. Boxes are canvas units, y up.
#include <optional>
#include <vector>

#include "engine/widgets/UiBox.h"

namespace fm {

class GameObject;

namespace AlertPlacement {

// The room kept between the line and what it must not cover.
inline constexpr float kGap = 12.0f;

// The boxes under `menu` an alert must keep clear of: every shown text with something to read, every
// control (button, toggle, slider) and every picture shown at its own proportions (portraits, rewards). A control over most of `screen` is a tap area or a shade, not
// something an alert can hide, so it is left out.
std::vector<UiBox> KeepClear(GameObject* menu, const UiBox& screen, bool pictures);

// How far to move a line whose box is `line` (up positive) so that it stays inside `range` and overlaps
// none of `keepClear`: 0 when its place is free, else the smallest move to a free place; none when no
// place is free.
std::optional<float> FreeShift(const UiBox& line, const UiBox& range, const std::vector<UiBox>& keepClear);

// The move for the line over `menu`: clear of its texts, controls and pictures if there is room, else
// clear of its texts and controls, else none (it shows where it always does).
float ShiftOver(GameObject* menu, const UiBox& line, const UiBox& range);

}  // namespace AlertPlacement
}  // namespace fm
