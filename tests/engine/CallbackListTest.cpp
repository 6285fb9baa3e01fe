// Listeners last as long as their connections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace fm {
namespace {

TEST(CallbackList, AListenerGoesWithItsConnection) {
    CallbackList<int> event;
    std::vector<std::string> heard;
    Connection a = event.Add([&](int v) { heard.push_back("a" + std::to_string(v)); });
    {
        Connection b = event.Add([&](int v) { heard.push_back("b" + std::to_string(v)); });
        event.Invoke(1);
    }  // b dropped
    event.Invoke(2);
    Connection moved = std::move(a);  // moving hands the duty on, without disconnecting
    event.Invoke(3);
    moved.Disconnect();
    event.Invoke(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
    EXPECT_TRUE(event.Empty());
}

TEST(CallbackList, AListenerDisconnectedDuringAnInvokeIsNotCalledAndAGoneListIsHarmless) {
    std::vector<std::string> heard;
    Connection second;
    Connection kept;
    {
        CallbackList<> event;
        Connection first = event.Add([&] {
            heard.push_back("first");
            second.Disconnect();
        });
        second = event.Add([&] { heard.push_back("second"); });
        event.Invoke();
        kept = event.Add([&] { heard.push_back("kept"); });
    }  // the list goes before the connection to it
    kept.Disconnect();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST(CallbackList, ABehavioursKeptListenersGoWithIt) {
    App app{App::Options{}};
    CallbackList<> event;
    int calls = 0;
    GameObject* listener = app.GetScene().CreateObject("listener");
    Behaviour* behaviour = listener->AddBehaviour<Behaviour>();
    behaviour->KeepConnection(event.Add([&] { ++calls; }));
    event.Invoke();
    app.GetScene().Destroy(listener);
    app.RunFrame(1.0f / 60);  // the behaviour is freed at the end of the frame
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace fm
