#pragma once
// The share dialog of a desktop, which has no share sheet: the picture, where it was saved, a button
// that opens that folder to share it from there, and a done button. The share ends when the player
// comes back to the game from the folder, or presses done.
// Layout names: Picture, PathText, HintText, OpenFolderBtn, DoneBtn.
#include <string>

#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiImage;
class UiText;

class ShareDialogMenu : public UiMenuBase {
public:
    UiImage* picture = nullptr;
    UiText* pathText = nullptr;
    UiText* hintText = nullptr;
    UiButton* openFolderBtn = nullptr;
    UiButton* doneBtn = nullptr;

    void Awake() override;
    void Update(float dt) override;
    void SetPicture(const std::string& key);

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;

private:
    void Refresh();
};

}  // namespace fm
