#pragma once
// Text files. Names and content are code page 437 inside the program and
// UTF-8 on disk; the conversion happens here. Every operation reports failure
// through `error` (the system's error text, empty on success).

#include <cstddef>
#include <memory>
#include <string>

// Reads a text file line by line; LF and CR LF line ends are both accepted.
class TextReader {
 public:
  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  bool Open(const std::string& name, std::string& error);
  bool AtEnd();
  // A file without line ends (a device, a damaged file) must not fill the
  // memory: a line keeps at most this many bytes, the rest of it is dropped.
  static constexpr std::size_t kMaxLineBytes = 65536;
  // Past this much dropped text a line has no end: the file counts as ended.
  static constexpr std::size_t kMaxDroppedBytes = 64 << 20;

  // The next line without its line end, converted to code page 437.
  bool ReadLine(std::string& line);
  // The next line as it stands in the file (UTF-8), without its line end.
  bool ReadRawLine(std::string& line);
  // True when the line last read was longer than kMaxLineBytes.
  bool LineWasCut() const { return lineCut_; }
  // Bytes of the line last read, without its line end, cut text included.
  std::size_t LineBytes() const { return lineBytes_; }
  // The number of the line last read, the first line being 1.
  std::size_t LineNumber() const { return lineNumber_; }
  // Where the next line starts: its offset in the file.
  std::size_t Offset() const { return bufferOffset_ + next_; }
  // Goes on reading at `offset`, where a line read before starts, the one
  // after the first `linesBefore` lines. Within the buffer this needs no call
  // to the system.
  void SeekTo(std::size_t offset, std::size_t linesBefore);
  // Changes whenever the buffer takes other bytes: the file opened again, a
  // seek out of the buffer, or a refill. A line read while it stays the same
  // came wholly from the buffer, which a reader of the same lines again may
  // rely on for as long as it still stays the same.
  unsigned BufferGeneration() const { return generation_; }
  void Close();

 private:
  // The reader keeps its own buffer: a script that jumps back to a line the
  // buffer holds needs no call to the system.
  static constexpr std::size_t kBufferBytes = 65536;
  bool Fill();

  int descriptor_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferOffset_ = 0;  // where in the file the buffer's first byte stands
  std::size_t next_ = 0;          // the first byte of the buffer not yet read
  std::size_t held_ = 0;          // the bytes in the buffer
  bool lineCut_ = false;
  std::size_t lineBytes_ = 0;
  std::size_t lineNumber_ = 0;
  bool endless_ = false;  // a line without end: the file counts as ended
  unsigned generation_ = 0;
};

bool FileExists(const std::string& name);
// Makes every missing folder on the way to the file `name`, for the owner
// alone (as the base-directory rules ask of the folders of state). A name
// in the way that is no folder is left for the file's open to report.
bool MakeParentFolders(const std::string& name, std::string& error);
