// A chapter read as a chat: the start, typing and its speed-up, the wait for a tap or the timed move
// on, the end with its saved progress, the replay, and the bubbles' sizes.
#include "StoryFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/TextLayout.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "meta/DuckMsgMenu.h"
#include "ui/LoadingMenu.h"

namespace fm {
namespace {

using test::Duck;
using test::Line;
using test::Player;

struct StoryChat : test::StoryFixture {
    // Chapter 1 of a small story: the preface, then `lines` with the yellow duck, then one more chapter.
    void UseChapter(std::vector<StoryData::ChapterItem> lines) {
        // The preface takes index 0, so the chapter under test is row 1 and the one after it row
        // 2. The last chapter is there so that a test can see the badge move on.
        UseStory({{"", 0, {Line(StoryData::StoryTextType::SingleLineText, "序")}},
                  {"Duck_1-1", 0, std::move(lines)},
                  {"Duck_1-2", 0, {Line(Duck, "嗯")}}});
    }
    // The story, and any saved progress a test wants, must be set before this call, because the
    // chat decides on opening whether it is a first reading or a replay.
    void Open(int index) {
        OpenList();
        Row(index)->btn->Click();
    }
    size_t Bubbles() { return Chat()->dialogueObjList.Size(); }
    bool NextShown() { return Chat()->nextDialogueBtn->gameObject()->ActiveSelf(); }
    // Frames until the newest bubble has finished typing.
    void UntilComplete() {
        // The null check comes first since there may be no bubble yet. A finished older bubble
        // also satisfies the condition, so a test waiting for a later line must first see that its
        // bubble exists. Running out of the limit is not reported here; the checks that follow
        // have to notice it.
        test::RunUntil(*game.app, [this] { return Chat()->currentStoryDialogue && Chat()->currentStoryDialogue->IsComplete(); }, 2000);
    }
};

TEST_F(StoryChat, AFirstReadingStartsWithTheStartButtonAndTypesTheDucksLine) {
    UseChapter({Line(Duck, "你好呀"), Line(Player, "你好")});
    Open(1);
    EXPECT_TRUE(Chat()->startTalkContainer->ActiveSelf());
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
    EXPECT_EQ(Chat()->titleText->text, "小黄");
    // Drops the sounds made while opening, so the counts below cover the talk alone.
    audio->ClearEvents();
    Chat()->startTalkBtn->Click();
    EXPECT_FALSE(Chat()->startTalkContainer->ActiveSelf());
    game.Frames(2);
    ASSERT_EQ(Bubbles(), 1u);
    StoryDialogueItem* bubble = Chat()->currentStoryDialogue.Get();
    EXPECT_EQ(Sounded("inputMsg"), 1);  // the typing sound runs while the line types
    EXPECT_TRUE(bubble->isPlaying);
    // One character at a time at the bubble's speed.
    game.Frames(12);
    // After 14 frames some but not all of the three characters are there. The size counts
    // characters, not UTF-8 bytes, of which the first one alone would take 3.
    EXPECT_GT(bubble->typedText.size(), 0u);
    EXPECT_LT(bubble->typedText.size(), 3u);
    UntilComplete();
    EXPECT_EQ(bubble->dialogueText->text, "你好呀");
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(Sounded("msgOver"), 1);
    // The typing sound plays on the loop source, which has to be stopped once when the line is
    // complete.
    EXPECT_EQ(audio->EventsOf("soundSourceLoop", AudioEvent::Kind::Stop).size(), 1u);
}

TEST_F(StoryChat, TapsBeforeTheStartAndWhileABubbleIsMadeDoNothing) {
    UseChapter({Line(Duck, "一"), Line(Duck, "二"), Line(Duck, "三")});
    Open(1);
    Chat()->tapArea->Click();  // beside the start card
    game.Frames(5);
    EXPECT_EQ(Bubbles(), 0u);
    EXPECT_TRUE(Chat()->startTalkContainer->ActiveSelf());
    Chat()->startTalkBtn->Click();
    UntilComplete();
    Chat()->nextDialogueBtn->Click();
    Chat()->tapArea->Click();  // the second bubble is not there yet
    game.Frames(3);
    EXPECT_EQ(Bubbles(), 2u);
    EXPECT_EQ(Chat()->chapterIndex, 1);
}

TEST_F(StoryChat, AChapterOpeningWithThePlayersLineWaitsForATapFirst) {
    UseChapter({Line(Player, "有人吗？"), Line(Duck, "我在！")});
    Open(1);
    Chat()->startTalkBtn->Click();
    game.Frames(5);
    EXPECT_EQ(Bubbles(), 0u);
    // chapterIndex is the position of the line within the chapter, and -1 means that no line has
    // been taken yet. A chapter opening with the duck's line goes to 0 without this extra tap.
    EXPECT_EQ(Chat()->chapterIndex, -1);
    EXPECT_TRUE(NextShown());
    Chat()->nextDialogueBtn->Click();
    game.Frames(2);
    ASSERT_EQ(Bubbles(), 1u);
    // textContent holds the whole line in UTF-32 from the start, so it can be compared only 2
    // frames after the tap.
    EXPECT_EQ(Chat()->currentStoryDialogue->textContent, U"有人吗？");
}

TEST_F(StoryChat, ATapWhileALineTypesOnlySpeedsItUp) {
    // The line is long so that it is still being typed when the tap comes 5 frames later.
    UseChapter({Line(Duck, "这一句话比较长，要打好一会儿字"), Line(Duck, "下一句")});
    Open(1);
    Chat()->startTalkBtn->Click();
    game.Frames(5);
    StoryDialogueItem* bubble = Chat()->currentStoryDialogue.Get();
    ASSERT_NE(bubble, nullptr);
    Chat()->tapArea->Click();
    EXPECT_EQ(bubble->currentPlaySpeed, bubble->maxPlaySpeed);
    EXPECT_EQ(Bubbles(), 1u);
    EXPECT_EQ(Chat()->chapterIndex, 0);
}

TEST_F(StoryChat, ATimedLineMovesOnByItselfAndAnUntimedOneWaitsForATap) {
    // The first line carries a 2 second timer; the others take the default of -1, which means no
    // timer.
    UseChapter({Line(Duck, "一", 2.0f), Line(Duck, "二"), Line(Duck, "三")});
    Open(1);
    Chat()->startTalkBtn->Click();
    UntilComplete();
    EXPECT_FALSE(NextShown());
    game.Frames(100);  // 1.7 s of the 2 s
    EXPECT_EQ(Bubbles(), 1u);
    // Together 125 frames, about 2.08 s at 60 frames a second, so the timer has just run out.
    game.Frames(25);
    EXPECT_EQ(Bubbles(), 2u);
    UntilComplete();
    game.Frames(600);  // -1: it waits however long
    EXPECT_EQ(Bubbles(), 2u);
    EXPECT_TRUE(NextShown());
    Chat()->nextDialogueBtn->Click();
    game.Frames(2);
    EXPECT_EQ(Bubbles(), 3u);
}

TEST_F(StoryChat, ReadingToTheEndSavesTheProgressOnceAndTheBadgeGoes) {
    UseChapter({Line(Duck, "一"), Line(Player, "二"), Line(Duck, "三")});
    Open(1);
    EXPECT_TRUE(Row(1)->newStoryTip->ActiveSelf());
    Chat()->startTalkBtn->Click();
    ReadToTheEnd();
    EXPECT_EQ(Bubbles(), 3u);
    // Progress is the index of the furthest chapter read. It is checked in memory and then in the
    // stored preferences, as both have to change.
    EXPECT_EQ(data->storyProgress, 1);
    EXPECT_EQ(game.app->Prefs().GetInt(GameData::STORYPROGRESS), 1);
    EXPECT_TRUE(Chat()->DialogueOverObj->ActiveSelf());
    // The end marker comes after the last bubble.
    EXPECT_EQ(Chat()->dialogueContainer->Children().back(), Chat()->DialogueOverObj);
    Chat()->overBackBtn->Click();
    game.Frames(2);
    EXPECT_FALSE(Chat()->IsShow());
    EXPECT_FALSE(Row(1)->newStoryTip->ActiveSelf());
    // With progress at 1 the badge passes from row 1 to row 2, the next chapter to read.
    EXPECT_TRUE(Row(2)->newStoryTip->ActiveSelf());
    EXPECT_TRUE(Chat()->dialogueObjList.Empty());
}

TEST_F(StoryChat, AChatClosedBeforeItsEndSavesNothingAndStartsOverNextTime) {
    UseChapter({Line(Duck, "一"), Line(Duck, "二"), Line(Duck, "三")});
    Open(1);
    Chat()->startTalkBtn->Click();
    UntilComplete();
    Chat()->storyCloseBtn->Click();
    game.Frames(2);
    // Only the end of a chapter counts as progress; one of three lines read leaves it at 0.
    EXPECT_EQ(data->storyProgress, 0);
    Row(1)->btn->Click();
    EXPECT_TRUE(Chat()->startTalkContainer->ActiveSelf());
    EXPECT_EQ(Bubbles(), 0u);
}

TEST_F(StoryChat, AReplayShowsEveryBubbleWithoutTypingAndSavesNothing) {
    UseChapter({Line(Duck, "一二三"), Line(Player, "四五"), Line(Duck, "六", 3.0f)});
    // Progress at or beyond the chapter's index makes the chat a replay. With 2 rather than 1, the
    // last check would also catch a replay that sets the progress back to its own chapter.
    data->storyProgress = 2;
    Open(1);
    EXPECT_TRUE(Chat()->isReadSaveData);
    EXPECT_FALSE(Chat()->startTalkContainer->ActiveSelf());
    EXPECT_TRUE(game.Menu<LoadingMenu>()->IsShow());  // until the last bubble is in
    audio->ClearEvents();
    // Three bubbles 0.1 s apart need about 18 frames. The 3 second timer on the last line does not
    // hold up the end, as only half a second passes here.
    game.Frames(30);  // each bubble 0.1 s after the one before
    ASSERT_EQ(Bubbles(), 3u);
    for (StoryDialogueItem* bubble : Chat()->dialogueObjList.Live()) {
        EXPECT_TRUE(bubble->IsComplete());
        EXPECT_FALSE(bubble->isPlayText);
    }
    EXPECT_EQ(Chat()->dialogueObjList.Live()[0]->dialogueText->text, "一二三");
    EXPECT_EQ(Sounded("inputMsg"), 0);
    EXPECT_TRUE(Chat()->DialogueOverObj->ActiveSelf());
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
    EXPECT_EQ(data->storyProgress, 2);
}

TEST_F(StoryChat, TheLineBreakEscapeBreaksTheBubblesLine) {
    // In these literals a doubled backslash is one character, so the input holds a backslash and
    // an n, and the result a real line break.
    EXPECT_EQ(StoryData::ShownText("第一行\\n第二行"), "第一行\n第二行");
    EXPECT_EQ(StoryData::ShownText("a\\\\n"), "a\\\n");  // only the backslash right before the n goes
    // A backslash before a space or at the very end of the text is kept as it is.
    EXPECT_EQ(StoryData::ShownText("no break \\ here\\"), "no break \\ here\\");
    UseChapter({Line(Duck, "上面\\n下面")});
    // Saved progress turns this into a replay, which spares the test the wait for typing.
    data->storyProgress = 1;
    Open(1);
    game.Frames(20);
    ASSERT_EQ(Bubbles(), 1u);
    EXPECT_EQ(Chat()->currentStoryDialogue->dialogueText->text, "上面\n下面");
}

TEST_F(StoryChat, ABubbleFollowsItsTextUntilTheMaximumWidthAndThenWraps) {
    std::string longLine;
    for (int i = 0; i < 40; ++i) longLine += "鸭";
    UseChapter({Line(Duck, "短"), Line(Duck, longLine)});
    data->storyProgress = 1;
    Open(1);
    game.Frames(30);
    ASSERT_EQ(Bubbles(), 2u);
    StoryDialogueItem* shortBubble = Chat()->dialogueObjList.Live()[0];
    StoryDialogueItem* longBubble = Chat()->dialogueObjList.Live()[1];
    EXPECT_FALSE(shortBubble->IsWidthFixed());
    EXPECT_LT(shortBubble->dialogueContainer->sizeDelta.x, 200);
    EXPECT_TRUE(longBubble->IsWidthFixed());
    // The frame is 100 wider than the limit set for the text, and it stays at that width however
    // long the line is.
    EXPECT_EQ(longBubble->dialogueContainer->sizeDelta.x, longBubble->textMaxWidth + 100);
    // The long line has no breaks of its own, so those found here were put in by the wrapping;
    // more than one means at least three rows.
    EXPECT_GT(std::count(longBubble->dialogueText->text.begin(), longBubble->dialogueText->text.end(), '\n'), 1);
    // The bubble's box grew with its frame; the list scrolled to the newest.
    auto* box = longBubble->Object().GetBehaviour<UiRect>();
    EXPECT_GE(box->sizeDelta.y, longBubble->dialogueContainer->sizeDelta.y);
    EXPECT_GT(box->sizeDelta.y, static_cast<float>(longBubble->minHeight));
    EXPECT_FLOAT_EQ(Chat()->scrollView->ScrollOffset(), Chat()->scrollView->MaxOffset());
}

TEST_F(StoryChat, TheCardButtonShowsTheDucksCard) {
    UseChapter({Line(Duck, "看看我")});
    Open(1);
    // The talk has not been started, so the card can be opened while the start button is still
    // waiting.
    Chat()->scanBtn->Click();
    auto* card = game.Menu<DuckMsgMenu>();
    EXPECT_TRUE(card->IsShow());
    EXPECT_EQ(card->numberText->text, "编号: 101 小黄");
}

}  // namespace
}  // namespace fm
