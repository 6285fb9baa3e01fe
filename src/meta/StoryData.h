#pragma once
// The story record: chapters in order, each with the duck it is told with, its unlock score and its lines.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"

namespace fm {

class StoryData : public ConfigRecord {
public:
    enum class StoryTextType : int32_t { SingleLineText = 0, LeftDialog = 1, RightDialog = 2 };
    struct ChapterItem {
        std::string text;
        StoryTextType textType = StoryTextType::SingleLineText;
        float autoNextTime = -1;
    };
    struct StoryChapter {
        std::string duckId;
        int unLockScore = 0;
        std::vector<ChapterItem> chapterItems;
    };

    std::vector<StoryChapter> storyChapters;

    void Read(const JsonReader& data) override;
};

}  // namespace fm
