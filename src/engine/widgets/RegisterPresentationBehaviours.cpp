/*
 * Enters the drawing and widget behaviours in the shared BehaviourRegistry, each under a string
 * equal to its class name.
 */
#include "engine/widgets/RegisterPresentationBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/CircleRenderer.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/SwapAnimator.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "engine/widgets/UiToggleGroup.h"

namespace fm {

void RegisterPresentationBehaviours() {
    auto& r = BehaviourRegistry::Instance();
    // The strings are what object templates write, so they are data as much as code: after
    // renaming a class, keep its string or change the templates with it. A new behaviour needs its
    // own line here before a template can name it.
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<CircleRenderer>("CircleRenderer");
    r.Register<Animator>("Animator");
    r.Register<ParticleEmitter>("ParticleEmitter");
    r.Register<SwapAnimator>("SwapAnimator");
    r.Register<UiCanvas>("UiCanvas");
    r.Register<UiRect>("UiRect");
    r.Register<UiImage>("UiImage");
    r.Register<UiText>("UiText");
    r.Register<UiButton>("UiButton");
    r.Register<UiToggle>("UiToggle");
    r.Register<UiToggleGroup>("UiToggleGroup");
    r.Register<UiSlider>("UiSlider");
    r.Register<UiScrollView>("UiScrollView");
}

}  // namespace fm
