/*
 * Puts a thin layer between SQLite and the system's file access. Opening a file builds a File in
 * the memory SQLite supplies, with the system's own handle right behind it, and a method table
 * that passes calls on to that handle. A write that makes a file longer is first weighed against
 * the bytes now in the folder. The settings live in the FaultyDisk object: a new quota acts on
 * files already open, read-only mode on later opens. Open files point back to the object, so close
 * their connections before it goes.
 */
#pragma once
// A disk that fills up or turns read-only on demand, under SQLite: a VFS
// that wraps the system's own and is the default while it is installed. A
// write that would take the watched folder past its quota fails as a full
// disk does (SQLITE_FULL); in read-only mode files open for reading only
// and no new file is made, as on a read-only medium. Test-only.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace pd::testing_store {

class FaultyDisk {
public:
    // Installs itself as SQLite's default VFS for its lifetime.
    explicit FaultyDisk(std::string folder) : folder_(std::move(folder)) {
        real_ = sqlite3_vfs_find(nullptr);
        // Starts from a copy, so what is not replaced below, such as deleting files or completing
        // paths, stays the system's.
        vfs_ = *real_;
        vfs_.zName = "faulty-disk";
        // SQLite allocates this many bytes per file handle. It has to hold both the File and the
        // system's handle, which open() places directly after it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_, and pAppData holds this object's address; a copy would
    // break both links.
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Bytes the folder may hold; negative: no limit.
    void setQuota(std::int64_t bytes) { quota_ = bytes; }
    // Growth is refused from here on, but rewriting bytes a file already has still works, and
    // deleting or shortening a file in the folder makes room again.
    void fillUp() { quota_ = used(); }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    std::int64_t used() const {
        std::int64_t total = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
            if (entry.is_regular_file(ec)) total += static_cast<std::int64_t>(entry.file_size(ec));
        return total;
    }
    int refusedWrites() const { return refused_; }

private:
    // What SQLite takes for its file handle. base must stay the first member, because the
    // callbacks cast the sqlite3_file pointer straight back to File.
    struct File {
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_file* real;
        sqlite3_io_methods methods;
    };

    static sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
        auto* shim = reinterpret_cast<File*>(file);
        shim->disk = disk;
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        // SQLite closes a file whose pMethods is set even if opening it failed, so this stays null
        // until the table is complete.
        shim->base.pMethods = nullptr;
        if (disk->readOnly_) {
            std::error_code ec;
            if (name && !std::filesystem::exists(name, ec)) return SQLITE_CANTOPEN;
            // Read-only replaces read-write, and create goes with it, as it is valid only beside
            // read-write: 2 | 4 becomes 1. The bits for the file's type are kept.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int code = disk->real_->xOpen(disk->real_, name, shim->real, flags, outFlags);
        if (code != SQLITE_OK || !shim->real->pMethods) return code;
        shim->methods = *shim->real->pMethods;
        shim->methods.xClose = [](sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); };
        shim->methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
        };
        shim->methods.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            FaultyDisk* d = reinterpret_cast<File*>(f)->disk;
            sqlite3_int64 size = 0;
            realOf(f)->pMethods->xFileSize(realOf(f), &size);
            // In a file of 8192 bytes, 4096 bytes at offset 4096 grow nothing, at 8192 they grow
            // it by 4096, and at 16384 by 12288, the gap included.
            const std::int64_t growth = offset + amount > size ? offset + amount - size : 0;
            if (d->quota_ >= 0 && growth > 0 && d->used() + growth > d->quota_) {
                ++d->refused_;
                return SQLITE_FULL;
            }
            return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
        };
        shim->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return realOf(f)->pMethods->xTruncate(realOf(f), size);
        };
        shim->methods.xSync = [](sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); };
        shim->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return realOf(f)->pMethods->xFileSize(realOf(f), size);
        };
        shim->methods.xLock = [](sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); };
        shim->methods.xUnlock = [](sqlite3_file* f, int level) {
            return realOf(f)->pMethods->xUnlock(realOf(f), level);
        };
        shim->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
        };
        shim->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
        };
        shim->methods.xSectorSize = [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
        shim->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
        };
        // WAL mode needs these shared-memory calls, and a method table has them only from version
        // 2 on.
        if (shim->methods.iVersion >= 2) {
            shim->methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
            };
            shim->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
            };
            shim->methods.xShmBarrier = [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
            shim->methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
            };
        }
        // Memory-mapped reads and writes would go around the quota.
        if (shim->methods.iVersion >= 3) shim->methods.iVersion = 2;
        shim->base.pMethods = &shim->methods;
        return SQLITE_OK;
    }

    std::string folder_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::int64_t quota_ = -1;
    bool readOnly_ = false;
    int refused_ = 0;
};

}  // namespace pd::testing_store
