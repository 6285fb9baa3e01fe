#pragma once
// Turns link markup in the text of the UiText on its object into links the player can tap:
//   <a href="https://...">link</a>      a link; the text between the tags is shown, the href is opened
//   <a href="page:terms">link</a>       a page of the game itself (OpenPage), shown over the text's menu
//   <color=#RRGGBB>...</color>          accepted and dropped (a text draws in one colour)
// The shown text has the markup removed; each link is underlined in `linkColor`, and a tap inside one of
// its boxes opens its address in the system's browser (http and https addresses only). Markup that does not close is shown as it stands.
// Template field: linkColor.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/widgets/UiBox.h"
#include "engine/widgets/UiSelectable.h"

namespace fm {

class UiText;

class HyperlinkText : public UiSelectable {
public:
    struct HyperlinkInfo {
        int StartIndex = 0;  // byte offsets in the shown text, end excluded
        int EndIndex = 0;
        std::string Name;    // the address
        std::vector<UiBox> BoxList;  // canvas boxes of the link's text, one per line it spans
    };

    Color linkColor{0.16f, 0.5f, 0.86f, 1};
    std::vector<HyperlinkInfo> links;
    // How an address is opened; the default uses the system's browser (tests replace it).
    static std::function<void(const std::string&)>& OpenUrl();
    // How a page of the game is shown, by its name after "page:"; false when there is none. The UI
    // assembly connects it to the page menu.
    static constexpr const char* kPagePrefix = "page:";
    static std::function<bool(const std::string&)>& OpenPage();

    // Parses `markup` into the shown text and the links, and shows it.
    void SetMarkup(const std::string& markup);
    // Splits markup into the shown text and the links (without boxes).
    static std::string Parse(const std::string& markup, std::vector<HyperlinkInfo>& out);
    // Lays the links out over the text's current box; the boxes are canvas units.
    void ComputeBoxes();
    // The address of the link at a canvas point, or "".
    std::string LinkAt(Vec2 canvasPoint);
    // An http or https address (scheme in any case) without spaces or control characters: the only
    // links a tap opens.
    static bool IsWebAddress(const std::string& url);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

protected:
    void OnPointerUp(Vec2 position, bool inside) override;

private:
    void PlaceUnderlines();
    UiText* text_ = nullptr;
    std::vector<GameObject*> underlines_;
    UiBox laidOutFor_;
    float laidOutScale_ = 0;
};

}  // namespace fm
