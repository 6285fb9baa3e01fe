#pragma once
// The one-line message shown to the player for a few seconds. A new alert replaces the one on screen and
// restarts its time. Every alert is also logged, so a headless run shows what the player was told.
#include <string>

#include "data/SingleBehaviour.h"

namespace fm {

class GameObject;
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
    // A menu whose middle holds what the player is choosing (the level reward menu) moves the line over
    // a spot of its own that may be covered for a moment, and puts it back when it goes.
    void PlaceAt(float y);
    void PlaceAtDefault();

private:
    float defaultY_ = 0;
};

}  // namespace fm
