#pragma once
// A part of the boss: its body or one tentacle. Each part surfaces and sinks in its own cycle (down for
// cdTime, up for idleTime), is hurt by rings and bullets while its colliders are on (from the start of
// surfacing to the end of sinking), and passes every hit on to the boss's shared life. A part held down
// (isForceHide) skips its cycle until it is released. Its own time scale (a freeze) overrides the game's
// slow motion until resetTime runs out.
//
// Template fields: hurtSprite (the picture tinted red while hurt), anim (the object carrying the part's
// EnemyBossAnim).
#include <cstdint>
#include <string>

#include "data/PoolRef.h"
#include "engine/Math.h"
#include "game/pond/BossPart.h"

namespace fm {

class EnemyBoss;
class EnemyBossAnim;
class SpriteRenderer;

class EnemyBossObjBase : public BossPart {
public:
    SpriteRenderer* hurtSprite = nullptr;
    EnemyBossAnim* anim = nullptr;
    PoolRef<EnemyBoss> boss;  // the boss is pooled apart from its parts
    float cdTime = 0, currentCdTime = 0;
    float idleTime = 0, currentIdleTime = 0;
    bool isShow = false;
    // 0 down and waiting; 1 up; -1 sinking.
    int32_t state = 0;
    bool isForceHide = false;
    bool isHurt = false;
    float hurtTime = 0;
    float currentTimeScale = 1;
    float timeScale = 1, resetTime = 0;

    bool IsShow() const { return isShow; }
    bool IsRun() const;

    void Init(EnemyBoss* _boss);
    void Hurt(int damage, Vec2 pos) override;
    void Show();
    void Hide();
    void ForceShow();
    void ForceHide();
    void UnForceHide() { isForceHide = false; }
    bool CheckIsCanShow() { return OnCheckIsCanShow(); }
    void AnimShowStart() { OnAnimShowStart(); }
    void AnimShowAfter() { OnAnimShowAfter(); }
    void AnimHideStart() { OnAnimHideStart(); }
    void AnimHideAfter() { OnAnimHideAfter(); }
    // Back to the pool.
    void Remove();
    void UpdateTimeScale() { SetTimeScale(); }
    // `_resetTime` -1: the game's usual slow-motion time.
    void UpdateTimeScale(float v, float _resetTime) override;
    void SetTimeScale();
    void ResetTimeScale();
    void UpdateAnimTimeScale();
    // Called by the part's motion when sinking has ended: the wait down starts now.
    void OnSunk();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

protected:
    virtual void OnInit() {}
    virtual void OnUpdate(float dt) {}
    virtual void OnShowUpdate(float dt) {}
    virtual void OnHurt(int damage) {}
    virtual bool OnCheckIsCanShow() { return true; }
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnForceHide() {}
    virtual void OnAnimShowStart() {}
    virtual void OnAnimShowAfter() {}
    virtual void OnAnimHideStart() {}
    virtual void OnAnimHideAfter() {}
    virtual float GetCdTime() { return 0; }
    virtual float GetIdleTime() { return 0; }
    virtual void OnUpdateAnimTimeScale() {}

    // The game runs, no combo reward holds the pond, the boss runs.
    bool CycleRuns() const;
    GameObject* Link(const std::string& path, const char* field);

    std::string hurtSpriteLink, animLink;
};

}  // namespace fm
