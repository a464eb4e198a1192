#ifdef __EMSCRIPTEN__

#include "platform/store/LocalStorageSnapshot.h"

#include <cstdlib>
#include <ctime>
#include <emscripten/emscripten.h>

namespace {

// clang-format off
// Returns a malloc'd copy of the item (the caller frees it), "" for none, null when local
// storage cannot be used at all.
EM_JS(char*, lodestar_storage_read, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) text = "";
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, lodestar_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0; // over the quota, or storage turned off meanwhile
    }
});
// clang-format on

} // namespace

namespace platform {

std::optional<std::string> LocalStorageSnapshot::Read() {
    char* text = lodestar_storage_read(_key.c_str());
    if (!text) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

bool LocalStorageSnapshot::Write(const std::string& text) {
    return lodestar_storage_write(_key.c_str(), text.c_str()) != 0;
}

std::string LocalStorageSnapshot::KeepAside(const std::string& text) {
    std::string aside =
        _key + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    return lodestar_storage_write(aside.c_str(), text.c_str()) ? aside : std::string();
}

} // namespace platform

#endif // __EMSCRIPTEN__
