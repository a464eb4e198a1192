// Atlas pages: small bitmaps share full pages; a large one (a map picture) gets a page of its own
// size instead of a mostly empty full page.
#include "platform/ui/AtlasPages.h"

#include <gtest/gtest.h>

using platform::AtlasPages;

namespace {

TEST(AtlasPages, SmallBitmapsShareAPageAndLargeOnesGetTheirOwnSize) {
    const struct {
        int w, h;
        int pageW, pageH; // the page the bitmap lands on
    } cases[] = {
        {96, 48, 1024, 1024},   // a sprite: the shared page
        {250, 250, 1024, 1024}, // with its padding still within a quarter of the page
        {384, 288, 384, 288},   // a map picture
        {20, 300, 20, 300},     // tall and thin
        {1500, 40, 1500, 40},   // larger than a page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        AtlasPages atlas(1024, 2);
        const AtlasPages::Slot slot = atlas.Allocate(c.w, c.h);
        ASSERT_NE(slot.page, nullptr);
        EXPECT_EQ(slot.page->width, c.pageW);
        EXPECT_EQ(slot.page->height, c.pageH);
        EXPECT_EQ(slot.page->rgba.size(), static_cast<size_t>(c.pageW) * c.pageH * 4);
    }
}

TEST(AtlasPages, OwnSizePagesAreNeverSharedAndSmallOnesStillPack) {
    AtlasPages atlas(1024, 2);
    const AtlasPages::Slot picture = atlas.Allocate(384, 288);
    const AtlasPages::Slot a = atlas.Allocate(32, 32);
    const AtlasPages::Slot b = atlas.Allocate(32, 32);
    EXPECT_NE(a.page, picture.page);
    EXPECT_EQ(a.page, b.page);
    EXPECT_NE(a.x, b.x);
    EXPECT_EQ(atlas.Pages().size(), 2u);
}

} // namespace
