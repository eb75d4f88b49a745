#pragma once
// A sink for the driver's tests: every report of an evaluation, in order, as
// "kind: text". One that takes nothing records only what a quiet sink would
// be told. One made with `notes` records every step's note after it, as
// "note: text".

#include <string>
#include <vector>

#include "eval/step_sink.h"

class RecordingSink : public StepSink {
 public:
  explicit RecordingSink(bool takes = true, bool notes = false) : StepSink(takes, takes, notes) {}
  void Expression(const std::string& shown) override { reports.push_back("expression: " + shown); }
  void Step(const std::string& shown) override { reports.push_back("step: " + shown); }
  void ExplainedStep(const std::string& shown, const std::string& note) override {
    Step(shown);
    reports.push_back("note: " + note);
  }
  void Result(const std::string& shown) override { reports.push_back("result: " + shown); }
  void Error(const std::string& message) override { reports.push_back("error: " + message); }
  void Refusal(const std::string& message) override { reports.push_back("refusal: " + message); }
  std::vector<std::string> reports;
};
