/*
 * Wraps SQLite's default VFS and passes calls on to it, except that writes, truncations and syncs
 * return errors while a process-wide flag is set. FailingVfs::name() has to run before a database
 * is opened through the shim, because it finds the default VFS and registers the wrapper. SQLite
 * then opens files through shimOpen, which places the real handle behind the shim's own and
 * installs kMethods. From there each file call finds the real handle by its position in that
 * allocation. Reads, locks, deletions and shared memory keep working during a failure.
 */
#include "FailingVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace storage_test {

namespace {

// Atomic, so that a test can flip it while another thread is inside SQLite.
std::atomic<bool> gFailing{false};
// Null until registerVfs runs. The VFS-level functions below use it without a check.
sqlite3_vfs* gReal = nullptr;
// SQLite keeps a pointer to this structure after registration, so it needs static storage.
sqlite3_vfs gVfs;

// Our file handle, followed in the same allocation by the real VFS's handle.
struct ShimFile {
    // Has to stay the first member: SQLite only knows the handle as a sqlite3_file, and real()
    // casts that pointer back to a ShimFile.
    sqlite3_file base;
    // Points at the first byte after this struct. The space there exists only because registerVfs
    // adds the real handle's size to szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real(); }
const sqlite3_io_methods* methods(sqlite3_file* f) { return real(f)->pMethods; }

int shimClose(sqlite3_file* f) { return methods(f)->xClose(real(f)); }
int shimRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return methods(f)->xRead(real(f), out, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Fails before the real file is touched, so a refused write leaves no partial data behind.
    if (gFailing) return SQLITE_FULL;
    return methods(f)->xWrite(real(f), data, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (gFailing) return SQLITE_IOERR_TRUNCATE;
    return methods(f)->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    if (gFailing) return SQLITE_IOERR_FSYNC;
    return methods(f)->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return methods(f)->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int level) { return methods(f)->xLock(real(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return methods(f)->xUnlock(real(f), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) { return methods(f)->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return methods(f)->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return methods(f)->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return methods(f)->xDeviceCharacteristics(real(f)); }
// The shared-memory calls serve WAL mode and ignore the failing flag. They are forwarded without
// looking at the real method table's version, so the default VFS has to provide them.
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return methods(f)->xShmMap(real(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return methods(f)->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { methods(f)->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return methods(f)->xShmUnmap(real(f), deleteFlag); }

// Version 2: no memory-mapped reads, so every write goes through xWrite.
const sqlite3_io_methods kMethods = {
    2,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    nullptr,
    nullptr,
};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    const int rc = gReal->xOpen(gReal, name, shim->real(), flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set. Copying the null or
    // non-null state of the real handle means the shim forwards a close only when there is
    // something to close.
    file->pMethods = shim->real()->pMethods ? &kMethods : nullptr;
    return rc;
}
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) { return gReal->xDelete(gReal, name, syncDir); }
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int shimFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}
int shimRandomness(sqlite3_vfs*, int size, char* out) { return gReal->xRandomness(gReal, size, out); }
int shimSleep(sqlite3_vfs*, int micros) { return gReal->xSleep(gReal, micros); }
int shimCurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int shimGetLastError(sqlite3_vfs*, int size, char* out) { return gReal->xGetLastError(gReal, size, out); }
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

void registerVfs() {
    // Null asks for the default VFS. The shim must never become that default before this line, or
    // it would forward to itself.
    gReal = sqlite3_vfs_find(nullptr);
    gVfs = sqlite3_vfs{};
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes for each file. If the shim's part takes 8 bytes and the
    // real handle 120, it has to ask for 128, or the real VFS would write past the end.
    gVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
    gVfs.mxPathname = gReal->mxPathname;
    gVfs.zName = "railwright-failing";
    gVfs.xOpen = shimOpen;
    gVfs.xDelete = shimDelete;
    gVfs.xAccess = shimAccess;
    gVfs.xFullPathname = shimFullPathname;
    gVfs.xRandomness = shimRandomness;
    gVfs.xSleep = shimSleep;
    gVfs.xCurrentTime = shimCurrentTime;
    gVfs.xGetLastError = shimGetLastError;
    gVfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
    sqlite3_vfs_register(&gVfs, 0);
}

}  // namespace

// call_once keeps repeated or concurrent calls from registering again and resetting gVfs while
// files are open.
const char* FailingVfs::name() {
    static std::once_flag once;
    std::call_once(once, registerVfs);
    return gVfs.zName;
}

// Applies to every file opened through this VFS, starting with its next write, truncate or sync. A
// call already past its check still completes.
void FailingVfs::setFailing(bool failing) { gFailing = failing; }

}  // namespace storage_test
