// Rules every class the game registers for content keeps: it is listed by exactly one
// registration list, content names it by its class name, and it can be built from content with
// every registered field read back as written.
#include "game/GameTypes.h"

#include "platform/content/ContentError.h"
#include "platform/content/FieldReader.h"
#include "platform/content/TypeRegistry.h"
#include "support/FieldSamples.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

using platform::TypeRegistry;

/// The game's registration, engine types included.
const TypeRegistry& Registered() {
    static TypeRegistry registry;
    registry.Include(&game::RegisterGameTypes); // runs once per registry
    return registry;
}

/// The class name without its namespaces ("game::Crystal" -> "Crystal").
std::string ClassName(const std::type_index& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

TEST(GameTypes, EveryTypeIsRegisteredByExactlyOneList) {
    platform::TypeRegistry r;
    try {
        r.Include(&game::RegisterGameTypes);
    } catch (const platform::TypeRegistry::Duplicate& e) {
        FAIL() << e.what();
    }
    // Spot checks that the engine's own pieces come with the game's registration.
    for (const char* name : {"AudioSource", "CameraShaker", "HapticClip", "Gate", "Canvas"})
        EXPECT_NE(r.Find(name), nullptr) << name;
}

// Content says "type": "FeedbackActivator" for the class FeedbackActivator: a class registered
// under another class's name would build the wrong component wherever content names either.
TEST(GameTypes, ContentNamesEachClassByItsClassName) {
    for (const TypeRegistry::Entry* e : Registered().Entries())
        EXPECT_EQ(e->name, ClassName(e->type));
}

// Every component and asset class is built from content: a made-up value for each registered
// field, of the field's type and unlike its neighbours', reads back as written. Two content names
// bound to one member, a name registered twice, or a field whose member cannot hold what content
// writes fail here.
TEST(GameTypes, EveryClassIsBuiltFromContentWithEachFieldReadBackAsWritten) {
    for (const TypeRegistry::Entry* e : Registered().Entries()) {
        SCOPED_TRACE(e->name);
        std::set<std::string> names;
        for (const platform::FieldInfo& f : *e->fields)
            EXPECT_TRUE(names.insert(f.name).second) << f.name << " is registered twice";

        std::unique_ptr<platform::Component> component;
        std::unique_ptr<platform::Asset> asset;
        void* self = nullptr;
        if (e->category == TypeRegistry::Category::Component) {
            component = e->createComponent();
            self = e->componentSelf(component.get());
        } else {
            asset = e->createAsset();
            self = e->assetSelf(asset.get());
        }
        int seed = 1;
        const platform::Json fields = support::SampleFields(*e->fields, self, seed);
        platform::FieldReadContext ctx;
        ctx.file = "fields of " + e->name;
        try {
            platform::FieldReader::ReadFields(fields, *e->fields, self, ctx, e->name, "");
        } catch (const platform::detail::ContentFailure& failure) {
            ADD_FAILURE() << failure.what();
            continue;
        }
        EXPECT_EQ(support::FieldsMismatch(fields, *e->fields, self, nullptr), "") << fields.dump();
    }
}

} // namespace
