// Reading data files: typed fields with errors that name the file and the field, asset keys, and
// object templates.
#include <gtest/gtest.h>

#include "engine/AssetPaths.h"
#include "engine/BehaviourRegistry.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/ObjectTemplate.h"
#include "engine/Scene.h"

namespace fm {
namespace {

// Returns the message of a DataError, or an empty text when nothing was thrown. Other exception
// types are not caught here, so one of those escaping a reader fails the test.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonReader, ErrorsNameTheFileAndTheField) {
    auto json = nlohmann::json::parse(R"({"maxLevel": "four", "ratio": 1.5, "big": 5000000000, "list": [{"id": 3}],
                                          "colour": [1, 0.5, 2], "pos": [1]})");
    JsonReader r(json, "assets/config/GameConfigData.json");
    struct Case { std::function<void()> read; std::string message; };
    // An integer field takes neither text nor 1.5, which is refused and not cut to 1, and
    // 5000000000 lies above the int limit of 2147483647. For an array element the field name
    // includes the index, as in "list[0].id".
    std::vector<Case> cases = {
        {[&] { r.Int("maxLevel"); }, R"(assets/config/GameConfigData.json: field "maxLevel": expected an integer)"},
        {[&] { r.Int("ratio"); }, R"(assets/config/GameConfigData.json: field "ratio": expected an integer)"},
        {[&] { r.Int("big"); }, R"(assets/config/GameConfigData.json: field "big": integer out of range)"},
        {[&] { r.Float("missing"); }, R"(assets/config/GameConfigData.json: field "missing": missing)"},
        {[&] { r.Array("list")[0].String("id"); }, R"(assets/config/GameConfigData.json: field "list[0].id": expected a text)"},
        {[&] { r.Colour("colour"); }, R"(assets/config/GameConfigData.json: field "colour": colour components must lie in 0..1)"},
        {[&] { r.Vector2("pos"); }, R"(assets/config/GameConfigData.json: field "pos": expected [x, y])"},
        {[&] { r.Object("ratio"); }, R"(assets/config/GameConfigData.json: field "ratio": expected an object)"},
    };
    for (auto& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message);
    EXPECT_FLOAT_EQ(r.Float("ratio"), 1.5f);
    // Passing a default is what makes a field optional; the same call without one reports
    // "missing".
    EXPECT_EQ(r.Int("absent", 7), 7);
}

TEST(JsonReader, UnreadableAndMalformedFiles) {
    // The first argument is the path on disk and the second the name used in messages, so the
    // error shows only the second.
    EXPECT_EQ(ErrorOf([] { JsonReader::ParseFile("/nonexistent/x.json", "assets/config/x.json"); }),
              "assets/config/x.json: cannot be read");
}

// Numbers beyond what the game's types hold, and nesting beyond any file of ours, are errors naming the
// file and, where one is known, the field; nothing else escapes the reader.
TEST(JsonReader, OutOfRangeNumbersAndDeepNestingAreDataErrors) {
    const std::string file = "assets/config/GameConfigData.json";
    // Parsing and reading both run inside ErrorOf, because some of these errors come from the text
    // itself and others only when a field is asked for.
    auto read = [&](const std::string& text, const std::function<void(const JsonReader&)>& use) {
        return ErrorOf([&] {
            auto json = JsonReader::Parse(text, file);
            use(JsonReader(json, file));
        });
    };
    auto nothing = [](const JsonReader&) {};
    struct Case { std::string text; std::function<void(const JsonReader&)> use; std::string message; };
    // 1e400 is too big even for a double, so parsing fails and no field needs to be read. 1e300
    // fits a double but not a float, so it fails only at Float or Vector2. Byte 16 is the brace
    // after "tru", counted from 1. 1e10 is whole but written as a floating number, so it is no
    // integer. For the depth of 4, the object counts as one level and its four arrays make five.
    // Brackets inside a text do not count as nesting.
    std::vector<Case> cases = {
        {R"({"data": {"maxLevel": 1e400}})", nothing, file + R"(: field "data.maxLevel": number out of range (1e400))"},
        {R"({"list": [1, 2, -1e999]})", nothing, file + R"(: field "list[2]": number out of range (-1e999))"},
        {R"({"a": {"b": tru}})", nothing, file + R"(: malformed JSON at byte 16 (in field "a.b"))"},
        {R"({"level": 18446744073709551615})", [](const JsonReader& r) { r.Int("level"); }, file + R"(: field "level": integer out of range)"},
        {R"({"level": 2147483647})", [](const JsonReader& r) { r.Int("level", 0, 16); }, file + R"(: field "level": must lie in 0..16)"},
        {R"({"size": 1e300})", [](const JsonReader& r) { r.Float("size"); }, file + R"(: field "size": expected a finite number)"},
        {R"({"size": [1e300, 1]})", [](const JsonReader& r) { r.Vector2("size"); }, file + R"(: field "size": expected [x, y])"},
        {R"({"size": [2e6, 1]})", [](const JsonReader& r) { r.Vector2("size"); }, file + R"(: field "size": components must lie in -1000000..1000000)"},
        {R"({"counts": [3, 1e10]})", [](const JsonReader& r) { r.Array("counts")[1].AsInt(); }, file + R"(: field "counts[1]": expected an integer)"},
        {R"({"fields": {"a": [[[[1]]]]}})", [](const JsonReader& r) { r.CheckDepth("fields", 4); }, file + R"(: field "fields": nested deeper than 4 levels)"},
        {std::string(52000, '[') + std::string(52000, ']'), nothing, file + ": nested deeper than 200 levels"},
        {R"({"t": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", nothing, ""},
    };
    for (auto& c : cases) EXPECT_EQ(read(c.text, c.use), c.message) << c.text.substr(0, 60);
}

TEST(AssetPaths, KeysMapUnderTheAssetsFolderAndNeverOutOfIt) {
    struct Case { std::string key; std::string expected; };
    // The "Assets/Art" start becomes "art", and the rest keeps its upper and lower case. Absolute
    // keys, empty keys and keys with a "." or ".." part give no path at all, which the check below
    // shows as an empty text.
    for (const Case& c : std::vector<Case>{
             {"Assets/Art/Images/Ducks/duckDie_3.png", "art/Images/Ducks/duckDie_3.png"},
             {"Assets/Art/Anims/Ducks/Duck1/DuckAnim_1", "art/Anims/Ducks/Duck1/DuckAnim_1"},
             {"templates/SmokeParticle.json", "templates/SmokeParticle.json"},
             {"Assets/../../etc/passwd", ""},
             {"/etc/passwd", ""},
             {"art/./x.png", ""},
             {"", ""},
         }) {
        auto rel = AssetPaths::Relative(c.key);
        EXPECT_EQ(rel ? rel->string() : "", c.expected) << c.key;
    }
}

// Both fields have defaults, so a template may leave "fields" out. Awake notes whether children
// are there already, which shows that waking comes after the whole tree is built.
struct Tagged : Behaviour {
    int value = 0;
    std::string label;
    bool childSeenAtAwake = false;
    void ReadFields(JsonReader& f) override {
        value = f.Int("value", 0);
        label = f.String("label", "");
    }
    void Awake() override { childSeenAtAwake = !gameObject()->Children().empty(); }
};

TEST(ObjectTemplate, InstantiatesTheTreeWithFieldsAndWakesAfterBuilding) {
    // Parse looks up behaviour types by name, so the type must be registered before the template
    // is parsed.
    BehaviourRegistry::Instance().Register<Tagged>("Tagged");
    auto json = nlohmann::json::parse(R"({"name": "Root", "position": [1, 2], "scale": [2, 2],
        "behaviours": [{"type": "Tagged", "fields": {"value": 5, "label": "鸭子"}}],
        "children": [{"name": "Child", "active": false, "behaviours": [{"type": "Tagged"}]}]})");
    auto tmpl = ObjectTemplate::Parse(json, "templates/Root.json");
    Scene scene;
    GameObject* root = tmpl->Instantiate(scene, nullptr);
    auto* tagged = root->GetBehaviour<Tagged>();
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->value, 5);
    EXPECT_EQ(tagged->label, "鸭子");
    EXPECT_TRUE(tagged->childSeenAtAwake);
    // The root has no parent, so its world position equals the position in the template.
    EXPECT_EQ(root->WorldPosition(), Vec2(1, 2));
    GameObject* child = root->FindChild("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->ActiveSelf());
}

TEST(ObjectTemplate, BadTemplatesFailWithoutLeavingHalfAnObject) {
    BehaviourRegistry::Instance().Register<Tagged>("Tagged");
    // An unknown type is found while parsing, before there is a scene to put anything in.
    EXPECT_EQ(ErrorOf([] {
                  ObjectTemplate::Parse(nlohmann::json::parse(R"({"behaviours": [{"type": "Nope"}]})"), "templates/T.json");
              }),
              R"(templates/T.json: field "behaviours[0].type": unknown behaviour type "Nope")");

    // This template parses without error although "value" is a text: field values are read by the
    // behaviour's own ReadFields, which runs only in Instantiate.
    auto tmpl = ObjectTemplate::Parse(
        nlohmann::json::parse(R"({"name": "T", "children": [{"behaviours": [{"type": "Tagged", "fields": {"value": "x"}}]}]})"),
        "templates/T.json");
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    EXPECT_EQ(ErrorOf([&] { tmpl->Instantiate(scene, parent); }),
              R"(templates/T.json: field "children[0].behaviours[0].fields.value": expected an integer)");
    // Objects marked for destruction are cleared by the flush, so the count is taken after it. The
    // 1 that remains is the parent; neither "T" nor its child may be left.
    scene.Flush();
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

// A tree of `levels` nested children, each with `behaviours` Tagged behaviours whose fields nest `fieldDepth` deep.
nlohmann::json TemplateTree(int levels, int behaviours = 0, int fieldDepth = 0) {
    nlohmann::json field = 1;
    // One array fewer than fieldDepth, because the object holding "deep" is a level too: a depth
    // of 3 gives {"deep": [[1]]}.
    for (int i = 0; i < fieldDepth - 1; ++i) field = nlohmann::json::array({field});
    nlohmann::json node = {{"name", "N"}};
    for (int i = 0; i < behaviours; ++i)
        node["behaviours"].push_back({{"type", "Tagged"}, {"fields", fieldDepth > 0 ? nlohmann::json{{"deep", field}} : nlohmann::json::object()}});
    // Each pass wraps the tree built so far in a new parent, so the behaviours stay on the
    // innermost object and 64 passes give 64 levels of children.
    for (int i = 0; i < levels; ++i) node = {{"name", "N"}, {"children", {node}}};
    return node;
}

// Templates far beyond any of ours are refused when parsed, before they cost stack or time.
TEST(ObjectTemplate, TemplatesBeyondTheBoundsAreRefused) {
    BehaviourRegistry::Instance().Register<Tagged>("Tagged");
    nlohmann::json wide = {{"name", "W"}, {"children", nlohmann::json::array()}};
    // The 1000 children and the root make 1001 objects, one more than allowed.
    for (int i = 0; i < 1000; ++i) wide["children"].push_back({{"name", "C"}});
    struct Case { const char* what; nlohmann::json json; std::string message; };
    // Most limits are tested in pairs, the last size accepted and the first refused, so a bound
    // that is off by one shows up.
    const std::vector<Case> cases = {
        {"64 levels of children", TemplateTree(64), ""},
        {"65 levels of children", TemplateTree(65), "nested deeper than 64 levels"},
        {"fields 32 deep", TemplateTree(0, 1, 32), ""},
        {"fields 33 deep", TemplateTree(0, 1, 33), R"(field "behaviours[0].fields": nested deeper than 32 levels)"},
        {"32 behaviours on one object", TemplateTree(0, 32), ""},
        {"33 behaviours on one object", TemplateTree(0, 33), R"(field "behaviours": more than 32 on one object)"},
        {"1001 objects", wide, "the template holds more than 1000 objects"},
    };
    for (const Case& c : cases) {
        // The template is only parsed and not instantiated, so the refusal must come from Parse.
        std::string error = ErrorOf([&] { ObjectTemplate::Parse(c.json, "templates/T.json"); });
        // An accepted template needs an exact comparison: searching for an empty text succeeds in
        // any message and would hide an error.
        if (c.message.empty()) EXPECT_EQ(error, "") << c.what;
        else EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace fm
