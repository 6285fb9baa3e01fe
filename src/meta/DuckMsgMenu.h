#pragma once
// A duck's card (photo, quality badge, number, weight, state), opened from the story.
// Layout names: CloseBtn2, DuckPhtotImg, QualityImg, NumberText, AgeText, WeightText, StateText.
#include <string>

#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiImage;
class UiText;

class DuckMsgMenu : public UiMenuBase {
public:
    UiButton* closeBtn2 = nullptr;
    UiImage* duckPhtotImg = nullptr;
    UiImage* qualityImg = nullptr;
    UiText* numberText = nullptr;
    UiText* ageText = nullptr;
    UiText* weightText = nullptr;
    UiText* stateText = nullptr;

    void Awake() override;
    // Fills the card from the duck record with this id; an unknown id is logged and the card unchanged.
    void ShowDuckMsg(const std::string& id);

protected:
    void OnBindEvent() override;
};

}  // namespace fm
