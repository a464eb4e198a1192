/*
 * Checks that TypeRegistry runs a registration function once and accepts each name and each class
 * once. The tests use local registries, so nothing they register reaches the shared one.
 */
#include "ContentFixtures.h"

#include "platform/content/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace contenttest;

namespace {

// A global because registration functions are plain function pointers and cannot capture a local
// counter.
int markerListRuns = 0;

void RegisterMarkerList(TypeRegistry& r) {
    ++markerListRuns;
    r.Component<Marker>("Marker");
    r.Asset<Kind>("Kind");
}

TEST(TypeRegistry, IncludesARegistrationFunctionOnce) {
    TypeRegistry r;
    markerListRuns = 0;
    r.Include(&RegisterMarkerList);
    // A second run would throw Duplicate for Marker, so Include has to recognise the function by
    // its address.
    r.Include(&RegisterMarkerList);
    EXPECT_EQ(markerListRuns, 1);
    ASSERT_NE(r.Find("Marker"), nullptr);
    EXPECT_EQ(r.Find("Marker")->category, TypeRegistry::Category::Component);
    EXPECT_EQ(r.Find(std::type_index(typeid(Kind)))->name, "Kind");
}

TEST(TypeRegistry, ASecondRegistrationOfANameOrClassIsAnError) {
    const struct {
        const char* what;
        void (*second)(TypeRegistry&);
        const char* message;
    } cases[] = {
        {"the same class again", [](TypeRegistry& r) { r.Component<Marker>("Marker"); },
         "content type 'Marker' is registered twice"},
        {"another class under the name", [](TypeRegistry& r) { r.Component<Probe>("Marker"); },
         "content type 'Marker' is registered twice"},
        {"an asset under a component's name", [](TypeRegistry& r) { r.Asset<OtherKind>("Marker"); },
         "content type 'Marker' is registered twice"},
        {"the class under another name", [](TypeRegistry& r) { r.Component<Marker>("Tag"); },
         "content type 'Tag' is the class already registered as 'Marker'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypeRegistry r;
        r.Include(&RegisterMarkerList);
        try {
            // The lambda is a different function from RegisterMarkerList, so Include does run it
            // and the clash comes from the registration inside.
            r.Include(c.second);
            ADD_FAILURE() << "no error";
        } catch (const TypeRegistry::Duplicate& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused registration leaves no trace: the new name stays unknown and Marker still maps
        // to its first class.
        EXPECT_EQ(r.Find("Tag"), nullptr);
        EXPECT_EQ(r.Find("Marker")->type, std::type_index(typeid(Marker)));
    }
}

} // namespace
