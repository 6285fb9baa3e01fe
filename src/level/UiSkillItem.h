#pragma once
// Base of the level menus' skill rows: keeps the skill record the row shows and gives the row back to
// the pool. Rows are pooled, so Init sets everything a row shows.
#include "engine/Behaviour.h"

namespace fm {

struct SkillConfig;

class UiSkillItem : public Behaviour {
public:
    // Stores the record (which lives in the configuration database) and lets the row show it.
    void Init(const SkillConfig& skill);
    const SkillConfig* Config() const { return config; }
    // Back to the pool.
    void Remove();

protected:
    virtual void OnInit(const SkillConfig& skill) = 0;
    const SkillConfig* config = nullptr;
};

}  // namespace fm
