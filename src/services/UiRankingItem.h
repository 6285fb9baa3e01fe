#pragma once
// One row of the leaderboard: rank (coloured by rank), portrait, nickname and score. The portrait shows
// a placeholder until the player's picture arrives, and keeps it when the picture cannot be had.
// Template fields (paths below the row): headImg, username, scoreText, noText, rankingText, card (the
// row's face); placeholder (the picture shown while there is no portrait), ownPicture (the face of the
// player's own row).
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class UiImage;
class UiText;

class UiRankingItem : public Behaviour {
public:
    UiImage* headImg = nullptr;
    UiText* username = nullptr;
    UiText* scoreText = nullptr;
    UiText* noText = nullptr;
    UiText* rankingText = nullptr;
    UiImage* card = nullptr;
    bool isOwn = false;
    std::string placeholder = "Assets/Art/menus/portrait_placeholder.svg";

    void Init(const std::string& username, const std::string& imgPath, int score, int ranking);
    void SetUsername(const std::string& name);
    void LoadHeadImg(const std::string& path);
    void UpdateRanking(int ranking);
    // Marks the row as the player's own, or not.
    void SetOwn(bool own);

    // A name of 9 characters or more shows its first 7 and "...".
    static std::string ShortName(const std::string& name);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

private:
    std::string headImgLink_ = "HeadImg", usernameLink_ = "Username", scoreTextLink_ = "ScoreText";
    std::string noTextLink_ = "NoText", rankingTextLink_ = "RankingText", cardLink_;
    std::string ownPicture_, cardPicture_;
    uint64_t portraitRequest_ = 0;  // a download for an earlier showing of this row is ignored
};

}  // namespace fm
