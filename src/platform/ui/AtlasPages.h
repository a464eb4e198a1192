// AtlasPages: shelf-packs small bitmaps (glyphs, generated sprites) into RGBA8 pages of fixed
// size, adding a page when one is full. A bitmap wider or taller than a quarter of a page (a map
// picture) gets a page of its own size instead: a fresh full page for it would mostly stay
// empty (4 MiB for a 1024 page). Pages keep stable addresses for the draw list.
#pragma once

#include "platform/render/DrawList2D.h"

#include <memory>
#include <vector>

namespace platform {

class AtlasPages {
public:
    struct Slot {
        Image2D* page = nullptr;
        int x = 0, y = 0; ///< texel position of the bottom-left corner in the page
    };

    explicit AtlasPages(int pageSize = 1024, int padding = 2) : _size(pageSize), _padding(padding) {}

    /// Reserves w x h texels; a request wider or taller than a quarter of a page gets a page of
    /// its own size.
    Slot Allocate(int w, int h);
    const std::vector<std::unique_ptr<Image2D>>& Pages() const { return _pages; }

private:
    struct Shelf {
        int y, height, cursor;
    };
    struct Page {
        std::vector<Shelf> shelves;
        int top = 0;
    };
    Image2D* NewPage(int w, int h);

    int _size;
    int _padding;
    std::vector<std::unique_ptr<Image2D>> _pages;
    std::vector<Page> _state;
};

} // namespace platform
