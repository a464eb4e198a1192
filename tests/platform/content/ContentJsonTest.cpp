// Content files are read by a quick path that must build the very tree the general parser builds
// (value types included: an unsigned 1, a signed -1 and a 1.0 differ), and leave to it every
// text it does not take, so that errors keep their wording.
#include "platform/content/ContentJson.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using platform::Json;
namespace detail = platform::detail;

/// Equal values of equal types, keys in the same order.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& at = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key())
                return ::testing::AssertionFailure()
                       << at << ": key " << i.key() << " vs " << j.key();
            if (auto r = Same(i.value(), j.value(), at + "." + i.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = Same(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.dump() != b.dump())
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

Json General(const std::string& text) {
    return Json::parse(text, nullptr, true, true);
}

TEST(ContentJson, QuickPathBuildsWhatTheGeneralParserBuilds) {
    const char* texts[] = {
        R"({"a": 1, "b": -1, "c": 1.0, "d": -0, "e": 0, "f": 1e2, "g": -2.5E-3, "h": 0.1})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808,
            -9223372036854775809, 4.9e-324, 1.7976931348623157e308])",
        R"({"b": 1, "a": 2, "b": 3})", // a repeated key keeps its place and takes the last value
        R"({"s": "plain", "e": "q\" b\\ s\/ \b\f\n\r\t", "u": "Größe — ✓ 𝄞", "": ""})",
        "// leading comment\n{ /* inside */ \"a\" : [ ] , \"b\":{}// end\r}\n/* trailing */",
        "\xEF\xBB\xBF[true, false, null]",
        " \t\r\n 42 \n",
        R"("top-level string")",
        R"([[[[[[[[[[[]]]]]]]]]]])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Json quick;
        ASSERT_TRUE(detail::ReadWellFormed(text, quick));
        EXPECT_TRUE(Same(quick, General(text)));
    }
}

TEST(ContentJson, TextsTheQuickPathLeavesKeepTheGeneralParsersResultAndWording) {
    const std::string texts[] = {
        R"({"u": "\u00e9\ud834\udd1e"})", // \u escapes are left to the general parser
        R"({"a": 1,})",
        "[1, 2",
        "[01]",
        "[0x10]",
        "[1e400]",
        "[1.]",
        "[-]",
        "\"a\tb\"",
        "\"\xC3\x28\"",
        "\"\xED\xA0\x80\"", // an encoded surrogate
        "[1] /* open",
        "[1] / 2",
        "[truex]",
        "{\"a\" 1}",
        "[1] [2]",
        "",
        "\xEF\xBB[]",
        std::string("// a\0b\n[1]", 10), // a NUL ends a comment for the general parser
        std::string("/* a\0 */ [1]", 13),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Json quick;
        EXPECT_FALSE(detail::ReadWellFormed(text, quick));
        std::string expected;
        try {
            const Json general = General(text);
            EXPECT_TRUE(Same(detail::ParseContent(text, "f.json"), general));
            continue;
        } catch (const Json::exception& e) {
            const std::string what = e.what();
            expected = "f.json: invalid JSON: " + what.substr(what.find("] ") + 2);
        }
        try {
            (void)detail::ParseContent(text, "f.json");
            ADD_FAILURE() << "accepted";
        } catch (const detail::ContentFailure& f) {
            EXPECT_EQ(f.Error().Message(), expected);
        }
    }
    // Nesting past the limit is left to the general parser, and refused after it.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    Json quick;
    EXPECT_FALSE(detail::ReadWellFormed(deep, quick));
    EXPECT_TRUE(detail::ReadWellFormed(deep.substr(1, 128), quick));
    try {
        (void)detail::ParseContent(deep, "f.json");
        ADD_FAILURE() << "accepted";
    } catch (const detail::ContentFailure& f) {
        EXPECT_EQ(f.Error().Message(), "f.json: arrays and objects nest deeper than 64 levels");
    }
}

TEST(ContentJson, EveryShippedFileReadsAsTheGeneralParserReadsIt) {
    size_t files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::ContentRoot::Path())) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json quick;
        ASSERT_TRUE(detail::ReadWellFormed(text.str(), quick));
        EXPECT_TRUE(Same(quick, General(text.str())));
        ++files;
    }
    EXPECT_GT(files, 0u);
}

} // namespace
