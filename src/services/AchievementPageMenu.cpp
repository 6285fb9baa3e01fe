/*
 * Fills a fixed set of rows from a list of achievements. Awake looks the rows up once, ShowPage
 * writes them and then shows the menu, and hiding tells the platform that its page is closed.
 * Parts of a row are found by name at each showing, and a part that is not found is skipped.
 */
#include "services/AchievementPageMenu.h"

#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiColour.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiText.h"
#include "sdk/PlatformScreens.h"
#include "services/OnlineControl.h"
#include "ui/MenuWidgets.h"

namespace fm {
namespace {

UiText* TextOf(GameObject* row, const char* name) {
    GameObject* o = row ? FindDescendant(row, name) : nullptr;
    return o ? o->GetBehaviour<UiText>() : nullptr;
}

void SetText(GameObject* row, const char* name, const std::string& value) {
    if (UiText* text = TextOf(row, name)) text->SetText(value);
}

// Reached in green, still open in grey: both readable on the row's card.
Color StateColour(bool reached) {
    Color c;
    ParseHexColour(reached ? "#1e6b2a" : "#4e5d6b", c);
    return c;
}

}  // namespace

void AchievementPageMenu::Awake() {
    countText = FindWidget<UiText>(gameObject(), "CountText");
    // Each lookup is pushed whatever it finds, so a row's place in `rows` stays equal to its
    // achievement's index; ShowPage passes over null entries.
    for (int i = 0; i < kRows; ++i) rows.push_back(FindWidgetObject(gameObject(), "AchItem_" + std::to_string(i)));
}

void AchievementPageMenu::ShowPage(const std::vector<PlatformAchievement>& achievements) {
    int reached = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i];
        if (!row) continue;
        // With 3 achievements rows 0 to 2 show and 3 to 7 are hidden, which also removes rows left
        // from a longer list.
        row->SetActive(i < achievements.size());
        if (i >= achievements.size()) continue;
        const PlatformAchievement& a = achievements[i];
        SetText(row, "Name", a.name.empty() ? a.displayId : a.name);
        SetText(row, "Desc", a.description);
        SetText(row, "State", a.fullReached ? Text("achievement.reached") : Text("achievement.notReached"));
        if (UiText* state = TextOf(row, "State")) state->color = StateColour(a.fullReached);
        if (GameObject* mark = FindDescendant(row, "ReachedMark")) mark->SetActive(a.fullReached);
        if (GameObject* open = FindDescendant(row, "OpenMark")) open->SetActive(!a.fullReached);
    }
    // Counted over the list and not the rows, so an achievement beyond the last row still counts.
    for (const PlatformAchievement& a : achievements) reached += a.fullReached;
    if (countText) countText->SetText(TextFormat("achievement.count", reached, achievements.size()));
    Show();
}

void AchievementPageMenu::OnHideBefore() {
    if (auto* platform = dynamic_cast<IPlatformScreens*>(&OnlineControl::Instance()->Sdk())) platform->CloseAchievementPage();
}

}  // namespace fm
