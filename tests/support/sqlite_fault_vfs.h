#pragma once

namespace testing_support {

// A SQLite file system over the default one that fails as a disk does: while the disk is
// "full" every write, truncation and sync answers SQLITE_FULL, and a countdown can end the
// process with SIGKILL at its n-th writing operation, as a kill -9 would at that moment.
// Writing operations are xWrite, xTruncate, xSync and xDelete. Installed as SQLite's
// default file system while the object lives; one at a time.
class SqliteFaultVfs {
 public:
  SqliteFaultVfs();
  ~SqliteFaultVfs();
  SqliteFaultVfs(const SqliteFaultVfs&) = delete;
  SqliteFaultVfs& operator=(const SqliteFaultVfs&) = delete;

  void SetDiskFull(bool inputFull);
  // 0: never. Counted from now.
  void KillAtWritingOperation(long inputOperation);
  // Writing operations since the file system was installed.
  long WritingOperations() const;
  // Bytes written to rollback journals and write-ahead logs since then.
  long JournalBytes() const;
};

}  // namespace testing_support
