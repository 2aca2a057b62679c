/*
 * Puts an SQLite VFS in front of the platform's default one and asks the test's hook before opens,
 * writes, syncs and locks. A code other than SQLITE_OK goes straight back to SQLite and the
 * platform is not called; other operations are forwarded. Each open file is one block of memory
 * with this layer's File first and the platform's file object behind it. Registration must come
 * before a database is opened under the layer's name, while the hook can change later through a
 * Guard.
 */
#include "support/fault_vfs.h"

#include <sqlite3.h>

#include <mutex>
#include <string>

namespace testing_support {

namespace {

// Guards currentHook, which a test may swap while another thread is doing file work.
std::mutex hookMutex;
FaultVfs::Hook currentHook;
sqlite3_vfs* platform = nullptr;
sqlite3_vfs layer;

int Ask(FaultVfs::Op op, const char* name) {
    FaultVfs::Hook hook;
    {
        // The hook is copied under the lock and called after it is released, so a hook may block
        // or create a Guard without a deadlock. A copy taken just before a guard ends can still
        // run after it.
        std::lock_guard lock(hookMutex);
        hook = currentHook;
    }
    return hook ? hook(op, name ? name : "") : SQLITE_OK;
}

// SQLite sees this block as a sqlite3_file, so base must stay the first member for the casts to
// hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string name;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const char* NameOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->name.c_str(); }

int Close(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    const int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    // The name was built in memory that SQLite owns, so only its destructor runs here; SQLite
    // frees the block.
    file->name.~basic_string();
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (int rc = Ask(FaultVfs::Op::Write, NameOf(f)); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    if (int rc = Ask(FaultVfs::Op::Sync, NameOf(f)); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) {
    if (int rc = Ask(FaultVfs::Op::Lock, NameOf(f)); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
// In WAL mode SQLite locks through shared memory, so these calls are asked about as Lock too.
// Releases also come this way, marked in flags.
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (int rc = Ask(FaultVfs::Op::Lock, NameOf(f)); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), o, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

// The entries are matched by position and must keep SQLite's order. Version 3 tells SQLite that
// the shared-memory and Fetch entries are present.
const sqlite3_io_methods kMethods = {3,        Close,     Read,        Write,      Truncate,          Sync,
                                     FileSize, Lock,      Unlock,      CheckReservedLock, FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
                                     Fetch,    Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open if pMethods is set. Keeping it null until the end
    // stops Close from touching a name that was never built.
    file->base.pMethods = nullptr;
    if (int rc = Ask(FaultVfs::Op::Open, name); rc != SQLITE_OK) return rc;
    // The platform's file starts right behind this struct, in the extra bytes asked for at
    // registration.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = platform->xOpen(platform, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    // SQLite passes a null name for temporary files; it is kept as an empty string.
    new (&file->name) std::string(name ? name : "");
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// These calls hand over the platform's own VFS pointer, not this layer's, because the platform may
// read its own fields through it.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return platform->xDelete(platform, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return platform->xAccess(platform, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return platform->xFullPathname(platform, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return platform->xDlOpen(platform, name); }
void DlError(sqlite3_vfs*, int n, char* out) { platform->xDlError(platform, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return platform->xDlSym(platform, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { platform->xDlClose(platform, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return platform->xRandomness(platform, n, out); }
int Sleep(sqlite3_vfs*, int micro) { return platform->xSleep(platform, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return platform->xCurrentTime(platform, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return platform->xGetLastError(platform, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return platform->xCurrentTimeInt64(platform, out); }

void RegisterOnce() {
    // SQLite links layer into its list of VFSes, so filling it again later would overwrite that
    // link.
    static std::once_flag once;
    std::call_once(once, [] {
        platform = sqlite3_vfs_find(nullptr);
        // SQLite allocates the stated size per file: if File took 48 bytes and the platform's 120,
        // it would be 168. Version 2 includes CurrentTimeInt64 and ends before the system-call
        // entries, left null.
        layer = sqlite3_vfs{2,
                            static_cast<int>(sizeof(File)) + platform->szOsFile,
                            platform->mxPathname,
                            nullptr,
                            FaultVfs::kName,
                            nullptr,
                            Open,
                            Delete,
                            Access,
                            FullPathname,
                            DlOpen,
                            DlError,
                            DlSym,
                            DlClose,
                            Randomness,
                            Sleep,
                            CurrentTime,
                            GetLastError,
                            CurrentTimeInt64,
                            nullptr,
                            nullptr,
                            nullptr};
        // The 0 keeps the platform's VFS the default, so only connections that name this layer
        // pass through it.
        sqlite3_vfs_register(&layer, 0);
    });
}

}  // namespace

void FaultVfs::Register() { RegisterOnce(); }

FaultVfs::Guard::Guard(Hook hook) {
    RegisterOnce();
    std::lock_guard lock(hookMutex);
    currentHook = std::move(hook);
}

FaultVfs::Guard::~Guard() {
    std::lock_guard lock(hookMutex);
    // This clears the hook and does not bring back an earlier one, so keep one guard alive at a
    // time.
    currentHook = nullptr;
}

}  // namespace testing_support
