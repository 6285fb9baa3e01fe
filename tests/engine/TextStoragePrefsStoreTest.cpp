// The preferences store over a text storage (the browser's localStorage in the browser build), tested
// here over an in-memory storage that can be made to refuse writes, as a full or disabled one does.
#include <gtest/gtest.h>

#include <map>

#include "engine/TextStoragePrefsStore.h"

namespace fm {
namespace {

// The tests drive the store through a fake storage that only points at the fixture's map and
// refuse flag. The map therefore outlives each store, so a test can open a second store over the
// same items, plant raw entries or look at what was written. While the flag is set, writes and
// removals return false and leave the map untouched, but reads go on working. The encoding is
// tested alone first, then through the store, then with changes refused and later taken.
struct FakeStorage : TextStorage {
    std::map<std::string, std::string>* items;
    bool* refuse;
    FakeStorage(std::map<std::string, std::string>* i, bool* r) : items(i), refuse(r) {}
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) override {
        std::vector<std::string> keys;
        for (const auto& [k, v] : *items)
            if (k.rfind(prefix, 0) == 0) keys.push_back(k);
        return keys;
    }
    std::optional<std::string> Get(const std::string& key) override {
        auto it = items->find(key);
        return it == items->end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Set(const std::string& key, const std::string& value) override {
        if (*refuse) return false;
        (*items)[key] = value;
        return true;
    }
    bool Remove(const std::string& key) override {
        if (*refuse) return false;
        items->erase(key);
        return true;
    }
};

struct Fixture : ::testing::Test {
    std::map<std::string, std::string> items;
    bool refuse = false;
    std::unique_ptr<TextStoragePrefsStore> Open() {
        return std::make_unique<TextStoragePrefsStore>(std::make_unique<FakeStorage>(&items, &refuse),
                                                       TextStoragePrefsStore::Options{std::chrono::milliseconds(0)});
    }
};

TEST(TextStoragePrefsStoreEncoding, ValuesReadBackAsTheyWereStored) {
    // The integers reach both ends of the 32-bit range, and 0.1f has no exact binary form, so too
    // few digits would show. The last string holds quotes, a line break and text that looks like
    // an encoded value, so nothing after the leading tag may be parsed again. An empty string must
    // come back as a value, not as nothing.
    const std::vector<TextStoragePrefsStore::Value> values = {0, -7, INT32_MAX, INT32_MIN, 0.25f, 0.1f, -3.5e-7f, 1e30f,
                                                              std::string(), std::string("小鸭 \"x\"\n:s:i:1")};
    for (const auto& value : values) {
        auto back = TextStoragePrefsStore::Decode(TextStoragePrefsStore::Encode(value));
        ASSERT_TRUE(back) << TextStoragePrefsStore::Encode(value);
        EXPECT_EQ(*back, value) << TextStoragePrefsStore::Encode(value);
    }
}

TEST(TextStoragePrefsStoreEncoding, TextNotOfOursReadsAsNothing) {
    // A number must fill the whole rest of the text and fit: 12x has a leftover letter and
    // 99999999999 is beyond INT32_MAX (2147483647). A bare 12 has no kind in front.
    for (const char* text : {"", "i", "i:", "i:12x", "i:99999999999", "f:", "f:nan", "f:inf", "x:1", "12"})
        EXPECT_FALSE(TextStoragePrefsStore::Decode(text)) << text;
}

TEST_F(Fixture, ValuesSurviveANewStoreAndOtherKindsReadAsTheFallback) {
    {
        // This store is destroyed at the end of the block, so the reads further down can only come
        // from the map.
        auto store = Open();
        store->SetInt("maxScore", 1234);
        store->SetFloat("SoundVolume", 0.5f);
        store->SetString("name", "小鸭");
    }
    // A key without the floatmere: prefix, which DeleteAll must leave in place.
    items["someone else's"] = "kept";
    auto store = Open();
    EXPECT_EQ(store->GetInt("maxScore"), 1234);
    EXPECT_EQ(store->GetFloat("SoundVolume"), 0.5f);
    EXPECT_EQ(store->GetString("name"), "小鸭");
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_EQ(store->GetString("maxScore", "none"), "none");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("maxScore"));
    EXPECT_EQ(items, (std::map<std::string, std::string>{{"someone else's", "kept"}}));
}

TEST_F(Fixture, AnUnreadableStoredValueReadsAsUnset) {
    items["floatmere:maxScore"] = "i:not a number";
    EXPECT_FALSE(Open()->HasKey("maxScore"));
}

TEST_F(Fixture, RefusedChangesAreKeptInOrderAndSavedWhenTheStorageTakesThemAgain) {
    auto store = Open();
    store->SetInt("maxScore", 10);
    refuse = true;
    store->SetInt("maxScore", 20);
    // The fake refuses this removal too, although no such key was ever stored.
    store->DeleteKey("energy");
    store->SetString("name", "a");
    EXPECT_EQ(store->Health(), SaveHealth::WritesFailing);
    EXPECT_EQ(store->GetInt("maxScore"), 20);  // read back from memory
    EXPECT_TRUE(store->TakeSaveTroubleNotice());
    // Taking the notice clears it, so one spell of trouble is reported once.
    EXPECT_FALSE(store->TakeSaveTroubleNotice());
    store->RetryUnsaved();
    EXPECT_EQ(items["floatmere:maxScore"], "i:10");
    refuse = false;
    store->SetInt("later", 1);  // waits behind the kept ones
    // Asked with count, because items[...] would itself insert the missing key.
    EXPECT_FALSE(items.count("floatmere:later"));
    store->RetryUnsaved();
    EXPECT_EQ(store->Health(), SaveHealth::Ok);
    EXPECT_EQ(items["floatmere:maxScore"], "i:20");
    EXPECT_EQ(items["floatmere:name"], "s:a");
    EXPECT_EQ(items["floatmere:later"], "i:1");
}

}  // namespace
}  // namespace fm
