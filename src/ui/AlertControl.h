#pragma once
// The one-line message shown to the player for a few seconds. A new alert replaces the one on screen and
// restarts its time. Every alert is also logged, so a headless run shows what the player was told.
// The line keeps clear of the texts and controls of the menu on top (AlertPlacement), placed again when
// another menu comes on top while it shows.
#include <string>

#include "data/SingleBehaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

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
    // The shown menu drawn over all others (the UI scene's order), or null.
    static UiMenuBase* TopMenu();
    void Place();

    Vec2 usualPosition_;
    Ref<UiMenuBase> placedFor_;  // a menu of the UI's tree, which may go meanwhile
};

}  // namespace fm
