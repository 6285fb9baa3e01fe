/*
 * Fills one menu with either of two long texts, picked from a table by page name. Open sets the
 * texts, shows the menu through the base class and returns to the top; the close button hides it
 * again.
 */
#include "ui/PolicyPageMenu.h"

#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "ui/MenuWidgets.h"

namespace fm {
namespace {

struct PageTexts {
    const char* name;
    const char* titleKey;
    const char* textKey;
};
constexpr PageTexts kPages[] = {
    {"terms", TextKey("PolicyPage.termsTitle"), TextKey("PolicyPage.termsText")},
    {"privacy", TextKey("PolicyPage.privacyTitle"), TextKey("PolicyPage.privacyText")},
};

}  // namespace

void PolicyPageMenu::Awake() {
    GameObject* root = gameObject();
    title = FindWidget<UiText>(root, "Title");
    pageScroll = FindWidget<UiScrollView>(root, "PageScroll");
    pageText = FindWidget<UiText>(root, "PageText");
    closeBtn2 = FindWidget<UiButton>(root, "CloseBtn2");
}

void PolicyPageMenu::OnBindEvent() {
    if (closeBtn2) KeepConnection(closeBtn2->onClick.Add([this] { Hide(); }));
}

// The name must match a table row exactly, including case. An unknown one leaves the menu as it
// was. If the menu is already open, Show does nothing and the texts are swapped in place.
bool PolicyPageMenu::Open(const std::string& page) {
    for (const PageTexts& p : kPages) {
        if (page != p.name) continue;
        page_ = page;
        if (title) title->SetText(Text(p.titleKey));
        if (pageText) pageText->SetText(Text(p.textKey));
        Show();
        if (pageScroll) pageScroll->ScrollToTop();
        return true;
    }
    Log::Error("no page \"{}\" to show", page);
    return false;
}

}  // namespace fm
