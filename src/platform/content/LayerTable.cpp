/*
 * Turns layer names into name and number pairs and answers lookups by scanning them in order. Load
 * fills a local list and moves it into the table only once every entry has passed, so a failed
 * load leaves the earlier table as it was.
 */
#include "platform/content/LayerTable.h"

#include "platform/content/ContentJson.h"
#include "platform/core/Log.h"

namespace platform {

ContentStatus LayerTable::Load(const Json& doc, const std::string& file) {
    std::vector<std::pair<std::string, int>> layers;
    try {
        if (!doc.is_object())
            detail::Fail(file, "",
                         "expected an object of layer names, got " + detail::Describe(doc));
        // Indexed by layer number: with {"A": 3, "B": 3}, B finds used[3] set and fails.
        bool used[32] = {};
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const Json& v = it.value();
            if (it.key().empty()) detail::Fail(file, "", "empty layer name");
            // The range is tested as int64_t before narrowing, so 4294967296 is refused instead of
            // wrapping to 0.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                detail::Fail(file, it.key(), "expected a layer number 0..31");
            int n = v.get<int>();
            if (used[n])
                detail::Fail(file, it.key(), "layer " + std::to_string(n) + " is declared twice");
            used[n] = true;
            layers.emplace_back(it.key(), n);
        }
    } catch (const detail::ContentFailure& f) {
        return f.Error();
    }
    _layers = std::move(layers);
    return ContentStatus::Ok();
}

std::optional<int> LayerTable::Find(std::string_view name) const {
    for (auto& [n, v] : _layers)
        if (n == name) return v;
    return std::nullopt;
}

std::string_view LayerTable::NameOf(int layer) const {
    for (auto& [n, v] : _layers)
        if (v == layer) return n;
    return {};
}

LayerMask LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = LayerMask::None();
    for (auto name : names) {
        auto layer = Find(name);
        LS_ASSERT(layer.has_value() && "undeclared layer name");
        // Layers 0 and 5 give 1 | 32 = 33.
        mask.bits |= 1u << *layer;
    }
    return mask;
}

} // namespace platform
