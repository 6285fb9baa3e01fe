/*
 * Shows the state of the desktop share sheet and passes the player's two button presses back to
 * it. The menu keeps no copy of the share's state: it reads CurrentDialog when shown and on each
 * update while showing, and hides itself once there is no dialog. The done button only tells the
 * sheet to finish; closing is left to the next refresh.
 */
#include "services/ShareDialogMenu.h"

#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "sdk/DesktopShareSheet.h"
#include "services/ShareControl.h"
#include "ui/AlertControl.h"
#include "ui/MenuWidgets.h"

namespace fm {
namespace {

// Null when another kind of sheet is in use, so callers test it.
DesktopShareSheet* Sheet() { return ShareControl::Instance()->DesktopSheet(); }

}  // namespace

void ShareDialogMenu::Awake() {
    GameObject* root = gameObject();
    picture = FindWidget<UiImage>(root, "Picture");
    pathText = FindWidget<UiText>(root, "PathText");
    hintText = FindWidget<UiText>(root, "HintText");
    openFolderBtn = FindWidget<UiButton>(root, "OpenFolderBtn");
    doneBtn = FindWidget<UiButton>(root, "DoneBtn");
}

void ShareDialogMenu::OnBindEvent() {
    if (openFolderBtn)
        KeepConnection(openFolderBtn->onClick.Add([] {
            // Looked up at the press, not captured when binding, because SetShareSheet can replace
            // the sheet and destroy the old one.
            DesktopShareSheet* sheet = Sheet();
            if (sheet && !sheet->OpenFolder()) AlertControl::Instance()->Alert(Text("share.cannotOpenFolder"));
        }));
    if (doneBtn)
        KeepConnection(doneBtn->onClick.Add([] {
            if (DesktopShareSheet* sheet = Sheet()) sheet->Finish();
        }));
}

void ShareDialogMenu::SetPicture(const std::string& key) {
    if (picture) picture->SetPicture(key);
}

void ShareDialogMenu::OnShowAfter() { Refresh(); }

void ShareDialogMenu::Update(float) {
    if (IsShow()) Refresh();
}

void ShareDialogMenu::Refresh() {
    DesktopShareSheet* sheet = Sheet();
    std::optional<DesktopShareSheet::Dialog> dialog = sheet ? sheet->CurrentDialog() : std::nullopt;
    if (!dialog) {
        Hide();
        return;
    }
    // The folder and the file on lines of their own, so that a long folder name wraps on its own.
    if (pathText)
        pathText->SetText(TextFormat("share.savedTo", dialog->folder.string(), dialog->savedFile.filename().string()));
    if (hintText)
        hintText->SetText(dialog->folderOpened ? Text("share.hintFolderOpened")
                                               : Text("share.hintOpenFolder"));
}

}  // namespace fm
