/*
 * Puts a thin layer between SQLite and its default file layer. Install copies the real layer's
 * table, replaces the entries with forwarding ones and registers the copy as the default. Open
 * then wraps each real file in a KillFile, whose method table passes every call on to that file.
 * Only Write and Sync do more: they keep the process-wide counters that Arm resets, and Write ends
 * the process when the count reaches the armed number.
 */
#include "support/DiskWriteKill.h"

#include <atomic>
#include <cstdlib>

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

namespace testing_support
{
namespace
{

std::atomic<int> g_Writes{0};
std::atomic<int> g_KillAt{0};
std::atomic<bool> g_ByTransaction{false};
// A write was made since the last sync: the next write belongs to the same transaction.
std::atomic<bool> g_Writing{false};

// Doubles as the mark that Install has run.
sqlite3_vfs* g_Real = nullptr;
// SQLite keeps the pointer it is given at registration, so this must live as long as the process.
sqlite3_vfs g_Vfs{};

// Our file, followed in the same block by the real layer's file.
struct KillFile
{
    // Must stay the first member: SQLite only knows a sqlite3_file pointer, and Real casts that
    // back to KillFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file)
{
    return reinterpret_cast<KillFile*>(file)->real;
}

// Frees no memory, since SQLite owns the block that holds both files.
int Close(sqlite3_file* file)
{
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    // By transaction, only the first write after a sync finds g_Writing false and counts. After
    // ArmAtTransaction(2), the sequence write, write, sync, write counts 1, skips one, clears the
    // flag, then reaches 2 and kills before the third write.
    const bool counted = !g_ByTransaction || !g_Writing.exchange(true);
    const int count = counted ? ++g_Writes : g_Writes.load();
    const int killAt = g_KillAt.load();
    // SIGKILL cannot be caught, so no destructor, exit handler or buffer flush runs, much as in a
    // real crash. A target of 0 never matches, which leaves pure counting.
    if (counted && killAt > 0 && count == killAt)
    {
        ::raise(SIGKILL);
        ::_exit(9);
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags)
{
    // One flag serves all open files, so a sync of any of them lets the next write start a new
    // transaction.
    g_Writing = false;
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out)
{
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg)
{
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file)
{
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file)
{
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
{
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file)
{
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Version 2: the shared memory a write-ahead log needs; no memory-mapped reads.
const sqlite3_io_methods g_Methods = {
    2,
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
    nullptr,
};

// SQLite allocates szOsFile bytes for each file, and Install makes that large enough for a
// KillFile with the real file right behind it.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* ours = reinterpret_cast<KillFile*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->base.pMethods = nullptr;
    const int rc = g_Real->xOpen(g_Real, name, ours->real, flags, outFlags);
    // Follows the real file's methods and not rc: SQLite calls xClose whenever pMethods is set,
    // even after a failed open, and the real file must then get its close.
    if (ours->real->pMethods != nullptr) ours->base.pMethods = &g_Methods;
    return rc;
}

} // namespace

void DiskWriteKill::Install()
{
    if (g_Real != nullptr) return;
    g_Real = sqlite3_vfs_find(nullptr);
    if (g_Real == nullptr) std::abort();
    g_Vfs = *g_Real;
    // Version 1 tells SQLite to ignore the later fields, which still hold the real layer's
    // functions from the copy above.
    g_Vfs.iVersion = 1;
    g_Vfs.szOsFile = static_cast<int>(sizeof(KillFile)) + g_Real->szOsFile;
    g_Vfs.zName = "diskwritekill";
    g_Vfs.pNext = nullptr;
    g_Vfs.xOpen = Open;
    // The rest (delete, access, names, time, randomness) is the real layer's, which ignores
    // the vfs pointer it is handed beyond its own app data.
    g_Vfs.pAppData = g_Real->pAppData;
    // The forwarding lambdas capture nothing, so they convert to the plain function pointers
    // SQLite expects, and each hands the real layer its own vfs.
    g_Vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync)
    { return g_Real->xDelete(g_Real, name, sync); };
    g_Vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out)
    { return g_Real->xAccess(g_Real, name, flags, out); };
    g_Vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out)
    { return g_Real->xFullPathname(g_Real, name, size, out); };
    g_Vfs.xDlOpen = nullptr;
    g_Vfs.xDlError = nullptr;
    g_Vfs.xDlSym = nullptr;
    g_Vfs.xDlClose = nullptr;
    g_Vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return g_Real->xRandomness(g_Real, n, out); };
    g_Vfs.xSleep = [](sqlite3_vfs*, int micros) { return g_Real->xSleep(g_Real, micros); };
    g_Vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return g_Real->xCurrentTime(g_Real, out); };
    g_Vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out)
    { return g_Real->xGetLastError(g_Real, n, out); };
    // Comes last, when the table is complete; the 1 makes this layer the default.
    if (sqlite3_vfs_register(&g_Vfs, 1) != SQLITE_OK) std::abort();
}

void DiskWriteKill::Arm(int n)
{
    g_Writes = 0;
    g_Writing = false;
    g_ByTransaction = false;
    g_KillAt = n;
}

void DiskWriteKill::ArmAtTransaction(int n)
{
    // Arm switches back to counting single writes, so the flag has to be set after it.
    Arm(n);
    g_ByTransaction = true;
}

int DiskWriteKill::Writes()
{
    return g_Writes.load();
}

} // namespace testing_support
