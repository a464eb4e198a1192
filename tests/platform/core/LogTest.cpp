/*
 * Checks log rotation by size: a file already full is moved aside on opening, then 200 lines force
 * further rotation, leaving the current file and one older one.
 */
#include "platform/core/Log.h"

#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace platform;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

TEST(Log, FileIsRotatedAtItsLimitKeepingOneOlderFile) {
    ScratchFolder scratch;
    const std::string path = scratch.File("lodestar.log");
    constexpr size_t limit = 1000;
    WriteFile(path, std::string(limit, 'x')); // a full file of an earlier run
    // These settings are static, so they outlast the test unless put back below.
    Log::SetQuiet(true);
    Log::SetMaxFileBytes(limit);
    Log::SetFile(path);
    EXPECT_EQ(ReadFile(path + ".1"), std::string(limit, 'x')) << "rotated when opened";
    for (int i = 0; i < 200; ++i)
        Log::Info("pace", "line {}", i);
    Log::SetFile("");
    Log::SetMaxFileBytes(Log::DefaultMaxFileBytes);
    Log::SetQuiet(false);

    const std::string current = ReadFile(path), older = ReadFile(path + ".1");
    EXPECT_LT(current.size(), limit);
    // The margin of 40 bytes leaves room for a last line that crosses the limit.
    EXPECT_LT(older.size(), limit + 40);
    EXPECT_NE(current.find("[pace] info: line 199\n"), std::string::npos);
    EXPECT_EQ(older.find('x'), std::string::npos) << "the oldest file is dropped";
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

} // namespace
