/*
 * Builds the note of a step from the list of its operations. NoteText takes them in order and has
 * OperationNote word each one, looking up the rule's text in kRules by the rule's numeric value.
 * The call of a quoted function is first taken apart by FunctionTextOperation and NumberArguments;
 * other operation texts go straight to StepDisplayText. Nothing is kept between calls, and the
 * table is constant.
 */
#include "eval/step_notes.h"

#include <array>
#include <string_view>

#include "eval/driver.h"
#include "eval/operator_text.h"

namespace {

struct RuleText {
  // Read only by RulesInOrder; the lookup goes by index.
  StepRule rule;
  std::string_view text;
};

// In the order of StepRule.
constexpr std::array<RuleText, 15> kRules = {{
    {StepRule::kGroup, "the innermost group first"},
    {StepRule::kBars, "absolute value"},
    {StepRule::kFactorial, "factorial"},
    {StepRule::kPercent, "percent"},
    {StepRule::kDegrees, "degrees to radians"},
    {StepRule::kMinutes, "minutes to radians"},
    {StepRule::kSeconds, "seconds to radians"},
    {StepRule::kPower, "powers first, from the right"},
    {StepRule::kProduct, "products and quotients before sums, left to right"},
    {StepRule::kSum, "sums and differences, left to right"},
    {StepRule::kFunction, "the function "},
    {StepRule::kQuotedFunction, ""},
    {StepRule::kImplicitProduct, "an implicit product written out"},
    {StepRule::kSigns, "signs combined: like signs give +, unlike signs give -"},
    {StepRule::kBrackets, "a single value needs no brackets"},
}};

constexpr bool RulesInOrder() {
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    // A row missing from a table whose size was raised is zero-initialised, so it reads as kGroup
    // and fails here too.
    if (static_cast<std::size_t>(kRules[i].rule) != i) return false;
  }
  return true;
}
// OperationNote indexes without a search, so a misplaced row would give a step another rule's
// words.
static_assert(RulesInOrder());

// The arguments of a function text after its quoted text, which ends at
// `quoteEnd`, in display form.
std::vector<std::string> NumberArguments(std::string_view arguments, std::size_t quoteEnd, int decimals) {
  std::vector<std::string> numbers;
  // Starting at the closing quote passes over commas inside the quoted text.
  std::size_t at = arguments.find(',', quoteEnd);
  while (at != std::string_view::npos) {
    const std::size_t next = arguments.find(',', at + 1);
    // For "X^2",1,2 the commas at 5 and 7 give 1 and then 2; at the last argument `next` is npos,
    // and substr cuts the oversized length at the end.
    numbers.push_back(StepDisplayText(std::string(arguments.substr(at + 1, next - at - 1)), decimals));
    at = next;
  }
  return numbers;
}

// "VAL of F at x", "DERIV of F at x", "INT of F from a to b" for the call
// NAME("F",...).
std::string FunctionTextOperation(std::string_view call, int decimals) {
  const std::size_t open = call.find('(');
  const std::string_view name = call.substr(0, open);
  // Drops the name, the opening parenthesis and the last character, which must be the closing one:
  // INT("X",1,2) leaves "X",1,2.
  const std::string_view arguments = call.substr(open + 1, call.size() - open - 2);
  const std::size_t quoteEnd = arguments.starts_with('"') ? arguments.find('"', 1) : std::string_view::npos;
  // A call that computed a value has its quoted text; any other is shown as
  // it stands.
  if (quoteEnd == std::string_view::npos) return std::string(call);
  std::string text = std::string(name) + " of " + std::string(arguments.substr(1, quoteEnd - 1));
  const std::vector<std::string> numbers = NumberArguments(arguments, quoteEnd, decimals);
  // An INT with a single number falls through to the " at " form.
  if (name == "INT" && numbers.size() >= 2) return text + " from " + numbers[0] + " to " + numbers[1];
  if (!numbers.empty()) text += " at " + numbers[0];
  return text;
}

std::string OperationNote(const WorkedOperation& worked, int decimals) {
  const std::string_view rule = kRules[static_cast<std::size_t>(worked.rule)].text;
  if (worked.operation.empty()) return std::string(rule);
  std::string note = worked.rule == StepRule::kQuotedFunction
                         ? FunctionTextOperation(worked.operation, decimals)
                         : StepDisplayText(worked.operation, decimals);
  note += " = " + StepDisplayText(WrittenBack(worked.value), decimals);
  // The row of kQuotedFunction is empty, so its note ends with the value, without a colon.
  if (rule.empty()) return note;
  note += ": ";
  note += rule;
  // The row's text ends in a space for the name: SIN(1) gives "the function SIN".
  if (worked.rule == StepRule::kFunction) note += worked.operation.substr(0, worked.operation.find('('));
  return note;
}

}  // namespace

std::string NoteText(const WorkedOperations& worked, int decimals) {
  std::string note;
  for (const WorkedOperation& operation : worked) {
    // No separator goes before the first text, and an empty list gives an empty note.
    if (!note.empty()) note += "; ";
    note += OperationNote(operation, decimals);
  }
  return note;
}
