// LayerTable: the object layers by name, declared once in content/layers.json as
// {"Default": 0, "UI": 5, "Player": 8, ...}. Scene objects name their layer through it and layer
// masks in content are arrays of these names; physics and game code ask it for numbers by name.
#pragma once

#include "platform/content/ContentError.h"
#include "platform/content/JsonFwd.h"
#include "platform/core/LayerMask.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LayerTable {
public:
    /// Reads the table from parsed JSON; names must be unique, numbers unique and in 0..31.
    /// `file` names the source in errors.
    ContentStatus Load(const Json& doc, const std::string& file);

    /// The layer number of a name; nullopt when the name is not declared.
    std::optional<int> Find(std::string_view name) const;
    /// The declared name of a layer number; empty when the number has none.
    std::string_view NameOf(int layer) const;
    /// The mask of the named layers; naming an undeclared layer is a programmer mistake.
    LayerMask Mask(std::initializer_list<std::string_view> names) const;

private:
    std::vector<std::pair<std::string, int>> _layers;
};

} // namespace platform
