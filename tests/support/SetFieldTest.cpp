/*
 * Checks that SetField writes a value of the field's own type, and that a wrong type or an unknown
 * name reports exactly one failure and changes nothing. A small component registers three fields
 * for it to work on. Since the failures are what is wanted here, FailureOf catches them and
 * returns their text for comparison, so they do not fail the run.
 */
#include "support/SetField.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace setfieldtest {

// It sits in a named namespace because the expected messages contain its full type name,
// setfieldtest::Gauge. In an unnamed namespace that text would be different.
class Gauge : public platform::Component {
public:
    // The starting values 1 and 0 are what the failure test looks for at its end, so changing them
    // means changing that test.
    float _radius = 1;
    int _count = 0;
    platform::ObjectRef<platform::Text> _label;
    static void Bind(platform::FieldBuilder<Gauge>& b) {
        b.Field("_radius", &Gauge::_radius)
            .Field("_count", &Gauge::_count)
            .Field("_label", &Gauge::_label);
    }
};

} // namespace setfieldtest

namespace {

using setfieldtest::Gauge;

TEST(SetField, WritesAValueOfTheFieldsOwnType) {
    platform::Engine engine;
    auto& o = engine.CreateObject("Gauge");
    auto& g = o.AddComponent<Gauge>();
    auto& text = o.AddComponent<platform::Text>();
    support::SetField(g, "_radius", 2.5f);
    support::SetField(g, "_count", 3);
    // A plain component pointer is enough: SetField turns a Text* into the ObjectRef<Text> that
    // the field holds.
    support::SetField(g, "_label", &text);
    EXPECT_EQ(g._radius, 2.5f);
    EXPECT_EQ(g._count, 3);
    EXPECT_EQ(g._label.Get(), &text);
}

/// The message of the one failure `write` reports; a note when it reports none or several.
std::string FailureOf(const std::function<void()>& write) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Failures are caught only while the reporter lives. Once the block ends, expectations
        // count for the running test again.
        write();
    }
    // A write that wrongly succeeds gives "0 failures", which matches no expected message and so
    // shows up in the comparison.
    if (results.size() != 1) return std::to_string(results.size()) + " failures";
    std::string message = results.GetTestPartResult(0).message();
    const std::string lead = "Failed\n"; // what ADD_FAILURE puts before the streamed text
    return message.starts_with(lead) ? message.substr(lead.size()) : message;
}

TEST(SetField, FailsOnAValueOfAnotherTypeAndLeavesTheFieldAlone) {
    platform::Engine engine;
    auto& o = engine.CreateObject("Gauge");
    auto& g = o.AddComponent<Gauge>();
    auto& image = o.AddComponent<platform::Image>();
    // No conversion is allowed, not even int 2 into a float or double 2.0 into an int. Text and
    // Image references share the description "component reference", so only the full type name in
    // the message tells them apart.
    const struct {
        std::function<void()> write;
        const char* message;
    } cases[] = {
        {[&] { support::SetField(g, "_radius", 2); },
         "SetField: setfieldtest::Gauge._radius is of type float, the value given is of type int "
         "(int)"},
        {[&] { support::SetField(g, "_count", 2.0); },
         "SetField: setfieldtest::Gauge._count is of type int, the value given is of type double "
         "(double)"},
        {[&] { support::SetField(g, "_label", &image); },
         "SetField: setfieldtest::Gauge._label is of type component reference, the value given is "
         "of type "
         "platform::ObjectRef<platform::Image> (component reference)"},
        {[&] { support::SetField(g, "_size", 1.0f); },
         "SetField: setfieldtest::Gauge has no field '_size'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf(c.write), c.message);
    // Checked after all four attempts, so one stray write by any of them would show here.
    EXPECT_EQ(g._radius, 1.0f);
    EXPECT_EQ(g._count, 0);
    EXPECT_EQ(g._label.Get(), nullptr);
}

} // namespace
