#include "services/LocalPlatformScreens.h"

#include "engine/Log.h"
#include "sdk/PlatformScreens.h"
#include "services/AchievementPageMenu.h"
#include "services/AgeGateMenu.h"
#include "services/OnlineControl.h"
#include "services/PlatformLoginMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

template <class T>
void Match(T* menu, bool wanted, const char* name) {
    if (!menu || menu->IsShow() == wanted) return;
    if (wanted) {
        Log::Info("platform screen: {}", name);
        menu->Show();
    } else {
        menu->Hide();
    }
}

}  // namespace

void LocalPlatformScreens::Update(float) {
    auto* platform = dynamic_cast<IPlatformScreens*>(&OnlineControl::Instance()->Sdk());
    if (!platform) return;
    UiMgr* ui = UiMgr::Instance();
    Match(ui->GetMenu<PlatformLoginMenu>(), platform->PendingLogin().has_value(), "login");
    Match(ui->GetMenu<AgeGateMenu>(), platform->GatePending(), "age gate");
    auto* page = ui->GetMenu<AchievementPageMenu>();
    auto achievements = platform->AchievementPage();
    if (page && achievements && !page->IsShow()) {
        Log::Info("platform screen: achievements");
        page->ShowPage(*achievements);
    }
    else if (page && !achievements && page->IsShow()) page->Hide();
}

}  // namespace fm
