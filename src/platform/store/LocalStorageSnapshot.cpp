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

// Marks the storage as this tab's: returns a malloc'd copy of the mark, null when local
// storage cannot be used.
EM_JS(char*, lodestar_storage_claim, (const char* ownerKey), {
    try {
        var mark = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2);
        window.localStorage.setItem(UTF8ToString(ownerKey), mark);
        var size = lengthBytesUTF8(mark) + 1;
        var copy = _malloc(size);
        stringToUTF8(mark, copy, size);
        return copy;
    } catch (e) {
        return 0;
    }
});

// 1 while the owner item holds `mark`; a storage that cannot be read is not taken by anyone.
EM_JS(int, lodestar_storage_owned, (const char* ownerKey, const char* mark), {
    try {
        return window.localStorage.getItem(UTF8ToString(ownerKey)) === UTF8ToString(mark) ? 1 : 0;
    } catch (e) {
        return 1;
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
    if (char* mark = lodestar_storage_claim(OwnerKey().c_str())) {
        _owner = mark;
        std::free(mark);
    }
    return copy;
}

bool LocalStorageSnapshot::Write(const std::string& text) {
    if (!WriteProblem().empty()) return false;
    return lodestar_storage_write(_key.c_str(), text.c_str()) != 0;
}

std::string LocalStorageSnapshot::WriteProblem() const {
    if (!_owner.empty() && !lodestar_storage_owned(OwnerKey().c_str(), _owner.c_str()))
        return "the game was opened in another tab, which keeps the progress now";
    return {};
}

std::string LocalStorageSnapshot::KeepAside(const std::string& text) {
    std::string aside =
        _key + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    return lodestar_storage_write(aside.c_str(), text.c_str()) ? aside : std::string();
}

} // namespace platform

#endif // __EMSCRIPTEN__
