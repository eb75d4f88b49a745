#pragma once
// A plain console that writes nowhere, so that benchmarks measure the work
// and not the terminal.

#include <sstream>
#include <streambuf>

#include "platform/console.h"
#include "platform/plain_console.h"
#include "shell/startup.h"

// A stream buffer that throws every character away.
class DiscardingBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
};

// Installs the console and resets the program state while it lives.
class DiscardingConsole {
 public:
  DiscardingConsole() {
    SetConsole(&console_);
    ResetProgramState();
  }
  ~DiscardingConsole() { SetConsole(nullptr); }

 private:
  DiscardingBuffer buffer_;
  std::ostream out_{&buffer_};
  std::istringstream in_;
  PlainConsole console_{in_, out_, nullptr};
};
