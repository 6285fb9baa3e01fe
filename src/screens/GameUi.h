#pragma once
// The in-game display: the score, which counts up to every gain (ScoreRoll) and swells a step larger and
// warmer with it, its plate bouncing along, then shrinks back step by step; the settings button; and the tint shown while slow motion lasts. The combo row
// (sliders, celebration tip, reward points) lives inside `uiContainer` and is driven by the combo.
//
// Score steps: each UpdateScoreText raises the target step by one (up to the last); the text grows
// towards it in tenths of a step, one tenth every scoreTextScaleSpeed seconds, holds a reached step for
// scoreTextScaleWaitTime seconds, then shrinks one step at a time back to the first. The scene must give
// at least two sizes (the straight-line size between steps divides by their count - 1).
#include <vector>

#include "data/SingleBehaviour.h"
#include "engine/Math.h"
#include "ui/ScoreRoll.h"

namespace fm {

class GameObject;
class UiButton;
class UiImage;
class UiText;

class GameUi : public SingleBehaviour<GameUi> {
public:
    enum class ScaleDir : int { Up = 1, Down = -1 };

    UiImage* propEffectBg = nullptr;
    GameObject* contaienr = nullptr;
    GameObject* uiContainer = nullptr;
    UiText* scoreText = nullptr;
    UiButton* setttingsBtn = nullptr;
    std::vector<float> scaleSizes{1.0f, 1.15f, 1.3f, 1.45f};
    std::vector<Color> scaleColors{{1, 1, 1, 1}, {1, 0.93f, 0.55f, 1}, {1, 0.76f, 0.3f, 1}, {1, 0.5f, 0.32f, 1}};
    float scoreTextScaleSpeed = 0.012f;
    float scoreTextScaleWaitTime = 0.8f;

    ScaleDir scaleDir = ScaleDir::Up;
    int targetScaleIndex = 0;
    float currentScaleIndex = 0;
    int maxScaleIndex = 0;
    Vec2 currentScaleSize{1, 1};
    Color currentColor;
    float scaleTime = 0;
    float waitTime = 0;
    float minSize = 1, maxSize = 1, sizeDist = 0;
    bool isScale = false;
    Color propEffectColor;

    // Layout names: UiContainer, ScoreText, SettingsBtn, PropEffectBg, and the combo's parts (see
    // GameCombo::BindHud). Awake finds them, lays the floating-number layer over the display and gives
    // the combo its parts.
    void Awake() override;
    // Connects the settings button, hides the display and reads the steps.
    void Setup();

    void Show();
    void Hide();
    void ShowUi();
    void HideUi();
    // The real score to show: the text counts up to it (at once when it is lower, as at a new game).
    void UpdateScoreText(int score);
    void SetScale(int index);
    void UpdateTextScale(float size);
    void OpenSettingsMenu();

    void ShowPropEffect();
    void UpdatePropEffect(float v);
    void HidePropEffect();

    void Update(float dt) override;

private:
    void RollScore(float dt);

    GameObject* scoreBg_ = nullptr;  // the score's plate, which bounces with it
    ScoreRoll scoreRoll_;
};

}  // namespace fm
