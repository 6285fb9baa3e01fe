#pragma once
// The terms of use and the privacy policy, read in the game: a scrolling page opened from the links of
// the privacy notice and the About page ("page:terms", "page:privacy"). It lies over the page it was
// opened from; closing it goes back there.
// Layout names: Title, PageScroll (a scroll view), PageText (in it), CloseBtn2.
#include <string>

#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiScrollView;
class UiText;

class PolicyPageMenu : public UiMenuBase {
public:
    UiText* title = nullptr;
    UiScrollView* pageScroll = nullptr;
    UiText* pageText = nullptr;
    UiButton* closeBtn2 = nullptr;

    void Awake() override;
    // Shows the page named by a link ("terms" or "privacy"); false, after logging, for another name.
    bool Open(const std::string& page);
    const std::string& Page() const { return page_; }

protected:
    void OnBindEvent() override;

private:
    std::string page_;
};

}  // namespace fm
