/*
 * Puts the player's saved settings on sliders and toggles and passes each change to the part of
 * the game that owns it. OnInit loads the saved values, the handlers bound in OnBindEvent carry
 * changes onward, and OnShowAfter picks the buttons that suit where the menu was opened from. The
 * language is the exception: it goes straight to the preferences store and is read back from there
 * for the label.
 */
#include "screens/SettingsMenu.h"

#include "data/GameData.h"
#include "engine/App.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "game/control/GameControl.h"
#include "game/pond/WallControl.h"
#include "level/LevelConfigMenu.h"
#include "game/modes/IGameMode.h"
#include "ui/AlertControl.h"
#include "ui/AudioControl.h"
#include "ui/GameLanguage.h"
#include "game/guide/GuideControl.h"
#include "screens/HomeMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/OtherMsgMenu.h"
#include "ui/UiMgr.h"

namespace fm {

void SettingsMenu::Awake() {
    GameObject* root = gameObject();
    soundSlider = FindWidget<UiSlider>(root, "SoundSlider");
    musicSlider = FindWidget<UiSlider>(root, "MusicSlider");
    backBtn = FindWidget<UiButton>(root, "BackBtn");
    msgBtn = FindWidget<UiButton>(root, "MsgBtn");
    levelConfigBtn = FindWidget<UiButton>(root, "LevelConfigBtn");
    languageBtn = FindWidget<UiButton>(root, "LanguageBtn");
    closeBtn2 = FindWidget<UiButton>(root, "CloseBtn2");
    openWallSide = FindWidget<UiToggle>(root, "OpenWallSide");
    openSelectBoot = FindWidget<UiToggle>(root, "OpenSelectBoot");
}

void SettingsMenu::OnBindEvent() {
    if (closeBtn2) KeepConnection(closeBtn2->onClick.Add([this] { Hide(); }));
    if (backBtn) KeepConnection(backBtn->onClick.Add([this] { Back(); }));
    if (msgBtn) KeepConnection(msgBtn->onClick.Add([this] { ShowMsg(); }));
    if (levelConfigBtn) KeepConnection(levelConfigBtn->onClick.Add([] { UiMgr::Instance()->ShowMenu<LevelConfigMenu>(); }));
    if (languageBtn) KeepConnection(languageBtn->onClick.Add([this] { SwitchLanguage(); }));
    if (soundSlider) KeepConnection(soundSlider->onValueChanged.Add([this](float v) { UpdateSoundVolume(v); }));
    if (musicSlider) KeepConnection(musicSlider->onValueChanged.Add([this](float v) { UpdateMusicVolume(v); }));
    if (openWallSide) KeepConnection(openWallSide->onValueChanged.Add([this](bool v) { ToggleWallSide(v); }));
    // Players expect a setting they changed to stay, so the select guide is offered and kept too.
    if (openSelectBoot) KeepConnection(openSelectBoot->onValueChanged.Add([this](bool v) { ToggleSelectBoot(v); }));
}

// Relies on the change handlers being connected already, since these assignments are also what
// applies the saved values. Swapping the order would leave the widgets right but the sound and
// walls untouched.
void SettingsMenu::OnInit() {
    GameData* data = GameData::Instance();
    if (soundSlider) soundSlider->SetValue(data->soundVolume);
    if (musicSlider) musicSlider->SetValue(data->musicVolume);
    if (openWallSide) openWallSide->SetIsOn(data->isOpenWallSideLine);
    if (openSelectBoot) openSelectBoot->SetIsOn(data->isOpenSelectBoot);
    ShowChosenLanguage();
}

void SettingsMenu::OnShowAfter() {
    // Whether the home menu is showing stands for being opened from home, so home must stay
    // visible beneath this menu. The answer is taken at each showing, because the same menu serves
    // both places.
    bool fromHome = UiMgr::Instance()->GetMenu<HomeMenu>() && UiMgr::Instance()->GetMenu<HomeMenu>()->IsShow();
    if (backBtn) backBtn->gameObject()->SetActive(!fromHome);
    if (msgBtn) msgBtn->gameObject()->SetActive(fromHome);
    // A mode with a run to look at offers its statistics here.
    bool inRun = !fromHome && GameControl::Instance()->CurrentMode().HasPauseStatistics();
    if (levelConfigBtn) levelConfigBtn->gameObject()->SetActive(inRun);
}

void SettingsMenu::UpdateSoundVolume(float v) { AudioControl::Instance()->UpdateSoundVolume(v); }

void SettingsMenu::UpdateMusicVolume(float v) { AudioControl::Instance()->UpdateMusicVolume(v); }

// The toggle only forwards to the walls; this menu stores nothing itself, and the same holds for
// the volume handlers.
void SettingsMenu::ToggleWallSide(bool v) {
    if (v) WallControl::Instance()->OpenWallSideLine();
    else WallControl::Instance()->CloseWallSideLine();
}

void SettingsMenu::ToggleSelectBoot(bool v) { GameData::Instance()->UpdateOpenSelectBoot(v); }

namespace {

// The language of the next start: the kept choice, else the one this run shows.
std::string ChosenLanguage() {
    // Reading the store each time lets repeated presses move on from the last choice. If the run
    // shows language A and B is already kept, the next press starts from B, not A.
    return GameLanguage::Choose(App::Current().Prefs(), TextTable::Shared().Language());
}

}  // namespace

void SettingsMenu::ShowChosenLanguage() {
    // A missing button, label node or text component each ends in null, and the label is then left
    // alone.
    GameObject* label = languageBtn ? languageBtn->gameObject()->FindChild("Label") : nullptr;
    if (UiText* text = label ? label->GetBehaviour<UiText>() : nullptr) text->SetText(Text(GameLanguage::NameKey(ChosenLanguage())));
}

void SettingsMenu::SwitchLanguage() {
    // Stored before the label is refreshed, because ShowChosenLanguage reads the choice back from
    // the store.
    App::Current().Prefs().SetString(GameLanguage::kPrefKey, GameLanguage::Next(ChosenLanguage()));
    ShowChosenLanguage();
    AlertControl::Instance()->Alert(Text("SettingsMenu.LanguageRestart"));
}

// The game and the guide are both told to go home before the home menu appears, so neither is
// still in its run when home shows.
void SettingsMenu::Back() {
    GameControl::Instance()->BackHome();
    GuideControl::Instance()->BackHome();
    Hide();
    UiMgr::Instance()->ShowMenu<HomeMenu>();
}

void SettingsMenu::ShowMsg() {
    // This menu closes before the information page opens, so the page replaces it instead of lying
    // over it.
    Hide();
    UiMgr::Instance()->ShowMenu<OtherMsgMenu>();
}

}  // namespace fm
