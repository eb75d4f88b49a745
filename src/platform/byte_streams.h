#pragma once
// The bytes a plain console reads and writes: the program's standard input,
// output and error, the text of its -e lines, or, in the tests, C++ streams.

#include <cstddef>
#include <memory>
#include <string>

class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // The next byte as an unsigned char, or EOF at the end, on a read error,
  // or when a stop signal came while it was awaited (see platform/signals.h).
  virtual int Get() = 0;
  // The byte Get() would return, without taking it.
  virtual int Peek() = 0;
  // Whether a read has failed; errno tells why.
  virtual bool Failed() const = 0;
  // Whether the next byte has been read already, so that Get() cannot wait
  // for it. False at the end, which a read must find first.
  virtual bool HasReadAhead() const = 0;
};

class ByteOutput {
 public:
  virtual ~ByteOutput() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
  // Passes the written bytes on; false once a write has failed (errno tells why).
  virtual bool Flush() = 0;
};

std::unique_ptr<ByteInput> StandardInput();
std::unique_ptr<ByteInput> TextInput(std::string text);
std::unique_ptr<ByteOutput> StandardOutput();
std::unique_ptr<ByteOutput> StandardError();
