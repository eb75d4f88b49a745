// The plain console over C++ streams, as the tests drive it. Apart from the
// rest of the console, so that the program itself links no C++ streams.

#include <istream>
#include <ostream>

#include "platform/plain_console.h"

namespace {

class StreamInput : public ByteInput {
 public:
  explicit StreamInput(std::istream& in) : in_(in) {}
  int Get() override { return in_.get(); }
  int Peek() override { return in_.peek(); }
  bool Failed() const override { return in_.bad(); }
  bool HasReadAhead() const override { return in_.rdbuf()->in_avail() > 0; }

 private:
  std::istream& in_;
};

class StreamOutput : public ByteOutput {
 public:
  explicit StreamOutput(std::ostream& out) : out_(out) {}
  void Write(const char* data, std::size_t size) override {
    out_.write(data, static_cast<std::streamsize>(size));
  }
  bool Flush() override { return static_cast<bool>(out_.flush()); }

 private:
  std::ostream& out_;
};

}  // namespace

PlainConsole::PlainConsole(std::istream& in, std::ostream& out, std::function<void(int)> pause)
    : PlainConsole(std::make_unique<StreamInput>(in), std::make_unique<StreamOutput>(out), std::move(pause)) {
}

void PlainConsole::SetAsideOutput(std::ostream& aside) {
  SetAsideOutput(std::make_unique<StreamOutput>(aside));
}
