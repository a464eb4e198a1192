// TableFile: reads a data table named relative to the content root, for the converters.
#pragma once

#include "economy/TableError.h"
#include "platform/content/ContentRoot.h"

#include <string>

namespace game {

struct TableFile {
    std::string path; ///< the resolved path, used in messages
    std::string text;

    /// Throws TableError when the file cannot be read.
    static TableFile Read(const std::string& relative) {
        TableFile file{platform::ContentRoot::Resolve(relative), {}};
        std::string problem;
        auto text = platform::ContentRoot::ReadText(relative, &problem);
        if (!text) throw TableError(file.path, -1, -1, "the table cannot be read: " + problem);
        file.text = std::move(*text);
        return file;
    }
};

} // namespace game
