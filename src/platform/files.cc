#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/codepage.h"

namespace {

std::string DiskName(const std::string& name) { return Cp437ToUtf8(name); }

bool Failed(std::string& error) {
  error = std::strerror(errno);
  return false;
}

}  // namespace

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& name, std::string& error) {
  Close();
  endless_ = false;
  descriptor_ = open(DiskName(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) return Failed(error);
  // A folder opens, but reading it fails: it is no text file to read.
  struct stat info {};
  if (fstat(descriptor_, &info) == 0 && S_ISDIR(info.st_mode)) {
    Close();
    errno = EISDIR;
    return Failed(error);
  }
  if (buffer_ == nullptr) buffer_ = std::make_unique<char[]>(kBufferBytes);
  bufferOffset_ = next_ = held_ = 0;
  lineNumber_ = 0;
  ++generation_;
  error.clear();
  return true;
}

// True when a byte is there to read. A read error counts as the end of the
// file, as it does for a stream.
bool TextReader::Fill() {
  if (next_ < held_) return true;
  ssize_t count;
  do {
    count = read(descriptor_, buffer_.get(), kBufferBytes);
  } while (count < 0 && errno == EINTR);
  // At the end the buffer keeps what it holds, for a seek back to use.
  if (count <= 0) return false;
  // Filling the empty buffer of a fresh start moves no byte already read.
  if (held_ > 0) ++generation_;
  bufferOffset_ += held_;
  next_ = 0;
  held_ = static_cast<std::size_t>(count);
  return true;
}

bool TextReader::AtEnd() { return descriptor_ < 0 || endless_ || !Fill(); }

bool TextReader::ReadLine(std::string& line) {
  if (!ReadRawLine(line)) return false;
  // Plain ASCII is the same in both code pages and needs no conversion.
  if (!IsAscii(line)) line = Utf8ToCp437(line);
  return true;
}

bool TextReader::ReadRawLine(std::string& line) {
  if (AtEnd()) return false;
  // The bytes go straight into `line`, whose room is kept from line to line.
  line.clear();
  lineCut_ = false;
  lineBytes_ = 0;
  ++lineNumber_;
  std::size_t dropped = 0;
  do {
    const char* start = buffer_.get() + next_;
    const char* lineEnd = static_cast<const char*>(std::memchr(start, '\n', held_ - next_));
    std::size_t span = lineEnd != nullptr ? static_cast<std::size_t>(lineEnd - start) : held_ - next_;
    // One byte more than a line keeps, so that the CR of a CR LF after a line
    // of exactly the longest length is not taken for cut text.
    std::size_t kept = std::min(span, kMaxLineBytes + 1 - line.size());
    line.append(start, kept);
    next_ += span;
    lineBytes_ += span;
    if (kept < span) {
      lineCut_ = true;
      // No text file has a line this long; a device such as /dev/zero has no
      // line end at all, and reading on would never return.
      dropped += span - kept;
      if (dropped > kMaxDroppedBytes) {
        endless_ = true;
        break;
      }
    }
    if (lineEnd != nullptr) {
      ++next_;
      break;
    }
  } while (Fill());
  // The CR of a CR LF line end went with the dropped rest of a cut line.
  if (!lineCut_ && !line.empty() && line.back() == '\r') {
    line.pop_back();
    --lineBytes_;
  }
  if (line.size() > kMaxLineBytes) {
    line.resize(kMaxLineBytes);
    lineCut_ = true;
  }
  return true;
}

void TextReader::SeekTo(std::size_t offset, std::size_t linesBefore) {
  if (descriptor_ < 0) return;
  lineNumber_ = linesBefore;
  if (offset >= bufferOffset_ && offset - bufferOffset_ <= held_) {
    next_ = offset - bufferOffset_;
    return;
  }
  lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET);
  bufferOffset_ = offset;
  next_ = held_ = 0;
  ++generation_;
}

void TextReader::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

bool MakeParentFolders(const std::string& name, std::string& error) {
  const std::string path = DiskName(name);
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return Failed(error);
  }
  error.clear();
  return true;
}

bool FileExists(const std::string& name) {
  struct stat info {};
  return stat(DiskName(name).c_str(), &info) == 0;
}
