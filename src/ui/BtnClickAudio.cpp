/*
 * Plays the click sound through AudioControl when the UiButton on the same object is clicked;
 * without a button it does nothing.
 */
#include "ui/BtnClickAudio.h"

#include "engine/GameObject.h"
#include "engine/widgets/UiButton.h"
#include "ui/AudioControl.h"

namespace fm {

void BtnClickAudio::Awake() {
    btn = gameObject()->GetBehaviour<UiButton>();
    if (btn) KeepConnection(btn->onClick.Add([this] { Click(); }));
}

void BtnClickAudio::Click() { AudioControl::Instance()->PlaySound_ClickBtn(); }

}  // namespace fm
