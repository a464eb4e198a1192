// ContentCheck: checks a whole content folder without playing it (lodestar --check-content, and
// every start with --content DIR before its first frame). It loads every data asset and template,
// builds every listed scene the way a scene load does but without activating it (so whatever a
// scene load checks is checked), reads every sound recipe and every data table through its
// converter, and applies the rules a designer can break across files (a level configuration
// naming a scene that is not listed). Errors are gathered, not stopped at: each is one line,
// "file: path to the field: cause", and a folder with any error must not be played.
#pragma once

#include <string>
#include <vector>

namespace game {

class ContentCheck {
public:
    /// Checks the content folder `root`; the game's types must be registered. Returns one line
    /// per error, empty when the folder is sound. The content root is `root` while it runs and
    /// is put back afterwards.
    static std::vector<std::string> Run(const std::string& root);
    /// Runs the check, prints each error to stderr and a summary line (none for a sound folder
    /// when `quietWhenSound`); returns the exit code (0 sound, 2 errors).
    static int Report(const std::string& root, bool quietWhenSound = false);
};

} // namespace game
