/*
 * Compares the platform's pending screens with the visible menus on each update and corrects the
 * difference. Login and gate need only a yes or no and go through Match. The achievement page is
 * handled apart, because opening it also needs the achievements to show.
 */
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

// Acts only on a difference, so Show and Hide do not run every frame and the log gets one line for
// each opening.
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

// The menu kept in `ref`, looked up again only once it is gone (a menu scene loaded anew).
template <class T>
T* Found(Ref<T>& ref) {
    if (T* menu = ref.Get()) return menu;
    T* menu = UiMgr::Instance()->GetMenu<T>();
    ref.Reset(menu);
    return menu;
}

}  // namespace

void LocalPlatformScreens::Update(float) {
    auto* platform = dynamic_cast<IPlatformScreens*>(&OnlineControl::Instance()->Sdk());
    if (!platform) return;
    Match(Found(login_), platform->PendingLogin().has_value(), "login");
    Match(Found(gate_), platform->GatePending(), "age gate");
    AchievementPageMenu* page = Found(page_);
    auto achievements = platform->AchievementPage();
    // The page is filled only while hidden; an open one is not filled again on later updates.
    if (page && achievements && !page->IsShow()) {
        Log::Info("platform screen: achievements");
        page->ShowPage(*achievements);
    }
    else if (page && !achievements && page->IsShow()) page->Hide();
}

}  // namespace fm
