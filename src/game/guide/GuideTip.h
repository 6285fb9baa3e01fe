#pragma once
// A tutorial tip card. Its button closes it and tells the tutorial the step is done; the card of the
// combo-reward step also shows a skip button that jumps over the combo exercise.
// Template fields: btn, skipBtn (links to the buttons' objects; skipBtn may be left out).
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class UiButton;

class GuideTip : public Behaviour {
public:
    UiButton* btn = nullptr;
    UiButton* skipBtn = nullptr;
    int guideIndex = -1;

    void GuideInit(int index, bool skip);
    void TipOver();
    void TipSkip();

    UiButton* Button() const { return btn; }
    UiButton* SkipButton() const { return skipBtn; }

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

private:
    // A card already given back must not end a step twice (a second click in the same frame).
    bool IsOut() const;
    UiButton* FindButton(const std::string& link, const char* field);
    std::string btnLink_ = "Btn";
    std::string skipBtnLink_;
};

}  // namespace fm
