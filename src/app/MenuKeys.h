#pragma once
// The keyboard in the menus (here, above every folder whose menus it names): the keyboard focus visits
// only the widgets of open menus (not the HUD over the pond), and Esc closes the page on top, or steps
// back from it, as its own button does.
namespace fm {

class UiSelectable;

// Whether the widget belongs to a menu that is shown.
bool IsOnShownMenu(const UiSelectable& widget);

// Esc: taps the button of the uncovered page on top that closes it or steps back from it (the close
// buttons, and the back button of a page that is not a game's end: there it would give up the run).
// False when no shown page has one that a tap could reach (home, play itself).
bool PressTopPageEscape();

}  // namespace fm
