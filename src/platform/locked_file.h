#pragma once
// The output file held open under an advisory lock (flock) for one entry, so
// that two programs writing the same file take turns and lose nothing.
// Content is code page 437 inside the program and UTF-8 on disk; offsets and
// sizes count bytes on disk.

#include <sys/types.h>

#include <cstdint>
#include <string>

// Which file, how long and when last changed: equal stamps taken at two
// moments mean nobody wrote the file in between.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  std::uintmax_t size = 0;
  std::int64_t changeNs = 0;

  bool operator==(const FileStamp&) const = default;
};

class LockedFile {
 public:
  LockedFile() = default;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile();

  // Opens the file for appending, creating it when missing, and takes the
  // lock. A link named as the file is written through.
  bool OpenForAppend(const std::string& name, std::string& error);
  // Opens the regular file for reading and writing in place, creating it when
  // missing, and takes the lock. A link named as the file is followed to its
  // target, which is the file read, written and replaced.
  bool OpenDocument(const std::string& name, std::string& error);
  // Opens the regular file named so, never a link, and takes the lock: for
  // reading, or for reading and writing, created for the owner alone when
  // missing. Kept as one's own file beside its replacements (Replace).
  bool OpenOwnFile(const std::string& name, bool forWriting, std::string& error);
  // Releases the lock.
  void Close();

  std::uintmax_t Size() const { return stamp_.size; }
  FileStamp Stamp() const { return stamp_; }
  bool IsRegular() const { return regular_; }

  // The whole content, bytes as on disk: what is copied from it is copied
  // exactly.
  bool ReadAll(std::string& bytes, std::string& error);
  // `count` bytes from `offset`, unconverted; fewer at the end of the file.
  bool ReadBytes(std::uintmax_t offset, std::size_t count, std::string& bytes, std::string& error);
  // Appends `text` with a single write; on failure the file is cut back to
  // its length before the write, so that no part of `text` stays.
  bool Append(const std::string& text, std::string& error);
  // Writes `text` at `offset`, replacing what lies there. A write that
  // stays within one page of the file is not split by a signal; a longer one
  // may stop at a page boundary.
  bool WriteAt(std::uintmax_t offset, const std::string& text, std::string& error);
  // Program text as it is written on disk.
  static std::string DiskText(const std::string& text);
  static constexpr std::uintmax_t kPageBytes = 4096;
  // Leaves the file without content.
  bool Empty(std::string& error);
  // Puts a new file holding `bytes` (as on disk) in the place of this one
  // with one rename. The new file is created, and locked while it is
  // written, under a name of its own in the same folder, so that no existing
  // file is touched: kTempPrefix, the file's name, a dot and six random
  // characters. It keeps the lock and becomes this file. Temporary files of
  // this file that a killed writer left behind, which no writer holds, are
  // removed first.
  bool Replace(const std::string& bytes, std::string& error);
  static constexpr char kTempPrefix[] = "qelmath-tmp.";
  // Copies the file next to it as NAME.bak, or NAME.1.bak, NAME.2.bak and so
  // on when that name is taken: an existing file is never overwritten.
  bool SaveBackup(std::string& savedName, std::string& error);

 private:
  bool OpenLocked(const std::string& diskPath, int flags, mode_t mode, std::string& error);
  bool RequireRegular(std::string& error);
  bool TakeStamp(std::string& error);
  std::string TempPath() const;
  void RemoveAbandonedTemps() const;

  int descriptor_ = -1;
  std::string path_;  // as on disk: the link's target for a document
  FileStamp stamp_;
  bool regular_ = false;
};
