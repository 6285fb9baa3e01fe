/*
 * Runs the menu between two levels: it shows the result, sells skill offers and equipment for the
 * run's money, and leads to the next level, a revive or a restart. OnShowAfter sets up the texts
 * and buttons, then starts Fill, which makes the offers and the equipment rows across several
 * frames while a mask covers the menu until the background effect ends. Money, equipment and the
 * level's result live in LevelControl; this menu keeps only the rows, the selection and the
 * undiscounted refresh price. After each change of money the shown prices are therefore refreshed
 * by hand. The rows are pooled and point back to the menu, so that link is cut before a row is
 * given back.
 */
#include "level/LevelRewardMenu.h"

#include <fmt/format.h>

#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "level/LevelConfigMenu.h"
#include "level/LevelControl.h"
#include "level/LevelGameOverMenu.h"
#include "level/LevelGuideMenu.h"
#include "level/LevelInitMenu.h"
#include "level/LevelMenuRules.h"
#include "level/SkillOfferDraw.h"
#include "level/UiEquipItem.h"
#include "level/UiUpgradeSkillItem.h"
#include "level/UpgradeSkillConfigData.h"
#include "ui/AlertControl.h"
#include "ui/AudioControl.h"
#include "services/AdvControl.h"
#include "services/AdvPopupMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuBgEffect.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// Holds the key, not the text: Text() looks it up at each use, in RefreshSkill and in BuySkill.
constexpr const char* kNotEnough = TextKey("levelReward.notEnoughMoney");
// The refresh button looks like the offers' buy buttons: blue when the money covers it, grey when not.
constexpr const char* kRefreshPicture = "Assets/Art/levelmenus/small_btn.svg";
constexpr const char* kRefreshPoorPicture = "Assets/Art/levelmenus/buy_poor.svg";
const Color kAffordable{1, 1, 1, 1};
// The horizontal offset of the restart button while the revive button stands next to it.
constexpr float kResetBesideRevive = 230;
const Color kUnaffordable{0.275f, 0.322f, 0.369f, 1};

}  // namespace

// Defined here, where SkillOfferDraw is a complete type, because the unique_ptr offerDraw_ needs
// that to delete it.
LevelRewardMenu::LevelRewardMenu() = default;
LevelRewardMenu::~LevelRewardMenu() = default;

void LevelRewardMenu::Awake() {
    GameObject* root = gameObject();
    bg = FindWidget<MenuBgEffect>(root, "Bg");
    mask = FindWidgetObject(root, "Mask");
    if (auto* scroll = FindWidget<UiScrollView>(root, "SkillContainer"))
        skillContainer = scroll->Content() ? &scroll->Content()->Object() : nullptr;
    settingBtn = FindWidget<UiButton>(root, "SettingBtn");
    startBtn = FindWidget<UiButton>(root, "StartBtn");
    reviveBtn = FindWidget<UiButton>(root, "ReviveBtn");
    resetBtn = FindWidget<UiButton>(root, "ResetBtn");
    refreshBtn = FindWidget<UiButton>(root, "RefreshBtn");
    refreshMoneyText = FindWidget<UiText>(root, "RefreshMoneyText");
    refreshLabel = FindWidget<UiText>(root, "RefreshLabel");
    // The same object as refreshBtn: the button takes the taps, while this image swaps its picture
    // with the price.
    refreshImg = FindWidget<UiImage>(root, "RefreshBtn");
    levelText = FindWidget<UiText>(root, "LevelText");
    resultText = FindWidget<UiText>(root, "ResultText");
    surplusMoneyText = FindWidget<UiText>(root, "SurplusMoneyText");
    unSelectEquipBtn = FindWidget<UiButton>(root, "UnSelectEquipBtn");
    guideBtn = FindWidget<UiButton>(root, "GuideBtn");
    configBtn = FindWidget<UiButton>(root, "ConfigBtn");
    // Places and tips are paired by position: child i of EquipContainer belongs to child i of
    // EquipTips, and i is also the equipment's index. Reordering the children in the layout moves
    // the slots.
    equipContainer.clear();
    equipContainerTip.clear();
    if (GameObject* places = FindWidgetObject(root, "EquipContainer"))
        for (GameObject* place : places->Children()) equipContainer.push_back(place);
    if (GameObject* tips = FindWidgetObject(root, "EquipTips"))
        for (GameObject* tip : tips->Children()) equipContainerTip.push_back(tip);
}

void LevelRewardMenu::OnInit() { OfferDraw(); }

// Made on first need and kept. If the skill data is not there yet the result is null and the next
// call tries again, so callers have to test it.
const SkillOfferDraw* LevelRewardMenu::OfferDraw() {
    if (!offerDraw_)
        if (const auto* data = GameDatabase::Instance()->GetData<UpgradeSkillConfigData>())
            offerDraw_ = std::make_unique<SkillOfferDraw>(*data);
    return offerDraw_.get();
}

void LevelRewardMenu::OnBindEvent() {
    if (startBtn) KeepConnection(startBtn->onClick.Add([this] { EnterLevel(); }));
    if (reviveBtn) KeepConnection(reviveBtn->onClick.Add([this] { ReviveLevel(); }));
    if (resetBtn) KeepConnection(resetBtn->onClick.Add([this] { ResetLevel(); }));
    if (settingBtn) KeepConnection(settingBtn->onClick.Add([this] { OpenSetting(); }));
    if (guideBtn) KeepConnection(guideBtn->onClick.Add([this] { OpenGuide(); }));
    if (configBtn) KeepConnection(configBtn->onClick.Add([this] { OpenConfig(); }));
    if (refreshBtn) KeepConnection(refreshBtn->onClick.Add([this] { RefreshSkill(); }));
    if (unSelectEquipBtn) KeepConnection(unSelectEquipBtn->onClick.Add([this] { UnSelectEquip(); }));
}

// The order matters: the mask goes up first, and the loading screen opens before Fill starts
// because InitSkillList closes it at its end. The refresh price goes back to its starting value on
// every opening, so raises do not carry over to the next level.
void LevelRewardMenu::OnShowAfter() {
    ShowMask();
    AudioControl::Instance()->StopMusic();
    UiMgr::Instance()->ShowMenu<LoadingMenu>();
    LevelControl* level = LevelControl::Instance();
    refreshMoney = initRefreshMoney;
    UpdateRefreshMoney();
    UpdateSurplusMoney();
    bool won = level->IsWin();
    // The level controller has played the level's sound already.
    if (resultText) {
        resultText->SetText(won ? Text("levelReward.won") : Text("levelReward.lost"));
        resultText->color = won ? Color{0.18f, 0.49f, 0.2f, 1} : Color{0.7f, 0.15f, 0.12f, 1};
    }
    // Requested as soon as the loss is shown, ahead of any tap on the revive button.
    if (!won) AdvControl::Instance()->LoadRewardVideoAd(AdvControl::RewardVideoType::LevelMode_Revive);
    if (startBtn) startBtn->gameObject()->SetActive(won);
    // The revive's offer says itself when no video or share is left.
    if (reviveBtn) reviveBtn->gameObject()->SetActive(!won);
    if (resetBtn) {
        resetBtn->gameObject()->SetActive(!won);
        // Alone, the restart takes the middle.
        bool revive = reviveBtn && reviveBtn->gameObject()->ActiveSelf();
        // Only x changes, to 230 beside a visible revive button or 0 without one; y stays as the
        // layout set it.
        if (auto* rect = resetBtn->gameObject()->GetBehaviour<UiRect>())
            rect->SetAnchoredPosition({revive ? kResetBesideRevive : 0, rect->AnchoredPosition().y});
    }
    if (levelText) levelText->SetText(level->IsBossLevel() ? Text("level.boss") : TextFormat("level.name", level->LevelIndex() + 1));
    StartTask(Fill());
    // The mask falls when the effect ends, whether or not the rows are complete; IsReady is what
    // waits for both. Without a background effect the mask goes at once.
    if (bg) bg->Play([this] { HideMask(); });
    else HideMask();
}

// Prices are refreshed after the offers exist, since UpdateMoneyDiscount walks the finished rows.
// The equipment follows, and the closing UnSelectEquip leaves the menu with nothing selected.
Task<void> LevelRewardMenu::Fill() {
    co_await InitSkillList();
    UpdateMoneyDiscount();
    co_await RendererEquip();
    UnSelectEquip();
}

void LevelRewardMenu::ShowMask() {
    if (mask) mask->SetActive(true);
}

// Besides uncovering the menu, this is where a lost run may be offered its fish, so the offer
// comes up only after the opening effect. A won level, or a run that already had its reward,
// leaves early.
void LevelRewardMenu::HideMask() {
    if (mask) mask->SetActive(false);
    LevelControl* level = LevelControl::Instance();
    if (level->IsWin() || level->IsGetFishReward()) return;
    bool boss = level->IsBossLevel();
    int index = level->LevelIndex();
    // The draw is made only when it decides something, so the run's random sequence does not move otherwise.
    int draw = LevelMenuRules::LostRunNeedsDraw(false, boss, index) ? Random::Range(0, 100) : 100;
    // The reward flag is passed as false because the return above has dealt with true. When no
    // draw was needed the value is 100 and goes unread: the boss level and indices below 6 are
    // settled before it would be compared.
    LevelGameOverMenu::OfferRunFish(LevelMenuRules::LostRunFish(false, boss, index, draw));
}

bool LevelRewardMenu::IsReady() const { return !filling_ && !drawingEquip_ && !(mask && mask->ActiveSelf()); }

// refreshMoney stays undiscounted and the discount is applied at each call, so a discount gained
// in this menu lowers the price at once without being applied twice.
int LevelRewardMenu::RefreshPrice() const { return LevelControl::Instance()->GetDiscountMoney(refreshMoney); }

void LevelRewardMenu::RefreshSkill() {
    if (filling_) return;  // the offers of the last refresh are still coming in
    int price = RefreshPrice();
    LevelControl* level = LevelControl::Instance();
    if (level->Money() < price) {
        AlertControl::Instance()->Alert(Text(kNotEnough));
        AudioControl::Instance()->PlaySound_ClickBtnError();
        return;
    }
    // The price was fixed before this, so the player pays the amount that was shown; the raise
    // further down counts from the next refresh on. With a base of 10, a step of 5 and no
    // discount, the first refresh would cost 10 and the second 15.
    level->UpdateMoney(-price);
    UpdateSurplusMoney();
    // The menu is passed as a parameter, not captured: a coroutine's parameters live in its frame,
    // whereas the lambda object is a temporary that is gone once this statement ends, and captures
    // would be gone with it.
    StartTask([](LevelRewardMenu* self) -> Task<void> {
        co_await self->InitSkillList();
        self->UpdateMoneyDiscount();
    }(this));
    refreshMoney += addrefReshMoney;
    UpdateRefreshMoney();
    Log::Info("offers refreshed for {}, money {}", price, level->Money());
}

// Compares the money with the discounted price, so it has to run after a change of either; the
// text, label and picture switch together.
void LevelRewardMenu::UpdateRefreshMoney() {
    int price = RefreshPrice();
    bool affordable = LevelControl::Instance()->Money() >= price;
    if (refreshMoneyText) {
        refreshMoneyText->SetText(TextFormat("level.price", price));
        refreshMoneyText->color = affordable ? kAffordable : kUnaffordable;
    }
    if (refreshLabel) refreshLabel->color = affordable ? kAffordable : kUnaffordable;
    if (refreshImg) refreshImg->SetPicture(affordable ? kRefreshPicture : kRefreshPoorPicture);
}

void LevelRewardMenu::UpdateSurplusMoney() {
    if (surplusMoneyText) surplusMoneyText->SetText(TextFormat("levelReward.moneyLeft", LevelControl::Instance()->Money()));
}

void LevelRewardMenu::UpdateMoneyDiscount() {
    UpdateRefreshMoney();
    for (UiUpgradeSkillItem* row : skills) row->UpdateMoneyText();
}

// Locked offers survive a refresh but not the change to a new level, when isNewLevel is set. The
// others lose their link to the menu before they return to the pool, so a reused row cannot call
// back into it.
void LevelRewardMenu::ClearSkills() {
    std::vector<UiUpgradeSkillItem*> kept;
    for (UiUpgradeSkillItem* row : skills) {
        if (row->IsLock() && !isNewLevel) {
            kept.push_back(row);
            continue;
        }
        row->menu = nullptr;
        row->Remove();
    }
    skills = std::move(kept);
}

Task<void> LevelRewardMenu::InitSkillList() {
    // While this is set, RefreshSkill ignores taps and IsReady is false. Without it a second
    // refresh could clear and refill the list while rows are still being awaited.
    filling_ = true;
    ClearSkills();
    const SkillOfferDraw* draw = OfferDraw();
    const auto* data = GameDatabase::Instance()->GetData<UpgradeSkillConfigData>();
    LevelConfig* config = LevelControl::Instance()->Config();
    if (draw && data && config) {
        std::vector<int> onDisplay;
        for (UiUpgradeSkillItem* row : skills) onDisplay.push_back(row->skillIndex);
        // Kept offers take up places: with one locked row, kOfferCount - 1 new ones are drawn. The
        // indices of the kept rows go to the draw as well.
        int toMake = kOfferCount - static_cast<int>(skills.size());
        for (int index : draw->Draw(toMake, onDisplay, *config))
            co_await CreateSkillItem(data->skills[static_cast<size_t>(index)]);
    }
    // Cleared only after ClearSkills has read it, so locks made from now on hold for later
    // refreshes.
    isNewLevel = false;
    filling_ = false;
    // Reached even when the data or the configuration is missing, so the loading screen does not
    // stay up over an empty list.
    UiMgr::Instance()->HideMenu<LoadingMenu>();
}

Task<void> LevelRewardMenu::CreateSkillItem(const UpgradeSkillConfig& skill) {
    GameObject* go = co_await ObjectPool::Instance()->Pop("UiUpgradeSkillItem", skillContainer);
    if (!go) co_return;
    auto* row = go->GetBehaviour<UiUpgradeSkillItem>();
    if (!row) {
        Log::Error("template \"UiUpgradeSkillItem\" has no UiUpgradeSkillItem");
        co_return;
    }
    const auto* data = GameDatabase::Instance()->GetData<UpgradeSkillConfigData>();
    // The index comes from the record's address, so skill must be a reference into data->skills
    // itself: a reference to element 3 gives 3, while one to a copy would give a meaningless
    // number. InitSkillList passes such an element.
    row->skillIndex = data ? static_cast<int>(&skill - data->skills.data()) : -1;
    row->menu = this;
    row->Init(skill);
    skills.push_back(row);
}

// Returns true only when the skill was added and paid for. Either refusal, too little money or a
// skill that AddUpgradeSkill turns down, leaves the money and the offer row as they were.
bool LevelRewardMenu::BuySkill(int money, UiUpgradeSkillItem* skill) {
    LevelControl* level = LevelControl::Instance();
    if (level->Money() < money) {
        AlertControl::Instance()->Alert(Text(kNotEnough));
        AudioControl::Instance()->PlaySound_ClickBtnError();
        return false;
    }
    const UpgradeSkillConfig& record = skill->Record();
    if (!level->AddUpgradeSkill(record)) {
        Log::Info("購買失敗");
        AlertControl::Instance()->Alert(Text("levelReward.equipSlotsFull"));
        return false;
    }
    // Taken out of the list before the row goes back to the pool, so the price update at the end
    // does not touch a returned row.
    std::erase(skills, skill);
    skill->menu = nullptr;
    skill->Remove();
    level->UpdateMoney(-money);
    UpdateSurplusMoney();
    Log::Info("bought: {} ({}) for {}, money {}", record.strValue, record.desc, money, level->Money());
    AudioControl::Instance()->PlaySound_GetProp();
    // Only this kind of skill changes the equipment, so the equipment rows are rebuilt for it
    // alone.
    if (record.funcName == "Event_AddEquip") AddEquip();
    // Every shown price may have changed its colour (and its amount after a discount skill).
    UpdateMoneyDiscount();
    return true;
}

// Rebuilds all equipment rows from LevelControl's lists instead of patching single ones, so
// indices and levels match after a purchase, an upgrade or a sale. IsReady stays false until it
// ends.
Task<void> LevelRewardMenu::RendererEquip() {
    drawingEquip_ = true;
    for (UiEquipItem* row : equipItems) {
        row->menu = nullptr;
        row->Remove();
    }
    equipItems.clear();
    // The selected row has just gone back to the pool, so the pointer to it must be dropped before
    // the first co_await.
    currentSelectEquip = nullptr;
    // All tips come on first; CreateEquip then switches off the tip of each place it fills, which
    // leaves them showing on the empty places.
    for (GameObject* tip : equipContainerTip) tip->SetActive(true);
    std::vector<std::string> ids;
    std::vector<int> levels;
    LevelControl::Instance()->GetEquips(ids, levels);
    for (size_t i = 0; i < ids.size() && i < levels.size(); ++i) co_await CreateEquip(static_cast<int>(i), ids[i], levels[i]);
    if (unSelectEquipBtn) unSelectEquipBtn->gameObject()->SetActive(false);
    drawingEquip_ = false;
}

Task<void> LevelRewardMenu::CreateEquip(int index, const std::string& id, int level) {
    // Equipment beyond the layout's places is logged and skipped; the loop goes on with the next
    // one.
    if (index < 0 || static_cast<size_t>(index) >= equipContainer.size()) {
        Log::Error("reward menu: no equipment place {} for \"{}\"", index, id);
        co_return;
    }
    GameObject* go = co_await ObjectPool::Instance()->Pop("UiEquipItem", equipContainer[static_cast<size_t>(index)]);
    if (!go) co_return;
    auto* row = go->GetBehaviour<UiEquipItem>();
    if (!row) {
        Log::Error("template \"UiEquipItem\" has no UiEquipItem");
        co_return;
    }
    if (auto* rect = go->GetBehaviour<UiRect>()) rect->SetAnchoredPosition({0, 0});
    row->menu = this;
    row->Init(index, id, level);
    equipItems.push_back(row);
    if (static_cast<size_t>(index) < equipContainerTip.size()) equipContainerTip[static_cast<size_t>(index)]->SetActive(false);
}

// Keeps at most one row selected: the previous one is released first, unless the same row was
// tapped again. The deselect button is active only while something is selected.
void LevelRewardMenu::SelectEquip(UiEquipItem* item) {
    if (currentSelectEquip && currentSelectEquip != item) currentSelectEquip->UnSelect();
    item->Select();
    currentSelectEquip = item;
    if (unSelectEquipBtn) unSelectEquipBtn->gameObject()->SetActive(true);
}

void LevelRewardMenu::UnSelectEquip() {
    if (currentSelectEquip) currentSelectEquip->UnSelect();
    currentSelectEquip = nullptr;
    if (unSelectEquipBtn) unSelectEquipBtn->gameObject()->SetActive(false);
}

void LevelRewardMenu::AddEquip() { StartTask(RendererEquip()); }

// The level counts from 0 and the log from 1: an upgrade from level 0 is logged as "to level 2", a
// refusal there as "at level 1".
void LevelRewardMenu::UpgradeEquip(const std::string& id, int level) {
    if (!LevelControl::Instance()->UpgradeEquip(id, level)) {
        Log::Info("equipment {} at level {} cannot be upgraded", id, level + 1);
        AudioControl::Instance()->PlaySound_ClickBtnError();
        return;
    }
    Log::Info("upgraded: {} to level {}", id, level + 2);
    StartTask(RendererEquip());
}

void LevelRewardMenu::RecoveryEquip(int index, int recoveryMoney) {
    LevelControl* level = LevelControl::Instance();
    level->UpdateMoney(recoveryMoney);
    UpdateSurplusMoney();
    level->RemoveEquip(index);
    Log::Info("sold: equipment in slot {} for {}, money {}", index + 1, recoveryMoney, level->Money());
    // The sale's money may make offers or the refresh affordable, so their prices are redrawn too,
    // not just the balance.
    UpdateMoneyDiscount();
    StartTask(RendererEquip());
}

void LevelRewardMenu::StartLevel() {
    Hide();
    GameControl* game = GameControl::Instance();
    // The mode is set before GameInit and GameStart run, so both already find the level mode.
    game->currentGameMode = ConfigData::GameMode::LevelMode;
    game->GameInit();
    game->GameStart();
}

void LevelRewardMenu::EnterLevel() { StartLevel(); }

void LevelRewardMenu::ReviveLevel() {
    // The popup answers later, when this menu may be closed or gone, so the callback holds a Ref
    // and tests it instead of using a bare this.
    Ref<LevelRewardMenu> self(this);
    if (auto* popup = UiMgr::Instance()->GetMenu<AdvPopupMenu>())
        popup->ShowLevelModeReviveAdv([self] {
            // Paid once: the menu still shows the lost level it was opened for.
            if (LevelRewardMenu* menu = self.Get(); menu && menu->IsShow() && !LevelControl::Instance()->IsWin()) menu->ToReviveLevel();
        });
}

// GameRevive comes before StartLevel, so the level controller has handled the revive by the time
// the game is initialised again.
void LevelRewardMenu::ToReviveLevel() {
    LevelControl::Instance()->GameRevive();
    StartLevel();
}

// Starts no game itself: it hands over to the preparation menu, where the next run begins, with
// the loading screen opened first.
void LevelRewardMenu::ResetLevel() {
    Hide();
    UiMgr* ui = UiMgr::Instance();
    ui->ShowMenu<LoadingMenu>();
    ui->ShowMenu<LevelInitMenu>();
}

void LevelRewardMenu::OpenSetting() { UiMgr::Instance()->ShowMenu("SettingsMenu"); }

void LevelRewardMenu::OpenGuide() { UiMgr::Instance()->ShowMenu<LevelGuideMenu>(); }

void LevelRewardMenu::OpenConfig() { UiMgr::Instance()->ShowMenu<LevelConfigMenu>(); }

}  // namespace fm
