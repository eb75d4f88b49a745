#pragma once
// Where an evaluation reports what it does: the shown expression, each step,
// the result and an error, all in their display form. The console and the
// output file are one sink, a test's recorder another, and a function text
// evaluates into the quiet one.
//
// A sink drops every report that it does not override, so that a new kind
// of report reaches only the sinks that take it.

#include <string>

class StepSink {
 public:
  virtual ~StepSink() = default;

  // Whether the sink takes the expression and the steps, and the result; a
  // display form nobody takes is not made. Fixed when the sink is made: the
  // driver asks at every step.
  bool TakesSteps() const { return takesSteps_; }
  bool TakesResult() const { return takesResult_; }
  // Whether the sink takes the note of every step, which says what the step
  // worked out and why; a sink that takes no steps takes no notes.
  bool TakesNotes() const { return takesNotes_; }

  // The expression as given opens an evaluation; every step follows it. A
  // sink that takes notes gets each step with its note instead; one that
  // does not override that gets the step alone.
  virtual void Expression(const std::string& /*shown*/) {}
  virtual void Step(const std::string& /*shown*/) {}
  virtual void ExplainedStep(const std::string& shown, const std::string& /*note*/) { Step(shown); }
  virtual void Result(const std::string& /*shown*/) {}

  // An evaluation that failed, and a line refused before its evaluation.
  virtual void Error(const std::string& /*message*/) {}
  virtual void Refusal(const std::string& /*message*/) {}

 protected:
  StepSink(bool takesSteps, bool takesResult, bool takesNotes = false)
      : takesSteps_(takesSteps), takesResult_(takesResult), takesNotes_(takesSteps && takesNotes) {}

 private:
  bool takesSteps_;
  bool takesResult_;
  bool takesNotes_;
};

// Takes nothing: the inner evaluations of a function text.
class QuietSink : public StepSink {
 public:
  QuietSink() : StepSink(false, false) {}
};
