#include "meta/StoryData.h"

namespace fm {

void StoryData::Read(const JsonReader& data) {
    storyChapters.clear();
    for (auto& c : data.Array("storyChapters")) {
        StoryChapter chapter;
        chapter.duckId = c.String("duckId");
        chapter.unLockScore = c.Int("unLockScore");
        for (auto& i : c.Array("chapterItems")) {
            ChapterItem item;
            item.text = i.String("text");
            int type = i.Int("textType");
            if (type < 0 || type > 2) i.Fail("textType", "must be 0, 1 or 2");
            item.textType = static_cast<StoryTextType>(type);
            item.autoNextTime = i.Float("autoNextTime", -1);
            chapter.chapterItems.push_back(std::move(item));
        }
        storyChapters.push_back(std::move(chapter));
    }
}

}  // namespace fm
