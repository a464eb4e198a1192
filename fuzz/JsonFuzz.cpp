// Fuzz target: any text through both content JSON readers. Where the quick reader takes a text,
// the general parser must take it too and build the same tree: the same types (unsigned, signed
// and floating numbers apart), the same values bit for bit, the same keys in the same order, and
// nesting within the limit. A difference, a crash or a sanitizer report is a finding.
#include "platform/content/ContentJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using platform::Json;

[[noreturn]] void Finding(const std::string& text, const char* why) {
    std::fprintf(stderr, "\"%.200s\": %s\n", text.c_str(), why);
    std::abort();
}

bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size()) return false;
        auto j = b.begin();
        for (auto i = a.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !Same(i.value(), j.value())) return false;
        return true;
    }
    case Json::value_t::array: {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    case Json::value_t::number_float: {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json quick;
    if (!platform::detail::ReadWellFormed(text, quick)) return 0;
    Json general;
    try {
        general = Json::parse(text, nullptr, true, true);
    } catch (const Json::exception&) {
        Finding(text, "the quick reader took a text the general parser refuses");
    }
    if (platform::detail::NestingDepth(general) > platform::detail::MaxNesting)
        Finding(text, "the quick reader took a text nested past the limit");
    if (!Same(quick, general)) Finding(text, "the two readers built different trees");
    return 0;
}
