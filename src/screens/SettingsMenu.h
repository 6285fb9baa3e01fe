#pragma once
// Settings: sound and music volume, the wall side line and the select guide, all kept in the player data.
// Opened from home it offers the information page; opened during play it offers the way back home.
// Setting the widgets from the saved values at start runs their change handlers, which is how the saved
// volumes reach the players and the saved side line reaches the walls.
// The language button shows the language the next start will be in and switches it (kept in the
// preferences store; the texts are read at start, so the alert line says a restart applies it).
// Layout names: SoundSlider, MusicSlider, BackBtn, MsgBtn, CloseBtn2, OpenWallSide, OpenSelectBoot,
// LanguageBtn, LevelConfigBtn (the level run's statistics, shown during a level).
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiSlider;
class UiToggle;

class SettingsMenu : public UiMenuBase {
public:
    UiSlider* soundSlider = nullptr;
    UiSlider* musicSlider = nullptr;
    UiButton* backBtn = nullptr;
    UiButton* msgBtn = nullptr;
    UiButton* levelConfigBtn = nullptr;
    UiButton* languageBtn = nullptr;
    UiButton* closeBtn2 = nullptr;
    UiToggle* openWallSide = nullptr;
    UiToggle* openSelectBoot = nullptr;

    void Awake() override;

    void UpdateSoundVolume(float v);
    void UpdateMusicVolume(float v);
    void ToggleWallSide(bool v);
    void ToggleSelectBoot(bool v);
    // Switches the kept language to the next one and says when it applies.
    void SwitchLanguage();
    void Back();
    void ShowMsg();

private:
    void ShowChosenLanguage();

protected:
    void OnInit() override;
    void OnBindEvent() override;
    void OnShowAfter() override;
};

}  // namespace fm
