// Test helpers: a fresh temporary folder removed at the end of the test, and a capture of the
// log lines written while it lives (through the log file, stderr kept quiet).
#pragma once

#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lodestar-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) _path = made;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class LogCapture {
public:
    explicit LogCapture(const ScratchFolder& folder) : _file(folder.File("capture.log")) {
        platform::Log::SetQuiet(true);
        platform::Log::SetFile(_file);
    }
    ~LogCapture() {
        platform::Log::SetFile("");
        platform::Log::SetQuiet(false);
    }
    std::string Text() const { return ReadFile(_file); }

private:
    std::string _file;
};

} // namespace testing_support
