#pragma once
// The operator steps of one text, one after the other. Each segment's text is
// a GapText, and where its operators stand is kept from step to step: a step
// searches only where the last one changed the segment, and edits the text
// around its own operation, so that its cost does not grow with the text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "eval/gap_text.h"
#include "eval/step_notes.h"

class OperatorSteps {
 public:
  // With `worked`, every step adds there what it worked out: one operation
  // for each segment it changed.
  explicit OperatorSteps(std::string text, WorkedOperations* worked = nullptr);

  // One operator step, as OperatorStep makes it.
  bool Next(std::string& error);
  // The text after the steps made so far.
  const std::string& Text();
  // The same, when no more steps are to be made.
  std::string Take();

 private:
  // Where each operator that a step may take first stands: the first of each
  // kind, the last power; npos for none.
  struct Places {
    std::size_t factorial = std::string::npos;
    std::size_t percent = std::string::npos;
    std::size_t degree = std::string::npos;
    std::size_t minute = std::string::npos;
    std::size_t lastPower = std::string::npos;
    std::size_t product = std::string::npos;
    std::size_t sum = std::string::npos;
  };
  struct Segment {
    GapText text;
    Places places;
  };
  // The operation that a step makes, and the function that makes it.
  struct Operation {
    std::size_t position;
    std::size_t (*step)(std::string& segment, std::size_t position, std::string& error,
                        WorkedOperation* worked);
  };
  static Segment SegmentOf(std::string text);
  // The places of `part`, which begins at `offset` in its text.
  static Places FindPlaces(std::string_view part, std::size_t offset);
  // The places after `change`, which left the text `changed` from its start.
  static Places PlacesAfter(const Places& was, const GapText& text, const TextChange& change,
                            std::string_view changed);
  static Operation Choose(const Places& places);
  bool Step(Segment& segment, std::string& error);

  // The first segment, and those after commas.
  Segment first_;
  std::vector<Segment> more_;
  std::string joined_;  // the text of all segments
  WorkedOperations* worked_;
};
