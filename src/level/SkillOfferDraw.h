#pragma once
// The weighted draw of the skills offered between levels. The weights are the skills' `rate`s sorted
// ascending together with their skill indexes; a draw picks by weight and rejects a skill drawn already
// in this fill, one already on display, one with no weight and one whose eligibility test fails.
//
// Only as many offers are made as there are eligible skills, and the draws of one fill are bounded, so
// a shop with few eligible skills shows fewer offers instead of looping.
#include <vector>

namespace fm {

class LevelConfig;
class UpgradeSkillConfigData;

class SkillOfferDraw {
public:
    // Rejected draws allowed per offer still to make before the fill gives up on it.
    static constexpr int kAttemptsPerOffer = 64;

    explicit SkillOfferDraw(const UpgradeSkillConfigData& skills);

    // Skill indexes for up to `toMake` new offers, in draw order.
    std::vector<int> Draw(int toMake, const std::vector<int>& onDisplay, const LevelConfig& config) const;
    // Whether skill `index` may be offered at all now (weight above 0 and its eligibility test passes).
    bool IsEligible(int index, const LevelConfig& config) const;

    const std::vector<float>& Rates() const { return rates_; }
    const std::vector<int>& RateIndexs() const { return rateIndexs_; }

private:
    const UpgradeSkillConfigData& skills_;
    std::vector<float> rates_;
    std::vector<int> rateIndexs_;
};

}  // namespace fm
