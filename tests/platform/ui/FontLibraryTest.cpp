// A font folder with a broken regular face: the library must not hand stb an empty, foreign or
// cut file (stb reads wherever the file's table directory points), and text falls back to the
// face that did load.
#include "platform/ui/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Head(const fs::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

TEST(FontLibrary, AnEmptyForeignOrCutFontFileIsNotLoadedAndTheOtherFaceStandsIn) {
    const fs::path real = fs::path(LODESTAR_FONT_DIR) / "DejaVuSans.ttf";
    for (const std::string& regular :
         {std::string(), std::string("not a font at all"), Head(real, 4096)}) {
        const fs::path dir = fs::temp_directory_path() / "lodestar-font-test";
        fs::create_directories(dir);
        std::ofstream(dir / "DejaVuSans.ttf", std::ios::binary | std::ios::trunc) << regular;
        fs::copy_file(fs::path(LODESTAR_FONT_DIR) / "DejaVuSans-Bold.ttf",
                      dir / "DejaVuSans-Bold.ttf", fs::copy_options::overwrite_existing);
        platform::FontLibrary fonts(dir.string());
        SCOPED_TRACE(regular.size());
        EXPECT_FALSE(fonts.IsLoaded(false));
        EXPECT_TRUE(fonts.IsLoaded(true));
        EXPECT_GT(fonts.Metrics(false, 20).ascent, 0); // measured with the bold face
        fs::remove_all(dir);
    }
}

} // namespace
