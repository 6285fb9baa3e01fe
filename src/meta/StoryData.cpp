/*
 * Turns the story JSON into chapters of lines and refuses values the dialogue could not use. Read
 * checks each field by itself, and CheckLinks later compares the chapters' ducks with the game
 * configuration. ShownText is applied when a line is displayed, so the stored text keeps its
 * escape pairs.
 */
#include "meta/StoryData.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeinfo>

#include "game/control/GameConfigData.h"

namespace fm {

void StoryData::Read(const JsonReader& data) {
    // Chapters are appended below, so without this a second read would add to the first.
    storyChapters.clear();
    for (auto& c : data.Array("storyChapters")) {
        StoryChapter chapter;
        chapter.duckId = c.String("duckId");
        chapter.unLockScore = c.Int("unLockScore");
        if (chapter.unLockScore < 0) c.Fail("unLockScore", "must not be negative");
        for (auto& i : c.Array("chapterItems")) {
            ChapterItem item;
            item.text = i.Text("text");
            if (item.text.empty()) i.Fail("text", "must not be empty");
            int type = i.Int("textType");
            // Checked before the cast, so the enum only holds one of its named values.
            if (type < 0 || type > 2) i.Fail("textType", "must be 0, 1 or 2");
            item.textType = static_cast<StoryTextType>(type);
            item.autoNextTime = i.Float("autoNextTime", -1);
            // A missing time becomes -1, which is allowed, as is 0; -0.5 is refused.
            if (item.autoNextTime < 0 && item.autoNextTime != -1) i.Fail("autoNextTime", "must be -1 or at least 0");
            chapter.chapterItems.push_back(std::move(item));
        }
        storyChapters.push_back(std::move(chapter));
    }
}

void StoryData::CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const {
    const GameConfigData* config = nullptr;
    for (const auto& record : all) {
        const ConfigRecord& r = *record;
        if (typeid(r) == typeid(GameConfigData)) config = static_cast<const GameConfigData*>(record.get());
    }
    // Without a game configuration there is nothing to compare with, and the check passes.
    if (!config) return;
    for (size_t i = 0; i < storyChapters.size(); ++i) {
        const std::string& duck = storyChapters[i].duckId;
        if (!duck.empty() && !config->GetDuckData(duck))
            throw DataError(fmt::format("{}: field \"storyChapters[{}].duckId\": \"{}\" is not a duck of {}", sourceFile, i,
                                        duck, config->sourceFile));
    }
}

std::string StoryData::ShownText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The six characters of ab\ncd, with the backslash and n as two of them, become five with
        // one line break. A lone backslash at the end is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace fm
