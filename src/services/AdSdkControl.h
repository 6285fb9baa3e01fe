#pragma once
// Stand-in for the advertising start until the advertising controller lands: both steps end at once.
// The advertising start shows the home menu for a returning player once the SDK is ready (the start
// chain relies on it), so this stand-in does that much.
#include "data/SingleBehaviour.h"
#include "engine/Task.h"
#include "ui/HomeMenu.h"
#include "ui/UiMgr.h"

namespace fm {

class AdSdkControl : public SingleBehaviour<AdSdkControl> {
public:
    Task<void> WaitRequestPermission() { co_return; }
    Task<void> Init(bool isShowSplashAd) {
        if (isShowSplashAd) UiMgr::Instance()->ShowMenu<HomeMenu>();
        co_return;
    }
};

}  // namespace fm
