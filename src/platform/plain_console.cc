#include "platform/plain_console.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/program.h"
#include "platform/signals.h"

namespace {

// Text that goes out unchanged: ASCII reads the same in UTF-8, and no CR.
bool PassesUnchanged(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r'; });
}

// `text` as UTF-8 without CRs.
void WriteText(ByteOutput& out, const std::string& text) {
  if (PassesUnchanged(text)) {
    out.Write(text.data(), text.size());
    return;
  }
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    if (c != '\r') plain += c;  // a CR LF inside a message is one "\n" here
  }
  std::string utf8 = Cp437ToUtf8(plain);
  out.Write(utf8.data(), utf8.size());
}

}  // namespace

PlainConsole::PlainConsole(std::unique_ptr<ByteInput> in, std::unique_ptr<ByteOutput> out,
                           std::function<void(int)> pause)
    : in_(std::move(in)),
      out_(std::move(out)),
      pause_(std::move(pause)),
      lastFlushMs_(SteadyMilliseconds()) {}

void PlainConsole::Write(const std::string& text) {
  unflushed_ = true;
  WriteText(*out_, text);
}

void PlainConsole::NewLine() {
  unflushed_ = true;
  out_->Write("\n", 1);
}

// Nothing depends on the aside line: a failed write of it is not looked for.
void PlainConsole::WriteAside(const std::string& line) {
  if (!aside_) return;
  FlushOutput();
  WriteText(*aside_, line + "\n");
  aside_->Flush();
}

void PlainConsole::FlushOutput() {
  if (!out_->Flush()) FatalError("write to standard output", errno);
  unflushed_ = false;
  lastFlushMs_ = SteadyMilliseconds();
}

// Work that runs for long looks at the keyboard now and then: what it has
// written goes out then, unless a write went out a moment ago. Inline, as is
// EndIfStopped, since a loop looks at every turn.
inline void PlainConsole::FlushIfDue() {
  if (unflushed_ && SteadyMilliseconds() - lastFlushMs_ >= kProgressFlushMs) FlushOutput();
}

void PlainConsole::EndStopped() {
  FlushOutput();
  EndProgram(StopStatus(StopSignal()));
}

inline void PlainConsole::EndIfStopped() {
  if (StopSignal() != 0) [[unlikely]]
    EndStopped();
}

bool PlainConsole::KeyPressed() {
  EndIfStopped();
  FlushIfDue();
  return true;
}

// Output is flushed before every read that may wait, so a reader at the other
// end of a pipe has every answer before it must send more. Lines that have
// come already are answered first: a write per line would cost more than the
// line.
void PlainConsole::FlushBeforeReading() {
  if (!in_->HasReadAhead()) FlushOutput();
}

// The input ends early for a stop signal: the program ends here instead.
int PlainConsole::NextByte() {
  FlushBeforeReading();
  int c = in_->Get();
  if (c == EOF) EndIfStopped();
  if (c == EOF && in_->Failed()) FatalError("read standard input", errno);
  return c;
}

int PlainConsole::PeekByte() {
  FlushBeforeReading();
  int c = in_->Peek();
  if (c == EOF) EndIfStopped();
  return c;
}

// What was written after the last read must show, or its failure must.
void PlainConsole::EndOfInput() {
  FlushOutput();
  EndProgram(RunStatus());
}

bool PlainConsole::NextInputLine(std::string& utf8, std::size_t& characters) {
  utf8.clear();
  characters = 0;
  // Lines read ahead need no wait, at which a stop would be seen.
  EndIfStopped();
  if (ended_) return false;
  std::size_t bytes = 0;
  for (int c; (c = NextByte()) != '\n';) {
    if (c == EOF) {
      ended_ = true;
      if (bytes == 0) return false;
      break;
    }
    if (++bytes > kMaxEndlessBytes) {
      ended_ = true;
      break;
    }
    if (utf8.size() < kMaxLineBytes) utf8 += static_cast<char>(c);
    characters += (c & 0xC0) != 0x80;
  }
  // A CR LF line end: the CR is no character of the line.
  if (!utf8.empty() && utf8.back() == '\r' && bytes == utf8.size()) {
    utf8.pop_back();
    --characters;
  }
  return true;
}

int PlainConsole::ReadKey() {
  int c = ended_ ? EOF : NextByte();
  if (c == EOF) EndOfInput();
  if (c == '\r' && PeekByte() == '\n') in_->Get();  // a CR LF line end is one Enter
  if (c == '\n' || c == '\r') return 13;
  if (c < 0x80) return c;
  // A UTF-8 sequence is one key: gather its continuation bytes.
  std::string sequence(1, static_cast<char>(c));
  while ((PeekByte() & 0xC0) == 0x80) sequence += static_cast<char>(in_->Get());
  std::string key = Utf8ToCp437(sequence);
  return key.empty() ? 0 : static_cast<unsigned char>(key[0]);
}

std::string PlainConsole::ReadLine() {
  std::string line;
  std::size_t characters = 0;
  if (!NextInputLine(line, characters)) EndOfInput();
  return Utf8ToCp437(line);
}

// What was written shows during the pause, which is there to watch it; a
// pause that a stop signal cuts short ends the program.
void PlainConsole::Pause(int milliseconds) {
  FlushOutput();
  if (pause_) pause_(milliseconds);
  EndIfStopped();
}

// The output goes first, so that the two streams read in order when they
// are one.
void PlainConsole::ReportFailedRun(const std::string& message) {
  FlushOutput();
  ReportOnStandardError(message);
  FailRun();
}
