#pragma once
// Makes the drawing and widget behaviours known to object templates by their type names:
// SpriteRenderer, CircleRenderer, Animator, ParticleEmitter, UiCanvas, UiRect, UiImage, UiText, UiButton,
// UiToggle, UiToggleGroup, UiSlider, UiScrollView.
namespace fm {

void RegisterPresentationBehaviours();

}  // namespace fm
