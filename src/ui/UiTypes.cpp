/*
 * Ties each behaviour class to the text name that finds it in BehaviourRegistry, then gives the
 * player data code a way to show an alert. Names are matched as text, so a name changed here must
 * change wherever a template or layout uses it.
 */
#include "ui/UiTypes.h"

#include "data/PlayerDataLinks.h"
#include "engine/BehaviourRegistry.h"
#include "ui/AlertControl.h"
#include "ui/AutoRotate.h"
#include "ui/BtnClickAudio.h"
#include "ui/DuckHop.h"
#include "ui/EffectAnim.h"
#include "ui/EffectText.h"
#include "ui/HyperlinkText.h"
#include "ui/LeisureConfigItem.h"
#include "ui/LeisureConfigItemKey.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuBgEffect.h"
#include "ui/OtherMsgMenu.h"
#include "ui/ParticleAnim.h"
#include "ui/SafeArea.h"
#include "ui/SlowRipple.h"
#include "ui/ScaleAnim.h"
#include "ui/Smoke.h"

namespace fm {

void RegisterUiTypes() {
    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<ParticleAnim>("ParticleAnim");
    behaviours.Register<EffectAnim>("EffectAnim");
    behaviours.Register<EffectText>("EffectText");
    behaviours.Register<Smoke>("Smoke");
    behaviours.Register<MenuBgEffect>("MenuBgEffect");
    behaviours.Register<ScaleAnim>("ScaleAnim");
    behaviours.Register<AutoRotate>("AutoRotate");
    behaviours.Register<BtnClickAudio>("BtnClickAudio");
    behaviours.Register<HyperlinkText>("HyperlinkText");
    behaviours.Register<SafeArea>("SafeArea");
    behaviours.Register<SlowRipple>("SlowRipple");
    behaviours.Register<DuckHop>("DuckHop");

    behaviours.Register<AlertControl>("AlertControl");
    behaviours.Register<OtherMsgMenu>("OtherMsgMenu");
    behaviours.Register<LoadingMenu>("LoadingMenu");
    behaviours.Register<LeisureConfigItem>("LeisureConfigItem");
    behaviours.Register<LeisureConfigItemKey>("LeisureConfigItemKey");

    // Data code reaches the alert line through this function link. The lambda captures nothing and
    // asks for the instance at each call, so registration can run before the UI is built; the
    // alert line must exist by the time the link is first called.
    PlayerDataLinks::Get().alert = [](const std::string& text) { AlertControl::Instance()->Alert(text); };
}

}  // namespace fm
