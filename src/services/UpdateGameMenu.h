#pragma once
// The update notice of the start: the new version's title and notes, a button to the store's update and
// a close button. Closing it goes on with the start (the kept callback runs once).
// Layout names: TitleText, UpdateNoteText, UpdateBtn; the close button is the layout's closeBtn.
#include <functional>
#include <string>

#include "ui/UiMenuBase.h"

namespace fm {

class UiText;

class UpdateGameMenu : public UiMenuBase {
public:
    UiText* titleText = nullptr;
    UiText* updateNoteText = nullptr;
    UiButton* updateBtn = nullptr;
    std::function<void()> callback;

    void Awake() override;
    void ShowUpdate(const std::string& version, const std::string& note, std::function<void()> callback);

protected:
    void OnBindEvent() override;
    void OnHideBefore() override;
};

}  // namespace fm
