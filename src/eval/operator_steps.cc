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
// ends: the sixth arithmetic operator from its own on at the most (its own or
// a sign, a second sign, the operator, two signs of the right operand, and
// the operator after it). A postfix operation reads no further than the first
// one after it. So the text before that end is all an operation needs.
constexpr int kOperatorsRead = 6;

std::size_t OperationEnd(const GapText& text, std::size_t position) {
  std::size_t end = position;
  for (int read = 0; read < kOperatorsRead; ++read) {
    end = text.FindFirst(kArithmeticOperators, end, text.Size());
    if (end == kNone) return text.Size();
    ++end;
  }
  return end;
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

OperatorSteps::OperatorSteps(std::string text) {
  // Most texts are one segment; they need no splitting.
  std::size_t start = 0;
  for (std::size_t comma = text.find(','); comma != kNone; comma = text.find(',', start)) {
    std::string segment = text.substr(start, comma - start);
    const Places places = FindPlaces(segment, 0);
    segments_.push_back({GapText(std::move(segment)), places});
    start = comma + 1;
  }
  if (start > 0) text.erase(0, start);
  const Places places = FindPlaces(text, 0);
  segments_.push_back({GapText(std::move(text)), places});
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
  const std::size_t end = OperationEnd(text, operation.position);
  std::string& before = text.Before(end);
  const std::size_t from = operation.step(before, operation.position, error);
  // A segment that is only a signed number is left as it was.
  if (from == kNone) return false;
  const TextChange change{from, end, before.size()};
  segment.places = PlacesAfter(segment.places, text, change, std::string_view(before).substr(from));
  return true;
}

bool OperatorSteps::Next(std::string& error) {
  error.clear();
  bool made = false;
  for (Segment& segment : segments_) {
    error.clear();
    made = Step(segment, error) || made;
    if (!error.empty()) break;
  }
  return made;
}

std::string OperatorSteps::Text() const {
  std::string text = segments_.front().text.Text();
  for (std::size_t i = 1; i < segments_.size(); ++i) {
    text += ',';
    text += segments_[i].text.Text();
  }
  return text;
}

std::string OperatorSteps::Take() {
  if (segments_.size() == 1) return segments_.front().text.Take();
  return Text();
}
