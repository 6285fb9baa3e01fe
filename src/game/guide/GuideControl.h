#pragma once
// The tutorial: a fresh player's first endless game walks through thirteen steps (0 to 12). Some show a
// tip card the player taps away, some place tutorial ducks to rescue, and one repeats the combo lesson
// until a slider of the combo row fills. Closing the last card saves the tutorial as completed, after
// which the same game goes on as a normal endless game (the spawner sends its own ducks from then on).
//
// Every run of the tutorial has its own number, so work still pending from a run the player left (a tip
// card on its way out of the pool, a duck being made, the wait of step 11) sees it is stale and stops.
#include <cstdint>
#include <string>

#include "data/SingleBehaviour.h"
#include "engine/Scene.h"
#include "engine/Task.h"

namespace fm {

class GuideTip;

class GuideControl : public SingleBehaviour<GuideControl> {
public:
    static constexpr int kLastStep = 12;
    static constexpr int kGuide9DuckCount = 4;

    // Parents; left empty they are the game controller's ball container and its UI effect layer.
    ObjectRef container;
    ObjectRef uiContainer;
    // Shown with the combo-reward card to point at the slider row; made on first use, in the UI effect
    // layer (the game controller's tree, so held as a checked reference).
    ObjectRef guideTip4Pointer;
    std::string Duck_Guide1 = "Duck_Guide-1";
    std::string Duck_Guide2 = "Duck_Guide-2";
    std::string Duck_Guide3 = "Duck_Guide-3";
    std::string Ring_3 = "Ring_3";

    ObjectRef currentTipObj;
    int guide9MergeDuckCount = 0;
    int guide11MergeDuckCount = 0;

    // Starts step `index`; 0 starts a new run of the tutorial.
    void PlayGuide(int index);
    // Step `index` is done (its card closed, or one of its ducks rescued).
    void GuideOver(int index);
    // The skip button of step `index` was pressed (only step 10 has one).
    void GuideSkip(int index);
    // The player leaves the game: the shown card goes back to the pool and the run ends.
    void BackHome();

    Task<void> CreateBall(std::string id, int guideIndex);
    Task<void> CreateRing(std::string id);
    Task<void> CheckGuide11Combo();

    // The step running now, -1 when the tutorial is not running.
    int CurrentStep() const { return currentStep_; }
    bool IsTipShown() const { return CurrentTip() != nullptr; }
    // The card on screen, or null.
    GuideTip* CurrentTip() const;
    // Closes the shown card as a tap on its button would; false when no card is shown.
    bool TapTip();
    // The tip card template of a step, or "" for a step without a card.
    static std::string TipTemplateOf(int step);

    // How long a card that follows a rescue waits: the rescue's effects last under this.
    static constexpr float kAfterRescueSeconds = 0.6f;

private:
    void ShowTip(int step);
    Task<void> ShowTipAsync(uint64_t run, int step, std::string name);
    void DropTip();
    void ShowPointer(bool show);
    void ReleaseComboRow();
    GameObject* DuckParent() const;
    GameObject* TipParent() const;
    bool IsCurrent(uint64_t run) const { return run == run_ && currentStep_ >= 0; }

    int currentStep_ = -1;
    uint64_t run_ = 0;
    bool rowHeld_ = false;
};

}  // namespace fm
