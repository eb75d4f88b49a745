#pragma once
// Where an evaluation reports what it does: the shown expression, each step,
// the result and an error, all in their display form. The console and the
// output file are one sink, a test's recorder another, and a function text
// evaluates into the quiet one.

#include <string>

class StepSink {
 public:
  virtual ~StepSink() = default;

  // Whether the sink takes the expression and the steps, and the result; a
  // display form nobody takes is not made.
  virtual bool TakesSteps() const = 0;
  virtual bool TakesResult() const = 0;

  // The expression as given opens an evaluation; every step follows it.
  virtual void Expression(const std::string& shown) = 0;
  virtual void Step(const std::string& shown) = 0;
  virtual void Result(const std::string& shown) = 0;

  // An evaluation that failed, and a line refused before its evaluation.
  virtual void Error(const std::string& message) = 0;
  virtual void Refusal(const std::string& message) = 0;
};

// Takes nothing: the inner evaluations of a function text.
class QuietSink : public StepSink {
 public:
  bool TakesSteps() const override { return false; }
  bool TakesResult() const override { return false; }
  void Expression(const std::string&) override {}
  void Step(const std::string&) override {}
  void Result(const std::string&) override {}
  void Error(const std::string&) override {}
  void Refusal(const std::string&) override {}
};
