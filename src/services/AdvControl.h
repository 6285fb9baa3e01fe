#pragma once
// The advertising controller. Only the interstitial calls that the story unlock makes exist so far, and
// they do nothing: there is no advertisement to show, so the unlock callback never runs and the story's
// advertisement button stays hidden (IsCanPlayUnlockStoryAd).
#include <functional>

#include "data/SingleBehaviour.h"

namespace fm {

class AdvControl : public SingleBehaviour<AdvControl> {
public:
    using PlayCallback = std::function<void()>;

    // Whether an interstitial can be offered at all; offers that need one stay hidden while it is false.
    bool IsCanPlayUnlockStoryAd() const { return false; }
    void LoadUnlockStoryAd() {}
    // Runs `callback` once the interstitial has been watched; never, while there is none.
    void PlayUnlockStoryAd(const PlayCallback& callback) {}
};

}  // namespace fm
