#pragma once
// The story record: chapters in order, each with the duck it is told with, its unlock score and its lines.
// Chapter 0 is the preface (no duck); its row sits apart from the list.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"

namespace fm {

class StoryData : public ConfigRecord {
public:
    enum class StoryTextType : int32_t { SingleLineText = 0, LeftDialog = 1, RightDialog = 2 };
    struct ChapterItem {
        // A backslash followed by the letter n inside the text stands for a line break.
        std::string text;
        StoryTextType textType = StoryTextType::SingleLineText;
        // Seconds after the line has finished before the next one shows by itself; -1 waits for a tap.
        float autoNextTime = -1;
    };
    struct StoryChapter {
        std::string duckId;  // a duck record id; empty for the preface
        int unLockScore = 0;  // 0 = always open
        std::vector<ChapterItem> chapterItems;
    };

    std::vector<StoryChapter> storyChapters;

    // Every line must hold text (a typed bubble of nothing would never finish) and no unlock score may
    // be negative.
    void Read(const JsonReader& data) override;
    // Every duck named by a chapter must be a duck record: its portrait heads the bubbles.
    void CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const override;

    // The line as shown: every backslash-n pair becomes a line break.
    static std::string ShownText(const std::string& text);
};

}  // namespace fm
