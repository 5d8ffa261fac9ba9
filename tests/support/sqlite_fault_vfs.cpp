/*
 * Puts a layer between SQLite and its default VFS that counts writes, truncates, syncs and
 * deletes, and at a chosen one kills the process or fails it as a full disk would. The constructor
 * makes the layer the default, so a connection opened afterwards without naming a VFS comes
 * through Open, which gives its files the method table below. Everything else is forwarded to the
 * base VFS. One static State serves it all, so only one SqliteFaultVfs may live at a time, and its
 * connections must be closed before it goes.
 */
#include "tests/support/sqlite_fault_vfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

struct State {
  sqlite3_vfs* base = nullptr;
  // SQLite keeps a pointer to this while it is registered, so it needs storage that outlasts the
  // registration.
  sqlite3_vfs vfs{};
  bool full = false;
  long operations = 0;
  // An absolute number on the same count as operations; 0 means no kill.
  long killAt = 0;
  long journalBytes = 0;
};
State state;

// Our file: the base file's object follows this header in the same allocation.
struct FaultFile {
  // Must stay the first member: SQLite holds only a sqlite3_file pointer, which Of casts back to
  // the whole FaultFile.
  sqlite3_file header;
  bool journal;  // a rollback journal or a write-ahead log
  sqlite3_file* Base() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
FaultFile* Of(sqlite3_file* inputFile) {
  return reinterpret_cast<FaultFile*>(inputFile);
}

// Counts one writing operation; false when it must fail as on a full disk.
bool Writing() {
  ++state.operations;
  // The kill comes before the operation is forwarded: with killAt at 3, two operations reach the
  // base file and the third never does. SIGKILL cannot be caught, so no destructor or rollback
  // runs.
  if (state.killAt > 0 && state.operations >= state.killAt) ::kill(::getpid(), SIGKILL);
  return !state.full;
}

int Close(sqlite3_file* f) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods ? base->pMethods->xClose(base) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xRead(base, b, n, o);
}
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (!Writing()) return SQLITE_FULL;
  // Adds up the bytes handed over, so rewriting the same offset counts again; this is a total of
  // writes, not the journal's size.
  if (Of(f)->journal) state.journalBytes += n;
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xWrite(base, b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (!Writing()) return SQLITE_FULL;
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xTruncate(base, size);
}
int Sync(sqlite3_file* f, int flags) {
  // A refused sync is reported as an I/O error, unlike the SQLITE_FULL of writes and truncates,
  // and it still takes a number in the count.
  if (!Writing()) return SQLITE_IOERR_FSYNC;
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xSync(base, flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xFileSize(base, size);
}
int Lock(sqlite3_file* f, int level) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xLock(base, level);
}
int Unlock(sqlite3_file* f, int level) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xUnlock(base, level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xCheckReservedLock(base, out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xFileControl(base, op, arg);
}
int SectorSize(sqlite3_file* f) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xSectorSize(base);
}
int DeviceCharacteristics(sqlite3_file* f) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xDeviceCharacteristics(base);
}
// The shared memory calls serve the index of a write-ahead log, which SQLite can rebuild from the
// log; they pass uncounted.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xShmMap(base, region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xShmLock(base, offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  sqlite3_file* base = Of(f)->Base();
  base->pMethods->xShmBarrier(base);
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  sqlite3_file* base = Of(f)->Base();
  return base->pMethods->xShmUnmap(base, deleteFlag);
}

// Version 2: no memory-mapped reads, whose writes would go past the count.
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

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  FaultFile* file = Of(f);
  // Clears the base's part so that its pMethods reads as null below if the base open fails before
  // setting it.
  std::memset(file->Base(), 0, size_t(state.base->szOsFile));
  file->journal = (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0;
  const int rc = state.base->xOpen(state.base, name, file->Base(), flags, outFlags);
  // SQLite calls xClose even when the open failed, as long as pMethods is set.
  file->header.pMethods = file->Base()->pMethods ? &kMethods : nullptr;
  return rc;
}
// Counted as writing because, in SQLite's default journal mode, deleting the journal is what
// commits a transaction. A kill here leaves the journal behind, and the next open rolls back.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (!Writing()) return SQLITE_IOERR_DELETE;
  return state.base->xDelete(state.base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return state.base->xAccess(state.base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return state.base->xFullPathname(state.base, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
  return state.base->xDlOpen(state.base, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
  state.base->xDlError(state.base, n, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return state.base->xDlSym(state.base, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
  state.base->xDlClose(state.base, handle);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
  return state.base->xRandomness(state.base, n, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
  return state.base->xSleep(state.base, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return state.base->xCurrentTime(state.base, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
  return state.base->xGetLastError ? state.base->xGetLastError(state.base, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return state.base->xCurrentTimeInt64(state.base, out);
}

}  // namespace

SqliteFaultVfs::SqliteFaultVfs() {
  // Makes sure the built-in VFSes are registered before the default is looked up.
  sqlite3_initialize();
  // Drops the counts, the full disk and the planned kill of an earlier instance.
  state = State{};
  // Null asks for the current default. This has to come before the registration below, or the
  // layer would find itself as its base and call itself without end.
  state.base = sqlite3_vfs_find(nullptr);
  sqlite3_vfs& vfs = state.vfs;
  vfs.iVersion = 2;
  // SQLite allocates this many bytes for each file, so it must cover both parts: a 16-byte header
  // over a base of 120 bytes asks for 136.
  vfs.szOsFile = int(sizeof(FaultFile)) + state.base->szOsFile;
  vfs.mxPathname = state.base->mxPathname;
  vfs.zName = "chroma-fault";
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  vfs.xDlOpen = DlOpen;
  vfs.xDlError = DlError;
  vfs.xDlSym = DlSym;
  vfs.xDlClose = DlClose;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = GetLastError;
  vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes it the default VFS.
  sqlite3_vfs_register(&vfs, 1);
}

SqliteFaultVfs::~SqliteFaultVfs() {
  // Unregistering the default leaves SQLite to pick any other, so the base is named as the default
  // again explicitly.
  sqlite3_vfs_unregister(&state.vfs);
  sqlite3_vfs_register(state.base, 1);
}

void SqliteFaultVfs::SetDiskFull(bool inputFull) {
  // Takes effect from the next writing operation and can be switched back; reads go on working
  // meanwhile.
  state.full = inputFull;
}

void SqliteFaultVfs::KillAtWritingOperation(long inputOperation) {
  // Counts from this call: after 40 operations, asking for 5 sets killAt to 45. Zero or less
  // cancels a planned kill.
  state.killAt = inputOperation > 0 ? state.operations + inputOperation : 0;
}

long SqliteFaultVfs::WritingOperations() const {
  // Includes operations refused while the disk was full.
  return state.operations;
}

long SqliteFaultVfs::JournalBytes() const {
  return state.journalBytes;
}

}  // namespace testing_support
