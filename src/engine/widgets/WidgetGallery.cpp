/*
 * Fills a scene with samples of the drawing components: layered sprites, a ring with a disc, an
 * animated star and a looping particle emitter. It then adds a menu built from a template. The
 * samples are placed directly in the scene, and the caller gets back only the menu's object.
 */
#include "engine/widgets/WidgetGallery.h"

#include "engine/gfx/DrawLayers.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/CircleRenderer.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/widgets/UiLayout.h"

namespace fm {
namespace {

// Returns the renderer rather than the object, so a caller can set size or colour directly and
// reach the transform through Object().
SpriteRenderer* Sprite(Scene& scene, const char* name, const char* picture, Vec2 pos, const char* layer, int order) {
    GameObject* o = scene.CreateObject(name);
    o->localPosition = pos;
    auto* s = o->AddBehaviour<SpriteRenderer>();
    s->SetPicture(picture);
    s->SetSortingLayer(layer);
    s->sortingOrder = order;
    return s;
}

}  // namespace

GameObject* WidgetGallery::Build(Scene& scene) {
    // Overlapping pictures, one on each of the first four drawing layers, added front to back so that only
    // the layers can put them in order.
    const char* layer0 = DrawLayers::NameOf(0);
    const char* layer1 = DrawLayers::NameOf(1);
    const char* layer2 = DrawLayers::NameOf(2);
    const char* layer3 = DrawLayers::NameOf(3);
    // Each of these four pictures is shifted by -0.6 in x and 0.4 in y from the one before, which
    // makes them overlap.
    auto* onUi = Sprite(scene, "SpriteUi", "Assets/Art/ui/star_0.svg", {-1.2f, -1.4f}, layer3, 0);
    onUi->size = {1.0f, 1.0f};
    Sprite(scene, "SpriteEffect", "Assets/Art/ui/ring.svg", {-1.8f, -1.0f}, layer2, 0)->color = {0.6f, 1.0f, 0.6f, 0.9f};
    auto* hand = Sprite(scene, "SpriteHand", "Assets/Art/ui/ring.svg", {-2.4f, -0.6f}, layer1, 0);
    hand->Object().localRotation = 30;
    // Shares its layer with SpriteGameBehind, so here the sorting order, 5 against -1, has to
    // decide which is in front.
    auto* duck = Sprite(scene, "SpriteGame", "Assets/Art/ui/test_picture.svg", {-3.0f, -0.2f}, layer0, 5);
    duck->Object().localScale = {1.2f, 1.2f};
    Sprite(scene, "SpriteGameBehind", "Assets/Art/ui/test_picture.svg", {-3.4f, 0.4f}, layer0, -1)->color = {1, 0.5f, 0.5f, 1};

    GameObject* highlight = scene.CreateObject("Highlight");
    highlight->localPosition = {0.2f, -0.4f};
    auto* ring = highlight->AddBehaviour<CircleRenderer>();
    ring->radius = 1.0f;
    ring->thickness = 0.12f;
    ring->color = {1, 1, 1, 0.85f};
    ring->SetSortingLayer(layer2);
    // Created under Highlight, so it follows the ring. Its radius of 0.8 leaves a gap even if the
    // ring's whole thickness lies inwards (1.0 - 0.12 = 0.88).
    auto* disc = scene.CreateObject("HighlightFill", highlight)->AddBehaviour<CircleRenderer>();
    disc->radius = 0.8f;
    disc->color = {0.3f, 0.7f, 1.0f, 0.35f};

    auto* star = Sprite(scene, "AnimatedStar", "Assets/Art/ui/star_0.svg", {2.6f, 0.8f}, layer2, 0);
    auto* animator = star->Object().AddBehaviour<Animator>();
    animator->animation = "Assets/Anims/gallery_star.json";

    GameObject* sparks = scene.CreateObject("Sparks");
    sparks->localPosition = {2.6f, -1.2f};
    auto* emitter = sparks->AddBehaviour<ParticleEmitter>();
    emitter->count = 40;
    emitter->rate = 30;
    emitter->loop = true;
    emitter->lifeMin = 0.6f;
    emitter->lifeMax = 1.2f;
    emitter->speedMin = 1.0f;
    emitter->speedMax = 2.5f;
    emitter->gravity = {0, -2.0f};
    emitter->sizeStart = 0.35f;
    emitter->sizeEnd = 0.05f;
    emitter->colorStart = {1.0f, 0.85f, 0.2f, 1};
    // Alpha falls from 1 to 0 while the size shrinks from 0.35 to 0.05, so a particle fades out
    // instead of vanishing abruptly.
    emitter->colorEnd = {1.0f, 0.3f, 0.1f, 0};
    emitter->SetSortingLayer(layer2);

    return UiLayout::InstantiateOrQuit(scene, "Assets/Menus/gallery.json");
}

}  // namespace fm
