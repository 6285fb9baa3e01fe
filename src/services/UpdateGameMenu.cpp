/*
 * Shows the update notice and holds the start back until the notice is hidden. ShowUpdate stores
 * what comes next, and OnHideBefore runs it; the update button itself neither hides the menu nor
 * runs the callback.
 */
#include "services/UpdateGameMenu.h"

#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "services/OnlineControl.h"
#include "ui/MenuWidgets.h"

namespace fm {

void UpdateGameMenu::Awake() {
    GameObject* root = gameObject();
    titleText = FindWidget<UiText>(root, "TitleText");
    updateNoteText = FindWidget<UiText>(root, "UpdateNoteText");
    updateBtn = FindWidget<UiButton>(root, "UpdateBtn");
}

void UpdateGameMenu::OnBindEvent() {
    if (updateBtn) KeepConnection(updateBtn->onClick.Add([] { OnlineControl::Instance()->ShowUpdateGame(); }));
}

void UpdateGameMenu::ShowUpdate(const std::string& version, const std::string& note, std::function<void()> done) {
    if (titleText) titleText->SetText(TextFormat("update.title", version));
    if (updateNoteText) updateNoteText->SetText(note);
    callback = std::move(done);
    Show();
}

void UpdateGameMenu::OnHideBefore() {
    // Taken out first: the start it continues may open this menu's neighbours, never this one again.
    std::function<void()> next = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; a second
    // hide then finds nothing to run.
    callback = nullptr;
    if (next) next();
}

}  // namespace fm
