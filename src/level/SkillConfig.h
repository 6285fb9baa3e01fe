#pragma once
// Skill records. A skill names one skill function and gives it a number and a text; an upgrade skill is
// bought between levels and may carry a second function, its debuff.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"

namespace fm {

struct SkillConfig {
    float numValue = 0;
    std::string strValue;
    std::string funcName;
    std::string desc;
    virtual ~SkillConfig() = default;
    // Reads and checks the fields shared by both kinds: the function exists and its text is a valid target.
    virtual void Read(const JsonReader& r);
};

struct InitSkillConfig : SkillConfig {
    std::string recommend;
    std::string img;  // icon picture key
    void Read(const JsonReader& r) override;
};

struct UpgradeSkillConfig : SkillConfig {
    int money = 0;
    std::string img;
    float debuffNumValue = 0;
    std::string debuffStrValue;
    std::string debuffFuncName;  // empty: no debuff
    std::string buffDesc;        // empty: no side effect shown
    float rate = 0;              // weight in the offer draw
    std::string verifyField;     // empty: always eligible
    float verifyValue = 0;
    void Read(const JsonReader& r) override;
};

}  // namespace fm
