#pragma once
// The one-line message shown to the player for a few seconds. A new alert replaces the one on screen and
// restarts its time. Every alert is also logged, so a headless run shows what the player was told.
// The line keeps clear of the texts, controls and pictures of the menu on top (AlertPlacement), placed
// again on every frame it shows, as that menu's rows and buttons come and go.
#include <string>

#include "data/SingleBehaviour.h"
#include "engine/Math.h"

namespace fm {

class GameObject;
class UiMenuBase;
class UiText;

class AlertControl : public SingleBehaviour<AlertControl> {
public:
    GameObject* container = nullptr;  // the alert line; hidden while no alert shows
    UiText* alertText = nullptr;
    float showTime = 2.0f;            // seconds an alert stays
    float time = 0;                   // seconds left for the alert on screen
    std::string lastAlert;

    // Layout names: AlertLine (the line) and AlertText.
    void Awake() override;
    void Alert(const std::string& t);
    void Show();
    void Hide();
    void Update(float dt) override;

private:
    // The line's size around its text (canvas units); the text keeps the layout's margins inside it.
    static constexpr float kMaxWidth = 960;
    static constexpr Vec2 kPadding{80, 30};
    static constexpr Vec2 kMinSize{320, 84};
    void FitLine();
    // The shown menu drawn over all others (the UI scene's order), or null.
    static UiMenuBase* TopMenu();
    void Place();

    Vec2 usualPosition_;
};

}  // namespace fm
