#include "eval/operator_steps.h"

#include "eval/binary_operators.h"
#include "eval/operator_text.h"
#include "eval/postfix_operators.h"
#include "text/characters.h"

namespace {

constexpr std::size_t kNone = std::string::npos;

void KeepFirst(std::size_t& place, std::size_t i) {
  if (place == kNone) place = i;
}

// Digits and the characters of tokens, most of a segment, are passed over
// with one look-up instead of a branch on each operator.
constexpr CharSet kOperatorCharacters{"!%'^*/+-" DEGREE_SIGN_TEXT};
constexpr CharSet kFactorial{"!"};
constexpr CharSet kPercent{"%"};
constexpr CharSet kDegree{DEGREE_SIGN_TEXT};
constexpr CharSet kMinute{"'"};
constexpr CharSet kPower{"^"};
constexpr CharSet kProduct{"*/"};
constexpr CharSet kSum{"+-"};

// An operation reads its segment no further than where its right operand
// ends. Counting the runs of arithmetic operators from its own place on, that
// is the first character of the third run at the most: the left operand
// ends within the first run or where the second begins (after a sign or two
// of the first), and the right operand within the run of its operator or
// where the next one begins. A postfix operation reads no further than the
// first run after it. So the text before that end is all an operation needs.
constexpr int kRunsRead = 3;

std::size_t OperationEnd(const GapText& text, std::size_t position) {
  if (text.KeptWhole()) return text.Size();
  int runs = 0;
  bool inRun = false;
  const std::size_t third = text.FindFrom(position, [&](char c) {
    const bool isOperator = kArithmeticOperators.Holds(c);
    const bool starts = isOperator && !inRun;
    inRun = isOperator;
    return starts && ++runs == kRunsRead;
  });
  return third == text.Size() ? third : third + 1;
}

}  // namespace

OperatorSteps::Places OperatorSteps::FindPlaces(std::string_view part, std::size_t offset) {
  Places places;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (!kOperatorCharacters.Holds(part[i])) continue;
    const std::size_t place = offset + i;
    switch (part[i]) {
      case '!': KeepFirst(places.factorial, place); break;
      case '%': KeepFirst(places.percent, place); break;
      case kDegreeSign: KeepFirst(places.degree, place); break;
      case '\'': KeepFirst(places.minute, place); break;
      case '^': places.lastPower = place; break;
      case '*':
      case '/': KeepFirst(places.product, place); break;
      case '+':
      case '-': KeepFirst(places.sum, place); break;
      default: break;
    }
  }
  return places;
}

OperatorSteps::Places OperatorSteps::PlacesAfter(const Places& was, const GapText& text,
                                                 const TextChange& change, std::string_view changed) {
  const Places in = FindPlaces(changed, change.from);
  Places now;
  now.factorial = FirstAfterChange(was.factorial, in.factorial, text, change, kFactorial);
  now.percent = FirstAfterChange(was.percent, in.percent, text, change, kPercent);
  now.degree = FirstAfterChange(was.degree, in.degree, text, change, kDegree);
  now.minute = FirstAfterChange(was.minute, in.minute, text, change, kMinute);
  now.lastPower = LastAfterChange(was.lastPower, in.lastPower, text, change, kPower);
  now.product = FirstAfterChange(was.product, in.product, text, change, kProduct);
  now.sum = FirstAfterChange(was.sum, in.sum, text, change, kSum);
  return now;
}

OperatorSteps::Segment OperatorSteps::SegmentOf(std::string text) {
  const Places places = FindPlaces(text, 0);
  return {GapText(std::move(text)), places};
}

OperatorSteps::OperatorSteps(std::string text, WorkedOperations* worked) : worked_(worked) {
  std::size_t comma = text.find(',');
  // Most texts are one segment; they need no splitting.
  if (comma == kNone) {
    first_.places = FindPlaces(text, 0);
    first_.text = GapText(std::move(text));
    return;
  }
  first_ = SegmentOf(text.substr(0, comma));
  for (;;) {
    const std::size_t start = comma + 1;
    comma = text.find(',', start);
    more_.push_back(SegmentOf(text.substr(start, comma == kNone ? kNone : comma - start)));
    if (comma == kNone) return;
  }
}

// Postfix operators all come before any binary one; powers are taken from
// the right, the other binary operators from the left.
OperatorSteps::Operation OperatorSteps::Choose(const Places& places) {
  if (places.factorial != kNone) return {places.factorial, FactorialStep};
  if (places.percent != kNone) return {places.percent, PercentStep};
  if (places.degree != kNone) return {places.degree, DegreeStep};
  if (places.minute != kNone) return {places.minute, MinuteStep};
  if (places.lastPower != kNone) return {places.lastPower, BinaryStep};
  if (places.product != kNone) return {places.product, BinaryStep};
  if (places.sum != kNone) return {places.sum, BinaryStep};
  return {kNone, nullptr};
}

bool OperatorSteps::Step(Segment& segment, std::string& error) {
  GapText& text = segment.text;
  if (text.Size() == 0 || text.At(0) == '"') return false;
  const Operation operation = Choose(segment.places);
  if (operation.step == nullptr) return false;
  std::string& before = text.Before(OperationEnd(text, operation.position));
  const std::size_t end = before.size();
  WorkedOperation* worked = worked_ == nullptr ? nullptr : &worked_->emplace_back();
  const std::size_t from = operation.step(before, operation.position, error, worked);
  // A segment that is only a signed number is left as it was.
  if (from == kNone) {
    if (worked != nullptr) worked_->pop_back();
    return false;
  }
  // A short text is scanned again whole, a long one where the step changed it.
  if (text.KeptWhole() && before.size() == text.Size()) {
    segment.places = FindPlaces(before, 0);
  } else {
    segment.places = PlacesAfter(segment.places, text, TextChange{from, end, before.size()},
                                 std::string_view(before).substr(from));
  }
  return true;
}

bool OperatorSteps::Next(std::string& error) {
  error.clear();
  bool made = Step(first_, error);
  // An error ends the step: the segments after it are not looked at.
  for (Segment& segment : more_) {
    if (!error.empty()) break;
    made = Step(segment, error) || made;
  }
  return made;
}

const std::string& OperatorSteps::Text() {
  if (more_.empty()) return first_.text.Whole();
  joined_ = first_.text.Whole();
  for (Segment& segment : more_) {
    joined_ += ',';
    joined_ += segment.text.Whole();
  }
  return joined_;
}

std::string OperatorSteps::Take() {
  if (more_.empty()) return first_.text.Take();
  Text();
  return std::move(joined_);
}
