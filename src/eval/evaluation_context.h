#pragma once
// What an evaluation takes from outside beside its sink: the decimals of its
// display forms, the wait before each step, and the hooks that wait and that
// tell whether Ctrl+C has stopped the work. The driver is given it by its
// caller and reads no setting and no console of its own.

#include <string>

struct EvaluationContext {
  int decimals = 4;
  // Waited before every step after the expression, also one that no sink
  // takes; 0 waits for none.
  int delayMs = 0;
  void (*pause)(int milliseconds) = [](int) {};
  // Asked after every wait and every operator step: true, with the message
  // in `error`, once Ctrl+C has stopped the work.
  bool (*interrupted)(std::string& error) = [](std::string&) { return false; };
};
