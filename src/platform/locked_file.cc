#include "platform/locked_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace {

bool Failed(std::string& error) {
  error = std::strerror(errno);
  return false;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of links ends at, which need not exist yet. A link loop
// is left to the open, which reports it.
std::string LinkTarget(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(PATH_MAX + 1);
    ssize_t length = readlink(path.c_str(), target.data(), PATH_MAX);
    if (length < 0) return path;
    std::string next(target.data(), static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

// Writes all of `bytes` at `offset` (or at the end, for a descriptor opened
// for appending, when `offset` is negative). One call does it unless the
// system takes fewer bytes; then the rest is tried, to learn the reason.
bool WriteAll(int descriptor, const std::string& bytes, off_t offset, std::string& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t count = offset < 0 ? write(descriptor, bytes.data() + done, bytes.size() - done)
                               : pwrite(descriptor, bytes.data() + done, bytes.size() - done,
                                        offset + static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count < 0 ? Failed(error) : (errno = EIO, Failed(error));
    done += static_cast<std::size_t>(count);
  }
  return true;
}

// The six characters mkostemp puts at the end of a name.
constexpr std::size_t kTempSuffixLength = 6;

bool IsTempSuffix(std::string_view suffix) {
  if (suffix.size() != kTempSuffixLength) return false;
  for (char c : suffix) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A temporary file that no writer holds the lock of is one a killed writer
// left. Only a regular file of this user, reached by no link, goes.
void RemoveIfAbandoned(const std::string& path) {
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != geteuid()) return;
  int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat held {};
  if (fstat(descriptor, &held) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino &&
      flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    unlink(path.c_str());
  }
  ::close(descriptor);
}

bool Unchanged(int descriptor, const std::string& path) {
  struct stat held {};
  struct stat named {};
  if (fstat(descriptor, &held) != 0 || stat(path.c_str(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

LockedFile::~LockedFile() { Close(); }

void LockedFile::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

bool LockedFile::OpenForAppend(const std::string& name, std::string& error) {
  return OpenLocked(Cp437ToUtf8(name), O_WRONLY | O_APPEND | O_CREAT, 0666, error);
}

bool LockedFile::OpenDocument(const std::string& name, std::string& error) {
  return OpenLocked(LinkTarget(Cp437ToUtf8(name)), O_RDWR | O_CREAT, 0666, error) && RequireRegular(error);
}

bool LockedFile::OpenOwnFile(const std::string& name, bool forWriting, std::string& error) {
  // Without O_NONBLOCK, the open of a pipe planted at the name would wait.
  const int flags = O_NOFOLLOW | O_NONBLOCK | (forWriting ? O_RDWR | O_CREAT : O_RDONLY);
  return OpenLocked(Cp437ToUtf8(name), flags, 0600, error) && RequireRegular(error);
}

// A device or a pipe cannot be replaced by a rename, and reading one may
// never end.
bool LockedFile::RequireRegular(std::string& error) {
  if (regular_) return true;
  Close();
  error = "not a regular file";
  return false;
}

// The lock is taken on the file that was open; another program may have put
// a new file in its place meanwhile, and then that one is opened.
bool LockedFile::OpenLocked(const std::string& diskPath, int flags, mode_t mode, std::string& error) {
  Close();
  path_ = diskPath;
  for (;;) {
    descriptor_ = open(diskPath.c_str(), flags | O_CLOEXEC, mode);
    if (descriptor_ < 0) return Failed(error);
    int status;
    do {
      status = flock(descriptor_, LOCK_EX);
    } while (status != 0 && errno == EINTR);
    if (!TakeStamp(error)) {
      Close();
      return false;
    }
    if (!regular_ || Unchanged(descriptor_, diskPath)) break;
    Close();
  }
  error.clear();
  return true;
}

bool LockedFile::TakeStamp(std::string& error) {
  struct stat info {};
  if (fstat(descriptor_, &info) != 0) return Failed(error);
  regular_ = S_ISREG(info.st_mode);
  stamp_ = FileStamp{info.st_dev, info.st_ino, static_cast<std::uintmax_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
  return true;
}

bool LockedFile::ReadBytes(std::uintmax_t offset, std::size_t count, std::string& bytes, std::string& error) {
  bytes.assign(count, '\0');
  std::size_t done = 0;
  while (done < count) {
    ssize_t got = pread(descriptor_, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failed(error);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return true;
}

bool LockedFile::ReadAll(std::string& bytes, std::string& error) {
  return ReadBytes(0, static_cast<std::size_t>(stamp_.size), bytes, error);
}

bool LockedFile::Append(const std::string& text, std::string& error) {
  std::uintmax_t before = stamp_.size;
  if (!WriteAll(descriptor_, DiskText(text), -1, error)) {
    // A torn entry would stay in the file for good; devices cannot be cut.
    if (regular_ && ftruncate(descriptor_, static_cast<off_t>(before)) != 0) {
      error += ", and the entry's first part could not be removed";
    }
    return false;
  }
  return TakeStamp(error);
}

bool LockedFile::WriteAt(std::uintmax_t offset, const std::string& text, std::string& error) {
  return WriteAll(descriptor_, DiskText(text), static_cast<off_t>(offset), error) && TakeStamp(error);
}

std::string LockedFile::DiskText(const std::string& text) { return IsAscii(text) ? text : Cp437ToUtf8(text); }

bool LockedFile::Empty(std::string& error) {
  if (regular_ && ftruncate(descriptor_, 0) != 0) return Failed(error);
  return TakeStamp(error);
}

std::string LockedFile::TempPath() const {
  const std::size_t slash = path_.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return path_.substr(0, nameStart) + kTempPrefix + path_.substr(nameStart) + ".";
}

// Every writer of this file holds its lock from before it creates a
// temporary file until the rename, and so does the caller: one that nobody
// holds is not being written.
void LockedFile::RemoveAbandonedTemps() const {
  const std::string stem = TempPath();
  const std::size_t slash = stem.rfind('/');
  const std::string folderPath = slash == std::string::npos ? std::string() : stem.substr(0, slash + 1);
  const std::string_view stemName = std::string_view(stem).substr(folderPath.size());
  DIR* folder = opendir(folderPath.empty() ? "." : folderPath.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    std::string_view name = entry->d_name;
    if (name.starts_with(stemName) && IsTempSuffix(name.substr(stemName.size())))
      RemoveIfAbandoned(folderPath + std::string(name));
  }
  closedir(folder);
}

bool LockedFile::Replace(const std::string& bytes, std::string& error) {
  error.clear();
  RemoveAbandonedTemps();
  std::string tempPath = TempPath() + std::string(kTempSuffixLength, 'X');
  // mkostemp creates the file exclusively, for the owner alone: a link or a
  // file planted under the name is never opened.
  int temp = mkostemp(tempPath.data(), O_CLOEXEC | O_NOFOLLOW);
  if (temp < 0) return Failed(error);
  struct stat old {};
  bool written = flock(temp, LOCK_EX) == 0 && fstat(descriptor_, &old) == 0 &&
                 fchmod(temp, old.st_mode & 07777) == 0 && WriteAll(temp, bytes, 0, error) &&
                 rename(tempPath.c_str(), path_.c_str()) == 0;
  if (!written) {
    if (error.empty()) Failed(error);
    unlink(tempPath.c_str());
    ::close(temp);
    return false;
  }
  ::close(descriptor_);
  descriptor_ = temp;
  return TakeStamp(error);
}

bool LockedFile::SaveBackup(std::string& savedName, std::string& error) {
  std::string bytes;
  struct stat old {};
  if (!ReadAll(bytes, error)) return false;
  if (fstat(descriptor_, &old) != 0) return Failed(error);
  for (int number = 0;; ++number) {
    std::string name = path_ + (number == 0 ? std::string() : "." + std::to_string(number)) + ".bak";
    int backup = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old.st_mode & 07777);
    if (backup < 0 && errno == EEXIST) continue;
    if (backup < 0) return Failed(error);
    bool written = WriteAll(backup, bytes, 0, error);
    if (::close(backup) != 0 && written) written = Failed(error);
    if (!written) {
      unlink(name.c_str());
      return false;
    }
    savedName = Utf8ToCp437(name);
    error.clear();
    return true;
  }
}
