// Pictures of the story's screens at 540 x 960 in the temporary folder (floatmere_story_*.png), for
// looking at, and the check that every fixed text of the story fits its box.
#include <filesystem>

#include "../menus/TextFit.h"
#include "StoryFixture.h"
#include "engine/Log.h"
#include "engine/gfx/Presentation.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "meta/StoryPrefaceMenu.h"
#include "meta/UnlockStoryMenu.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

struct StoryPictures : test::StoryFixture {
    StoryPictures() : StoryFixture(true) {}
    void Shot(const std::string& name) {
        fs::path file = fs::temp_directory_path() / ("floatmere_story_" + name + test::MenuTestApp::ShotSuffix() + ".png");
        EXPECT_TRUE(SaveScreenshot(*game.app, file)) << file;
    }
    // Every text below `root` fits its box on the phone screen and at full size.
    void ExpectTextsFit(GameObject* root) {
        test::ForEach(root, [](GameObject* o) {
            auto* text = o->GetBehaviour<UiText>();
            if (!text || !o->ActiveInHierarchy()) return;
            for (float scale : {0.5f, 1.0f}) EXPECT_EQ(test::Overflow(*text, scale), "") << o->Name() << " \"" << text->text << "\"";
        });
    }
};

TEST_F(StoryPictures, TheStoryScreens) {
    Log::StartCapture();
    // A player with a best of 160 who has read the preface's chapter 1 and is on chapter 2.
    data->maxScore = 160;
    data->unlockStoryIndex = 3;
    data->storyProgress = 1;
    OpenList();
    game.Frames(2);
    Shot("list");
    ExpectTextsFit(List()->gameObject());

    Row(5)->lockBtn->Click();
    game.Frames(2);
    Shot("unlock");
    ExpectTextsFit(game.Menu<UnlockStoryMenu>()->gameObject());
    game.Menu<UnlockStoryMenu>()->Hide();

    Row(0)->btn->Click();
    game.Frames(150);
    Shot("preface_writing");
    game.Menu<StoryPrefaceMenu>()->speedUpBtn->Click();
    game.Frames(120);
    Shot("preface");
    ExpectTextsFit(game.Menu<StoryPrefaceMenu>()->gameObject());
    game.Menu<StoryPrefaceMenu>()->Hide();

    Row(2)->btn->Click();
    game.Frames(2);
    Shot("chat_start");
    Chat()->startTalkBtn->Click();
    // A few lines in, the next one half typed.
    for (int i = 0; i < 6; ++i) {
        test::RunUntil(*game.app, [this] { return Chat()->currentStoryDialogue && Chat()->currentStoryDialogue->IsComplete(); }, 3000);
        game.Frames(5);
        if (i < 5) Chat()->tapArea->Click();
        game.Frames(i < 5 ? 100 : 0);
    }
    Chat()->tapArea->Click();
    game.Frames(14);
    Shot("chat_typing");
    Chat()->CloseStory();
    game.Frames(2);

    // The captain's chapter read again: long lines wrapped, the line break, the end marker.
    data->maxScore = 5000;
    data->storyProgress = 8;
    List()->UnlockStory();
    Row(8)->btn->Click();
    test::RunUntil(*game.app, [this] { return Chat()->DialogueOverObj->ActiveSelf(); }, 3000);
    game.Frames(2);
    Chat()->scrollView->SetScrollOffset(Chat()->scrollView->MaxOffset() * 0.55f);
    game.Frames(1);
    Shot("chat_wrapped");
    Chat()->scrollView->ScrollToBottom();
    game.Frames(1);
    Shot("chat_end");
    auto lines = Log::StopCapture();
    for (auto& l : lines) EXPECT_NE(l.rfind("E ", 0), 0u) << l;
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

// Every line of the real story, shown in its bubble, fits the bubble on the phone screen and at full
// size; the last screen of each chat is written out for reading.
TEST_F(StoryPictures, EveryChaptersBubblesHoldTheirLines) {
    const auto& chapters = GameDatabase::Instance()->GetData<StoryData>()->storyChapters;
    data->maxScore = 100000;
    data->storyProgress = static_cast<int>(chapters.size()) - 1;
    OpenList();
    for (int i = 1; i < static_cast<int>(chapters.size()); ++i) {
        Row(i)->btn->Click();
        ASSERT_TRUE(test::RunUntil(*game.app, [this] { return Chat()->DialogueOverObj->ActiveSelf(); }, 3000)) << i;
        game.Frames(1);
        ASSERT_EQ(Chat()->dialogueObjList.size(), chapters[i].chapterItems.size());
        for (StoryDialogueItem* bubble : Chat()->dialogueObjList) ExpectTextsFit(bubble->gameObject());
        Shot("replay_" + std::to_string(i));
        Chat()->CloseStory();
        game.Frames(2);
    }
}

}  // namespace
}  // namespace fm
