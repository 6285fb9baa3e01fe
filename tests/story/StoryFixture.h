#pragma once
// The real game headless with its UI, logged in, on the home menu; helpers to open the story, give it a
// chapter of its own, read a chat and listen to the sounds asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../menus/MenuTestApp.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/widgets/UiButton.h"
#include "meta/StoryData.h"
#include "meta/StoryDialogueItem.h"
#include "meta/StoryDialogueMenu.h"
#include "meta/StoryMenu.h"
#include "meta/UiStoryChapterItem.h"
#include "screens/HomeMenu.h"
#include "ui/LoadingMenu.h"

namespace fm::test {

struct StoryFixture : ::testing::Test {
    explicit StoryFixture(bool draw = false) : game(nullptr, draw) {}

    MenuTestApp game;
    GameData* data = GameData::Instance();
    RecordingAudioBackend* audio = AudioModule::Of(*game.app).Recording();

    StoryMenu* List() { return game.Menu<StoryMenu>(); }
    StoryDialogueMenu* Chat() { return game.Menu<StoryDialogueMenu>(); }
    UiStoryChapterItem* Row(int index) {
        for (UiStoryChapterItem* item : List()->uiStoryChapterItems.Live())
            if (item->index == index) return item;
        return nullptr;
    }

    // Replaces the story record by these chapters.
    void UseStory(std::vector<StoryData::StoryChapter> chapters) {
        auto story = std::make_unique<StoryData>();
        story->storyChapters = std::move(chapters);
        std::vector<std::unique_ptr<ConfigRecord>> records;
        records.push_back(std::move(story));
        GameDatabase::Instance()->SetRecordsForTest(std::move(records));
    }

    // The home menu's story button, and the frames until the rows are there.
    void OpenList() {
        game.Menu<HomeMenu>()->storyBtn->Click();
        RunUntil(*game.app, [this] { return !List()->uiStoryChapterItems.Empty() && !game.Menu<LoadingMenu>()->IsShow(); });
    }

    // Taps the chat (as a player does) until the chapter has ended or `maxTaps` taps were spent.
    void ReadToTheEnd(int maxTaps = 200) {
        for (int i = 0; i < maxTaps && !Chat()->DialogueOverObj->ActiveSelf(); ++i) {
            Chat()->tapArea->Click();
            game.Frames(20);
        }
        game.Frames(40);
    }

    int Sounded(const std::string& clip) {
        int n = 0;
        for (const AudioEvent& e : audio->Events())
            if (e.clip == "Assets/Audio/sound/" + clip + ".wav") ++n;
        return n;
    }
};

inline StoryData::ChapterItem Line(StoryData::StoryTextType type, std::string text, float autoNext = -1) {
    return {std::move(text), type, autoNext};
}
constexpr auto Duck = StoryData::StoryTextType::LeftDialog;
constexpr auto Player = StoryData::StoryTextType::RightDialog;

}  // namespace fm::test
