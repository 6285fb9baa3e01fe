#pragma once
// Fades a menu's background in from transparent to full and then calls back (the game-over menus show
// their buttons from there).
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class UiImage;

class MenuBgEffect : public Behaviour {
public:
    using PlayCallback = std::function<void()>;

    UiImage* bg = nullptr;
    float speed = 2.5f;  // alpha per second
    Color bgColor{1, 1, 1, 1};
    PlayCallback callback;
    bool isPlay = false;

    void Awake() override;
    void Play(PlayCallback _callback);
    void SetBgColor(Color color);
    void Update(float dt) override;

private:
    float alpha_ = 0;
};

}  // namespace fm
