// FaultyVfs: an SQLite VFS over the default one that fails what a full disk or a broken device
// fails, for the store tests. While `full` is set every write, truncation, sync and growth of the
// shared-memory index fails with SQLITE_FULL / SQLITE_IOERR_*; while `failOpen` is set opening any
// file fails with SQLITE_IOERR; `syncs` counts the syncs passed on. Reads always reach the real
// file, so a healthy store stays readable.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <new>

namespace testing_support {

class FaultyVfs {
public:
    static constexpr const char* Name = "lodestar-faulty";

    static FaultyVfs& Get() {
        static FaultyVfs vfs;
        return vfs;
    }

    bool full = false;
    bool failOpen = false;
    int syncs = 0; ///< syncs that reached the real file

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real; // follows this struct in the same allocation
    };

    FaultyVfs() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = Name;
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        _vfs.pNext = nullptr;
        sqlite3_vfs_register(&_vfs, 0);
        std::memset(&_io, 0, sizeof _io);
    }

    static FaultyVfs& Self(sqlite3_vfs* v) { return *static_cast<FaultyVfs*>(v->pAppData); }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        FaultyVfs& self = Self(v);
        auto* file = reinterpret_cast<File*>(f);
        file->base.pMethods = nullptr;
        if (self.failOpen) return SQLITE_IOERR;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = self._real->xOpen(self._real, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK || !file->real->pMethods) return rc;
        // The methods table copies the real file's and replaces the writing ones.
        self._io = *file->real->pMethods;
        self._io.xClose = [](sqlite3_file* f) {
            sqlite3_file* real = Real(f);
            return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
        };
        self._io.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), b, n, at);
        };
        self._io.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            if (Get().full) return SQLITE_FULL;
            return Real(f)->pMethods->xWrite(Real(f), b, n, at);
        };
        self._io.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (Get().full) return SQLITE_IOERR_TRUNCATE;
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        self._io.xSync = [](sqlite3_file* f, int flags) {
            if (Get().full) return SQLITE_IOERR_FSYNC;
            ++Get().syncs;
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        self._io.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        self._io.xLock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xLock(Real(f), l);
        };
        self._io.xUnlock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xUnlock(Real(f), l);
        };
        self._io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        self._io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        self._io.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        self._io.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        self._io.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                              void volatile** out) {
            // A full disk cannot give the index the pages it needs.
            if (Get().full && extend) return SQLITE_IOERR_SHMSIZE;
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
        };
        self._io.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        self._io.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        self._io.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        self._io.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), at, n, out);
        };
        self._io.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), at, p);
        };
        file->base.pMethods = &self._io;
        return SQLITE_OK;
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    sqlite3_io_methods _io{};
};

} // namespace testing_support
