/*
 * Picks skill indexes at random by weight, from a table built once in the constructor. The table
 * holds every skill, eligible or not, because eligibility depends on the LevelConfig passed to
 * each call. Draw first counts what could be offered, then samples and rejects until it has enough
 * or its budget runs out.
 */
#include "level/SkillOfferDraw.h"

#include <algorithm>
#include <utility>

#include "data/GameData.h"
#include "engine/Log.h"
#include "level/LevelConfig.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {

// The record is kept by reference but its rates are copied, so it must outlive this object and its
// list must stay unchanged.
SkillOfferDraw::SkillOfferDraw(const UpgradeSkillConfigData& skills) : skills_(skills) {
    for (size_t i = 0; i < skills.skills.size(); ++i) {
        rates_.push_back(skills.skills[i].rate);
        rateIndexs_.push_back(static_cast<int>(i));
    }
    // The exchange sort the shop has always used: equal rates keep a fixed, known order.
    for (size_t i = 0; i + 1 < rates_.size(); ++i)
        for (size_t j = i + 1; j < rates_.size(); ++j)
            if (rates_[i] > rates_[j]) {
                // Both lists swap together so that a position in rates_ still leads to its skill:
                // rates 5, 1, 3 become 1, 3, 5 with indexes 1, 2, 0.
                std::swap(rates_[i], rates_[j]);
                std::swap(rateIndexs_[i], rateIndexs_[j]);
            }
}

bool SkillOfferDraw::IsEligible(int index, const LevelConfig& config) const {
    if (index < 0 || index >= static_cast<int>(skills_.skills.size())) return false;
    const auto& skill = skills_.skills[static_cast<size_t>(index)];
    if (skill.rate <= 0) return false;
    return skill.verifyField.empty() || config.VerifyField(skill.verifyField, skill.verifyValue);
}

std::vector<int> SkillOfferDraw::Draw(int toMake, const std::vector<int>& onDisplay, const LevelConfig& config) const {
    auto shown = [&](int index) { return std::find(onDisplay.begin(), onDisplay.end(), index) != onDisplay.end(); };
    int eligible = 0;
    for (int index : rateIndexs_)
        if (!shown(index) && IsEligible(index, config)) ++eligible;
    toMake = std::min(toMake, eligible);

    std::vector<int> drawn;
    // The whole fill shares one budget: 3 offers get 192 draws between them. A negative request
    // gives 0 and skips the loop.
    int attemptsLeft = kAttemptsPerOffer * std::max(toMake, 0);
    while (static_cast<int>(drawn.size()) < toMake && attemptsLeft-- > 0) {
        // The draw yields a position in the sorted rates, which rateIndexs_ turns into a skill
        // index.
        int index = rateIndexs_[static_cast<size_t>(GameData::GetProbability(rates_))];
        if (std::find(drawn.begin(), drawn.end(), index) != drawn.end() || shown(index) || !IsEligible(index, config))
            continue;
        drawn.push_back(index);
    }
    if (static_cast<int>(drawn.size()) < toMake)
        Log::Info("skill offers: {} of {} found within {} draws", drawn.size(), toMake, kAttemptsPerOffer * toMake);
    return drawn;
}

}  // namespace fm
