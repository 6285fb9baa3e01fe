/*
 * Builds physics bodies from JSON templates and checks the result through the world's point
 * queries. A template is parsed together with its file name and then instantiated into the scene;
 * a bad field surfaces as a DataError that names the file and the field. The last test leaves the
 * templates aside and runs a body and a collider in an app that has no physics world.
 */
#include <gtest/gtest.h>

#include "engine/ObjectFind.h"
#include "PhysicsTestKit.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/ObjectTemplate.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/RegisterPhysicsBehaviours.h"

namespace fm::test {
namespace {

class TemplateTest : public PhysicsTest {
protected:
    // Runs after the PhysicsTest constructor, so the app and its world exist by then, and before
    // any test body instantiates a template.
    TemplateTest() { RegisterPhysicsBehaviours(); }
};

TEST_F(TemplateTest, ABodyTemplateSetsUpItsCollidersByLayerName) {
    auto json = nlohmann::json::parse(R"({
        "name": "Duck", "position": [1, 2],
        "behaviours": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "fixedRotation": true}},
            {"type": "CircleCollider2D", "fields": {"layer": "OutWall", "radius": 0.6}},
            {"type": "CircleCollider2D", "fields": {"layer": "Ball", "radius": 0.5, "enabled": false}}
        ],
        "children": [
            {"name": "pick", "behaviours": [
                {"type": "CircleCollider2D", "fields": {"layer": "HandTriggerRange", "isTrigger": true, "radius": 0.9,
                                                        "offset": [0.1, 0]}}]}
        ]})");
    auto tmpl = ObjectTemplate::Parse(json, "Duck.json");
    GameObject* duck = tmpl->Instantiate(GetScene(), nullptr);
    Frames(1);

    auto* rb = duck->GetBehaviour<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->FixedRotation());
    // The duck stands at x = 1, so its outer circle of radius 0.6 reaches 1.6 and covers 1.55.
    EXPECT_EQ(World().OverlapPoint({1.55f, 2}, "OutWall")->AttachedRigidbody(), rb);
    EXPECT_EQ(World().OverlapPoint({1, 2}, "Ball"), nullptr);  // switched off in the template
    // The pick circle reaches 1 + 0.1 + 0.9 = 2. Without its offset it would end at 1.9, so a hit
    // at 1.95 proves that the offset was read.
    Collider2D* pick = World().OverlapPoint({1.95f, 2}, "HandTriggerRange");
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->IsTrigger());
    EXPECT_EQ(pick->AttachedRigidbody(), rb);
}

TEST_F(TemplateTest, BadFieldsAreReportedWithTheFileAndField) {
    struct Case {
        const char* fields;
        const char* expectedInMessage;
    };
    const Case cases[] = {
        {R"({"layer": "Water"})", "layer"},
        {R"({"radius": 0})", "radius"},
        {R"({"radius": "big"})", "radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // nlohmann reads a braced list of string-and-value pairs as an object; the additional
        // braces around it make "behaviours" an array with one entry.
        nlohmann::json json = {{"name", "Bad"},
                               {"behaviours", {{{"type", "CircleCollider2D"}, {"fields", nlohmann::json::parse(c.fields)}}}}};
        // Parsing stands outside the try block: these bad values have to be reported by
        // Instantiate, not before.
        auto tmpl = ObjectTemplate::Parse(json, "Bad.json");
        try {
            tmpl->Instantiate(GetScene(), nullptr);
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expectedInMessage), std::string::npos) << e.what();
        }
    }
    nlohmann::json body = {{"name", "Bad"}, {"behaviours", {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Floaty"}}}}}}};
    EXPECT_THROW(ObjectTemplate::Parse(body, "Bad.json")->Instantiate(GetScene(), nullptr), DataError);
    Frames(1);
    // After four failed attempts no half-built object named "Bad" may be left in the scene.
    EXPECT_EQ(FindDescendant(GetScene(), "Bad"), nullptr);
}

TEST(PhysicsWithoutWorld, CollidersLogAndStayOutInsteadOfCrashing) {
    // A plain App without the fixture, since PhysicsTest would add the physics world that has to
    // be absent here.
    App app{App::Options{}};
    Log::StartCapture();
    GameObject* o = app.GetScene().CreateObject("lonely");
    o->AddBehaviour<Rigidbody2D>()->SetVelocity({1, 0});
    auto* c = o->AddBehaviour<CircleCollider2D>();
    app.RunFrame(1.0f / 60.0f);
    auto lines = Log::StopCapture();

    EXPECT_FALSE(c->IsInWorld());
    // The velocity is kept by the behaviour even though there is no Box2D body to carry it.
    EXPECT_FLOAT_EQ(o->GetBehaviour<Rigidbody2D>()->Velocity().x, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("no physics world"), std::string::npos);
}

}  // namespace
}  // namespace fm::test
