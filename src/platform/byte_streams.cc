#include "platform/byte_streams.h"

#include <cstdio>

namespace {

// C stdio rather than C++ streams: a stream would bring the C++ locales with
// it, whose set-up is a large part of the program's start.
class StdioInput : public ByteInput {
 public:
  explicit StdioInput(std::FILE* file) : file_(file) {}
  int Get() override { return getc_unlocked(file_); }
  int Peek() override {
    int c = getc_unlocked(file_);
    if (c != EOF) std::ungetc(c, file_);
    return c;
  }
  bool Failed() const override { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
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

 private:
  std::string text_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<ByteInput> StandardInput() { return std::make_unique<StdioInput>(stdin); }

std::unique_ptr<ByteInput> TextInput(std::string text) {
  return std::make_unique<StringInput>(std::move(text));
}

std::unique_ptr<ByteOutput> StandardOutput() { return std::make_unique<StdioOutput>(stdout); }
