#pragma once
// A floating number over the pond: it appears at the screen point of a world position, grows and fades,
// and gives itself back to the pool when it has grown to its largest. A marked number (isChange) grows
// twice as large and fades half as fast, so a combo step stands out.
// Template fields: texts (names of descendant text objects; default every text of the object, in tree
// order; the first shows the number), updateSpeed, maxScaleSize.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class UiImage;
class UiText;

class EffectText : public Behaviour {
public:
    std::vector<UiText*> texts;
    std::vector<UiImage*> images;
    std::vector<float> imageAlphas;
    float updateSpeed = 1.2f;
    float maxScaleSize = 1.5f;
    float updateSizeSpeed = 1;
    Color color;  // the first text's colour at creation
    bool isRun = false;
    // What the number shows and where it was asked for (the game's tests read them).
    std::string text;
    Vec2 worldPos;

    void Init(int count, Vec2 pos, bool isChange);
    void Init(float value, Vec2 pos, bool isChange);
    // Lowers the alpha by v / updateSizeSpeed.
    void UpdateColor(float v);
    void StopRun();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

private:
    void Begin(const std::string& shown, Vec2 pos, bool isChange);
    void ApplyAlpha();
    std::vector<std::string> textNames_;
    float alpha_ = 1;
};

}  // namespace fm
