#include "ui/MenuBgEffect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiImage.h"

namespace fm {

void MenuBgEffect::Awake() {
    if (!bg) bg = gameObject()->GetBehaviour<UiImage>();
}

void MenuBgEffect::Play(PlayCallback _callback) {
    callback = std::move(_callback);
    isPlay = true;
    alpha_ = 0;
    SetBgColor({bgColor.r, bgColor.g, bgColor.b, 0});
}

void MenuBgEffect::SetBgColor(Color color) {
    if (bg) bg->color = color;
}

void MenuBgEffect::Update(float dt) {
    if (!isPlay || alpha_ >= 1) return;
    alpha_ += dt * speed;
    if (alpha_ >= 1) {
        alpha_ = 1;
        isPlay = false;
        SetBgColor({bgColor.r, bgColor.g, bgColor.b, alpha_});
        // The callback may show other menus or play again, so nothing of this effect is used after it.
        // Scripts driving a window wait for the line, written once the callback has shown the buttons.
        const GameObject* menu = gameObject()->Parent() ? gameObject()->Parent() : gameObject();
        const std::string menuName = menu->Name();
        if (callback) {
            PlayCallback done = callback;
            done();
        }
        Log::Info("menu faded in: {}", menuName);
        return;
    }
    SetBgColor({bgColor.r, bgColor.g, bgColor.b, alpha_});
}

}  // namespace fm
