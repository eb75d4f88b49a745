#pragma once
// The lines every part prints the same way.

#include <cstddef>
#include <string>

// `message` in the error colour, each of its lines (separated by CR LF) on a
// line of its own. While a script line runs, each line names the script and
// the line's number first, as "NAME:LINE: ".
void PrintError(const std::string& message);

// PrintError for a failure that the run goes on after but that fails it (an
// output file that cannot be written): the console reports it further.
void PrintRunFailure(const std::string& message);

// `hint` on a line of its own in the message colour, aside from the answers
// (Console::WriteAside). Hints never fail a run.
void PrintHint(const std::string& hint);

// From now on every error line fails the run (FailRun): lines given with
// -e, whose status a shell tests.
void FailRunOnErrorLines();

// While it lives, errors are those of the script `name` at the line last
// given to AtLine; at its end, errors are again those of the place before.
class ScriptErrorPlace {
 public:
  explicit ScriptErrorPlace(const std::string& name);
  ~ScriptErrorPlace();
  ScriptErrorPlace(const ScriptErrorPlace&) = delete;
  ScriptErrorPlace& operator=(const ScriptErrorPlace&) = delete;

  // Inline: a script's loop sets it at every line.
  void AtLine(std::size_t line) { line_ = line; }
  // "NAME:LINE: ".
  std::string Prefix() const;

 private:
  const std::string& name_;
  std::size_t line_ = 0;
  const ScriptErrorPlace* outer_;
};
