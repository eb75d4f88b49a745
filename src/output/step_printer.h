#pragma once
// The steps of an evaluation on the console, through the coloured echo, and
// in the output file while writing is on.

#include <memory>
#include <string>
#include <string_view>

#include "eval/step_sink.h"
#include "output/output_record.h"
#include "vars/settings.h"

// Result-only mode shows only the result on the console; the file still gets
// every step. While quiet is on the console shows no step and no result;
// errors show always.
//
// The file gets the evaluation as one record: its entries are gathered and
// written when the record ends, at EndRecord or when the printer goes.
class StepPrinter : public StepSink {
 public:
  // What the printer takes follows the settings as they stand when it is
  // made. With `assignedName`, the evaluation of the value of that name
  // (SET), which outlives the printer: its expression is recorded as the
  // assignment "NAME = expression".
  explicit StepPrinter(std::string_view assignedName = {})
      : StepSink(settings.writeToFile || (!settings.quiet && !settings.resultOnly),
                 settings.resultOnly && !settings.quiet, settings.explainSteps),
        assignedName_(assignedName) {}
  StepPrinter(const StepPrinter&) = delete;
  StepPrinter& operator=(const StepPrinter&) = delete;
  // A printer is made for every line of a script; one that gathered nothing
  // has no record to write or free.
  ~StepPrinter() override { EndRecord(); }

  void Expression(const std::string& shown) override;
  void Step(const std::string& shown) override;
  void ExplainedStep(const std::string& shown, const std::string& note) override;
  void Result(const std::string& shown) override;
  void Error(const std::string& message) override;
  void Refusal(const std::string& message) override;

  // Writes the entries gathered so far as one record, if there are any. An
  // evaluation that stops early keeps in the file what it has shown.
  void EndRecord() {
    if (record_) WriteGathered();
  }
  // Forgets the entries gathered so far: the file gets none of them.
  void DropRecord() { record_.reset(); }

 private:
  void WriteGathered();
  void Gather(RecordEntry::Kind kind, const std::string& text, std::string_view assignedName = {});

  std::string_view assignedName_;
  // Made at the first entry: most evaluations write nothing.
  std::unique_ptr<OutputRecord> record_;
};
