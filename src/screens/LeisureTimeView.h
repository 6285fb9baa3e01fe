#pragma once
// The time left of a game played against the clock (the leisure game's), under the score in the HUD
// ("剩余 2:59"). It shows only while such a game is on (IGameMode::TimeLeft), so the endless and level
// games keep their HUD as it was.
// Layout: on an always-active node; its child "LeisureTimeBg" (shown and hidden) holds the text
// "LeisureTimeText".
#include "engine/Behaviour.h"

namespace fm {

class GameObject;
class UiText;

class LeisureTimeView : public Behaviour {
public:
    GameObject* timeBg = nullptr;
    UiText* timeText = nullptr;

    // "剩余 M:SS", the seconds rounded up so the clock reads 0:00 only when the time is over.
    static std::string TimeText(float secondsLeft);

    void Awake() override;
    void Update(float dt) override;

private:
    int shownSeconds_ = -1;
};

}  // namespace fm
