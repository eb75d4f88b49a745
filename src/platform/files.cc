#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/codepage.h"

namespace {

std::string DiskName(const std::string& name) { return Cp437ToUtf8(name); }

// A reader belongs to one thread, so the stream's lock is not taken per byte.
int NextByte(std::FILE* file) { return getc_unlocked(file); }

bool Failed(std::string& error) {
  error = std::strerror(errno);
  return false;
}

}  // namespace

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& name, std::string& error) {
  Close();
  endless_ = false;
  file_ = std::fopen(DiskName(name).c_str(), "rb");
  if (file_ == nullptr) return Failed(error);
  error.clear();
  return true;
}

bool TextReader::AtEnd() {
  if (file_ == nullptr || endless_) return true;
  int c = NextByte(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

bool TextReader::ReadLine(std::string& line) {
  if (file_ == nullptr || endless_) return false;
  // The first byte tells the end of the file, so it is not put back for AtEnd.
  int c = NextByte(file_);
  if (c == EOF) return false;
  // The bytes go straight into `line`, whose room is kept from line to line.
  line.clear();
  lineCut_ = false;
  std::size_t dropped = 0;
  // Plain ASCII is the same in both code pages; noting a byte past it while
  // reading spares the conversion a scan and a copy of every other line.
  int pastAscii = 0;
  // Bytes gather in a small buffer that goes into `line` in pieces, which
  // costs less than growing `line` byte by byte.
  char piece[128];
  std::size_t held = 0;
  // One byte more than a line keeps, so that the CR of a CR LF after a line
  // of exactly the longest length is not taken for cut text.
  for (; c != EOF && c != '\n'; c = NextByte(file_)) {
    if (line.size() + held <= kMaxLineBytes) {
      piece[held++] = static_cast<char>(c);
      pastAscii |= c & 0x80;
      if (held == sizeof piece) {
        line.append(piece, held);
        held = 0;
      }
      continue;
    }
    lineCut_ = true;
    // No text file has a line this long; a device such as /dev/zero has no
    // line end at all, and reading on would never return.
    if (++dropped > kMaxDroppedBytes) {
      endless_ = true;
      break;
    }
  }
  line.append(piece, held);
  // The CR of a CR LF line end went with the dropped rest of a cut line.
  if (!lineCut_ && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxLineBytes) {
    line.resize(kMaxLineBytes);
    lineCut_ = true;
  }
  if (pastAscii != 0) line = Utf8ToCp437(line);
  return true;
}

void TextReader::Rewind() {
  if (file_ != nullptr) std::rewind(file_);
}

void TextReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

TextWriter::~TextWriter() {
  std::string ignored;
  Close(ignored);
}

bool TextWriter::OpenAppend(const std::string& name, std::string& error) {
  std::string ignored;
  Close(ignored);
  // Without O_CREAT, so that a missing file is an error the caller can see.
  int descriptor = open(DiskName(name).c_str(), O_WRONLY | O_APPEND);
  if (descriptor < 0) return Failed(error);
  file_ = fdopen(descriptor, "ab");
  if (file_ == nullptr) {
    int saved = errno;
    ::close(descriptor);
    errno = saved;
    return Failed(error);
  }
  error.clear();
  return true;
}

bool TextWriter::Create(const std::string& name, std::string& error) {
  std::string ignored;
  Close(ignored);
  file_ = std::fopen(DiskName(name).c_str(), "wb");
  if (file_ == nullptr) return Failed(error);
  error.clear();
  return true;
}

bool TextWriter::Write(const std::string& text, std::string& error) {
  if (file_ == nullptr) {
    errno = EBADF;
    return Failed(error);
  }
  std::string bytes = Cp437ToUtf8(text);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return Failed(error);
  error.clear();
  return true;
}

bool TextWriter::Close(std::string& error) {
  error.clear();
  if (file_ == nullptr) return true;
  // A full disk shows up only when the buffer is flushed, so fclose is checked.
  int status = std::fclose(file_);
  file_ = nullptr;
  return status == 0 || Failed(error);
}

bool RenameFile(const std::string& from, const std::string& to, std::string& error) {
  if (std::rename(DiskName(from).c_str(), DiskName(to).c_str()) != 0) return Failed(error);
  error.clear();
  return true;
}

bool EraseFile(const std::string& name, std::string& error) {
  if (std::remove(DiskName(name).c_str()) != 0) return Failed(error);
  error.clear();
  return true;
}

bool FileExists(const std::string& name) {
  struct stat info {};
  return stat(DiskName(name).c_str(), &info) == 0;
}
