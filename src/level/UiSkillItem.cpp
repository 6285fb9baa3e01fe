/*
 * Stores the record before calling OnInit, so a derived row can already use Config() there.
 */
#include "level/UiSkillItem.h"

#include "data/ObjectPool.h"

namespace fm {

void UiSkillItem::Init(const SkillConfig& skill) {
    config = &skill;
    OnInit(skill);
}

void UiSkillItem::Remove() { ObjectPool::Instance()->push(gameObject()); }

}  // namespace fm
