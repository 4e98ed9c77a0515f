/*
 * Slips a layer between SQLite and its real file system. The constructor copies the default VFS,
 * replaces its open function and registers the copy as the default; Open then gives SQLite handles
 * whose methods forward to the real file. Only Write and Sync consult the armed fault on the way.
 * The callbacks receive no FaultyDisk, so the state is global. Databases have to be opened while
 * the object lives and closed before it goes, since Open needs the real VFS.
 */
#include "tests/support/FaultyDisk.h"

#include <signal.h>

#include <stdexcept>

namespace testing_support {
namespace {

// SQLite keeps the address of vfs while it is registered, so this must not move. A non-null real
// also marks that a FaultyDisk is alive.
struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    FaultyDisk::Fault fault;
    int writes = 0;
    int syncs = 0;
    int failed = 0;
};
State g;

// Our file handle with the real one right behind it in the same allocation.
struct File {
    // Must stay the first member: SQLite sees only this part, and Real casts its address back to
    // File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Decides whether this call fails. With at = 3, calls 1 and 2 pass and 3 fails; call 4 passes
// again unless the fault is sticky.
bool Hit(FaultyDisk::Op op, int count) {
    const auto& f = g.fault;
    if (f.op != op || f.at <= 0) return false;
    if (count == f.at || (f.sticky && count > f.at)) {
        // SIGKILL cannot be caught, so no destructor or buffer flush runs and nothing of this call
        // reaches the file.
        if (f.die) raise(SIGKILL);
        ++g.failed;
        return true;
    }
    return false;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // The count goes up before the test, so writes are counted with no fault armed too, and the
    // first one is number 1.
    if (Hit(FaultyDisk::Op::Write, ++g.writes)) {
        // Of 4096 bytes, 2048 are written; a single byte is dropped whole. The result is ignored
        // because the fault's code is returned anyway.
        if (n > 1) Real(f)->pMethods->xWrite(Real(f), buf, n / 2, off);
        return g.fault.rc;
    }
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // A failed sync never reaches the real file.
    if (Hit(FaultyDisk::Op::Sync, ++g.syncs)) return g.fault.rc;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The Shm methods are what version 2 of the method table adds; write-ahead logging needs them for
// its shared index.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// No memory-mapped reads: every byte goes through Read and Write.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    // SQLite allocates szOsFile bytes for a handle, and the real handle takes the space just past
    // ours.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = g.real->xOpen(g.real, name, f->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so ours is set
    // exactly when the real one is.
    f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    if (g.real) throw std::logic_error("one FaultyDisk at a time");
    // Clears counts and fault left by an earlier disk, but only after the check above, which
    // relies on the old state.
    g = State{};
    g.real = sqlite3_vfs_find(nullptr);
    // Deleting, path handling, time and the rest stay the real system's own functions.
    g.vfs = *g.real;
    g.vfs.iVersion = g.real->iVersion;
    g.vfs.zName = "faulty-disk";
    // Room for both handles; with the real size alone, the inner handle would run past the
    // allocation.
    g.vfs.szOsFile = static_cast<int>(sizeof(File)) + g.real->szOsFile;
    g.vfs.pNext = nullptr;
    g.vfs.xOpen = Open;
    // The 1 makes it the default, so code that opens a database without naming a VFS gets this
    // one.
    sqlite3_vfs_register(&g.vfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&g.vfs);
    // The real VFS was never unregistered; registering it again just makes it the default once
    // more.
    sqlite3_vfs_register(g.real, 1);
    g.real = nullptr;
}

void FaultyDisk::Arm(const Fault& fault) {
    g.fault = fault;
    // The fault's call number therefore counts from here, not from the object's creation.
    g.writes = g.syncs = g.failed = 0;
}

int FaultyDisk::Writes() const {
    return g.writes;
}
int FaultyDisk::Syncs() const {
    return g.syncs;
}
int FaultyDisk::Failed() const {
    return g.failed;
}

}  // namespace testing_support
