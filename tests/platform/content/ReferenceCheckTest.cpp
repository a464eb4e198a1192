// The scene load's check of required references: a component that declares a reference it
// cannot work without refuses the scene when the content leaves it empty.
#include "platform/content/ReferenceCheck.h"
#include "ContentFixtures.h"

#include <gtest/gtest.h>
#include <string>

using namespace contenttest;

namespace {

/// Opens a door it must be given; the chime is optional.
class Doorman : public Component {
public:
    static void Bind(FieldBuilder<Doorman>& b) {
        b.Field("_door", &Doorman::_door).Required().Field("_chime", &Doorman::_chime);
    }
    ObjectRef<SceneObject> _door;
    ObjectRef<SceneObject> _chime;
};

void RegisterDoormanTypes(TypeRegistry& r) {
    r.Component<Doorman>("Doorman");
}

class ReferenceCheckTest : public support::SceneTest {
protected:
    void SetUp() override {
        Include(&RegisterTestTypes);
        Include(&RegisterDoormanTypes);
        SceneTest::SetUp();
        WriteScene("start", "");
        LoadContent();
    }
};

TEST_F(ReferenceCheckTest, ASceneThatLeavesARequiredReferenceEmptyIsRefused) {
    const struct {
        const char* name;
        const char* objects;
        const char* error; // "" when the scene loads
    } cases[] = {
        {"set",
         R"({"name": "Hall", "components": [{"type": "Doorman", "fields": {"_door": {"ref": "Door"}}}]},
                   {"name": "Door"})",
         ""},
        {"left out",
         R"({"name": "Hall", "children": [{"name": "Desk", "components": [{"type": "Doorman"}]}]})",
         "content/scenes/main.json: Hall/Desk#Doorman._door: is required and not set"},
        {"on an inactive object",
         R"({"name": "Hall", "active": false, "components": [{"type": "Doorman", "fields": {"_chime": {"ref": "Hall"}}}]})",
         "content/scenes/main.json: Hall#Doorman._door: is required and not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scenes.LoadSceneNow("start"));
        const ContentStatus s = LoadScene("main", c.objects);
        if (!*c.error) {
            EXPECT_TRUE(s) << s.Error().Message();
            continue;
        }
        ASSERT_FALSE(s);
        EXPECT_EQ(s.Error().Message(), c.error);
        EXPECT_EQ(engine.FindObject("Hall", true), nullptr);
        EXPECT_EQ(scenes.ActiveSceneName(), "start");
    }
}

} // namespace
