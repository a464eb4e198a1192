/*
 * Places bitmaps first-fit: page by page, Allocate takes a shelf with room or opens one above the
 * last, and adds a page when none fits; _pages and _state stay parallel by index.
 */
#include "platform/ui/AtlasPages.h"

#include <algorithm>

namespace platform {

Image2D* AtlasPages::NewPage(int w, int h) {
    auto img = std::make_unique<Image2D>();
    img->width = w;
    img->height = h;
    img->rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    img->version = 1;
    _pages.push_back(std::move(img));
    _state.emplace_back();
    return _pages.back().get();
}

AtlasPages::Slot AtlasPages::Allocate(int w, int h) {
    int pw = w + _padding * 2, ph = h + _padding * 2;
    // Padding counts: with 1024 and 2, sides up to 252 are packed (252 + 4 = 256).
    if (pw > _size / 4 || ph > _size / 4) {
        Image2D* page = NewPage(w, h);
        // A picture exactly _size wide passes the width check below; the full top stops shelves
        // opening on it.
        _state.back().top = _size; // never share an oversized page
        return {page, 0, 0};
    }
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (_pages[i]->width != _size) continue;
        Page& st = _state[i];
        for (Shelf& s : st.shelves) {
            if (ph <= s.height && s.cursor + pw <= _size) {
                Slot slot{_pages[i].get(), s.cursor + _padding, s.y + _padding};
                s.cursor += pw;
                return slot;
            }
        }
        if (st.top + ph <= _size) {
            st.shelves.push_back({st.top, ph, pw});
            Slot slot{_pages[i].get(), _padding, st.top + _padding};
            st.top += ph;
            return slot;
        }
    }
    NewPage(_size, _size);
    // Recurses once, as a padded quarter-page side fits an empty page.
    return Allocate(w, h);
}

} // namespace platform
