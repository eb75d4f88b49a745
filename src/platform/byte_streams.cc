#include "platform/byte_streams.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/signals.h"

namespace {

// Standard input is read in blocks straight from its descriptor, so that the
// console can tell whether a byte is already here. (C++ streams would bring
// the C++ locales with them, whose set-up is a large part of the start.)
class DescriptorInput : public ByteInput {
 public:
  explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}
  int Get() override {
    const int c = Peek();
    if (c != EOF) ++next_;
    return c;
  }
  int Peek() override {
    if (next_ == end_ && !Fill()) return EOF;
    return static_cast<unsigned char>(buffer_[next_]);
  }
  bool Failed() const override { return failed_; }
  bool HasReadAhead() const override { return next_ < end_; }

 private:
  // False at the end of the input or on a read error, both for good, and
  // when a stop signal came while the input was awaited.
  bool Fill() {
    if (ended_ || !WaitUnlessStopped(descriptor_, -1)) return false;
    ssize_t count = 0;
    do {
      count = read(descriptor_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
      ended_ = true;
      failed_ = count < 0;
      return false;
    }
    next_ = 0;
    end_ = static_cast<std::size_t>(count);
    return true;
  }

  int descriptor_;
  std::array<char, 4096> buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

class StdioOutput : public ByteOutput {
 public:
  explicit StdioOutput(std::FILE* file) : file_(file) {}
  // The program is one thread: the stream's lock is not taken, and a single
  // byte (each line's end) goes straight into its buffer.
  void Write(const char* data, std::size_t size) override {
    if (size == 1) {
      putc_unlocked(*data, file_);
    } else {
      fwrite_unlocked(data, 1, size, file_);
    }
  }
  bool Flush() override { return std::fflush(file_) == 0 && std::ferror(file_) == 0; }

 private:
  std::FILE* file_;
};

class StringInput : public ByteInput {
 public:
  explicit StringInput(std::string text) : text_(std::move(text)) {}
  int Get() override {
    int c = Peek();
    if (c != EOF) ++next_;
    return c;
  }
  int Peek() override { return next_ < text_.size() ? static_cast<unsigned char>(text_[next_]) : EOF; }
  bool Failed() const override { return false; }
  bool HasReadAhead() const override { return next_ < text_.size(); }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<ByteInput> StandardInput() { return std::make_unique<DescriptorInput>(STDIN_FILENO); }

std::unique_ptr<ByteInput> TextInput(std::string text) {
  return std::make_unique<StringInput>(std::move(text));
}

std::unique_ptr<ByteOutput> StandardOutput() { return std::make_unique<StdioOutput>(stdout); }

std::unique_ptr<ByteOutput> StandardError() { return std::make_unique<StdioOutput>(stderr); }
