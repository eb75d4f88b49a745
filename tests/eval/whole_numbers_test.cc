#include "eval/whole_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "eval/driver.h"
#include "eval/line_pipeline.h"
#include "eval/operator_steps.h"
#include "eval/operators.h"
#include "eval/recording_sink.h"
#include "eval/step_notes.h"
#include "test_support.h"
#include "text/extended_syntax.h"
#include "text/number_token.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"
#include "text/validation.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

// The whole-number path passes over stages and steps that cannot change its
// texts. Every test here holds it against the full course: the stages one by
// one, and the driver's operator steps one by one.

namespace {

// What a line came to: the outcome, the text (or the integer's digits) and
// every report of the evaluation.
struct Course {
  std::string outcome;
  std::string text;
  std::vector<std::string> reports;
  bool operator==(const Course&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Course& course) {
  out << course.outcome << " " << course.text;
  for (const std::string& report : course.reports) out << " | " << report;
  return out;
}

const char* OutcomeName(PipelineOutcome outcome) {
  return outcome == PipelineOutcome::kEvaluated ? "evaluated"
         : outcome == PipelineOutcome::kRefused ? "refused"
                                                : "failed";
}

// Every stage of `kind` run in full, with no text passed over.
Course FullStages(std::string text, const PipelineKind& kind, bool takes) {
  RecordingSink sink(takes);
  std::string error;
  if (kind.stripSpaces) StripSpaces(text, 1);
  SubstituteVariables(text, error);
  bool prepared = error.empty();
  if (prepared && kind.extendedSyntax && settings.extendedSyntax) text = ApplyExtendedSyntax(text);
  if (prepared && kind.validate && !PassesValidation(text)) {
    error = kNotValidExpression;
    prepared = false;
  }
  if (!prepared) {
    if (kind.answers) sink.Refusal(error);
    return {"refused", text, sink.reports};
  }
  StripProductSigns(text);
  if (kind.tidying != NumberTidying::kNone)
    TidyNumberText(text, kind.tidying == NumberTidying::kTrailingZerosOnly);
  EvaluateExpression(text, sink, CurrentEvaluationContext(), error);
  if (!error.empty()) {
    if (kind.answers) sink.Error(error);
    return {"failed", text, sink.reports};
  }
  if (kind.answers) SetVariable("ANS", text);
  return {"evaluated", text, sink.reports};
}

Course ThroughPipeline(std::string text, const PipelineKind& kind, bool takes) {
  RecordingSink sink(takes);
  std::string error;
  const PipelineOutcome outcome = RunPipeline(text, kind, sink, error);
  return {OutcomeName(outcome), text, sink.reports};
}

// RunPipeline for a caller that keeps the value; `whole` tells whether the
// whole-number path gave an integer.
Course ForTheValue(const std::string& line, const PipelineKind& kind, bool takes, std::int64_t& whole) {
  RecordingSink sink(takes);
  std::string text;
  std::string error;
  const PipelineOutcome outcome = RunPipeline(line, kind, sink, text, whole, error);
  return {OutcomeName(outcome), whole != kNoWhole ? std::to_string(whole) : text, sink.reports};
}

// Values a name can hold beside a plain whole number: zero, a negative
// number, leading zeros, a token, and whole numbers at the edges of the
// integers, some of them set as integers.
void SetSampleVariables() {
  SetVariable("N", "12");
  SetVariable("Z", "0");
  SetVariable("M", "-3");
  SetVariable("L", "007");
  SetVariable("T", "[$1$2$]");
  SetVariable("B", "123456789012345678901234567890");
  SetVariable("H", "99999999999999999");
  SetVariable("E", "999999999999999999");
  SetWholeVariable("W", 4321);
  SetWholeVariable("V", -8);
  SetWholeVariable("R", 5);
  SetVariable("R", "2.5");  // a text replaces the integer
}

std::vector<std::string> SampleTexts() {
  std::vector<std::string> texts = {"",
                                    "0",
                                    "00",
                                    "01",
                                    "10",
                                    "100",
                                    "0+0",
                                    "0/0",
                                    "1/0",
                                    "1+",
                                    "+1",
                                    "-1",
                                    "1--1",
                                    "1**2",
                                    "1++2",
                                    "1+-2",
                                    "2^3",
                                    "0^0",
                                    "2^-1",
                                    "007+1",
                                    "5+100",
                                    "1.50",
                                    "1.5+2",
                                    ".5",
                                    "5.",
                                    "5+05",
                                    "50+0",
                                    "99999999999999999999",
                                    "99999999999999999999*99999999999999999999",
                                    "10^400",
                                    "10^4000",
                                    "9^9^9",
                                    "2*3+4",
                                    "1-2-3",
                                    "100000",
                                    "1 + 2",
                                    " 7",
                                    "1,2",
                                    "1e5",
                                    "2!",
                                    "50%",
                                    "(2)",
                                    "2(3)",
                                    "[$1$2$]",
                                    "[$1$2$]+1",
                                    "SIN(0)",
                                    "1E5+1",
                                    "n",
                                    "NN",
                                    "N1",
                                    "1N",
                                    "Q",
                                    "Q+1",
                                    "SIN",
                                    "SIN+1",
                                    "ANS"};
  // Every sample name alone and around each operator.
  const std::vector<std::string> operands = {"W",
                                             "V",
                                             "R",
                                             "N",
                                             "Z",
                                             "M",
                                             "L",
                                             "T",
                                             "B",
                                             "H",
                                             "E",
                                             "7",
                                             "0",
                                             "99999999999999999",
                                             "999999999999999999",
                                             "1000000000000000000"};
  for (const std::string& left : operands) {
    texts.push_back(left);
    for (char op : std::string("+-*/^")) {
      for (const std::string& right : operands) texts.push_back(left + op + right);
    }
  }
  const std::string alphabet = "0123456789001+-*/^.(),NMZW";
  std::uint32_t seed = 20;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    std::string text;
    for (std::uint32_t n = 1 + (seed >> 28) % 9; n > 0; --n) {
      seed = seed * 1664525u + 1013904223u;
      text += alphabet[(seed >> 16) % alphabet.size()];
    }
    texts.push_back(text);
  }
  return texts;
}

}  // namespace

// Every text, plain or not, must come out of RunPipeline as the full stages
// make it, with every setting that the stages read, for every kind of line,
// for a sink that takes every report and for one that takes none (which
// lets the whole-number path take the text); and a caller that keeps the
// value must get the same value.
TEST(WholeNumbers, RunPipelineGivesWhatTheFullStagesGive) {
  PlainFixtureConsole console;
  SetSampleVariables();
  const std::vector<std::string> texts = SampleTexts();
  const PipelineKind kinds[] = {kPromptLine, kScriptLine, kConditionSide, kSetValue, kFunctionText};
  int integers = 0;
  for (bool extended : {false, true}) {
    settings.extendedSyntax = extended;
    for (int decimals : {0, 4, 255}) {
      settings.decimals = static_cast<std::int16_t>(decimals);
      for (const PipelineKind& kind : kinds) {
        for (bool takes : {true, false}) {
          for (const std::string& text : texts) {
            const Course full = FullStages(text, kind, takes);
            ASSERT_EQ(ThroughPipeline(text, kind, takes), full)
                << text << " EXT " << extended << " DEC " << decimals << " takes " << takes;
            std::int64_t whole = kNoWhole;
            const Course value = ForTheValue(text, kind, takes, whole);
            // The value of a line that fails is of no use.
            if (full.outcome != "evaluated") {
              ASSERT_EQ(value.outcome, full.outcome) << text;
              continue;
            }
            ASSERT_EQ(value, full) << text << " EXT " << extended << " DEC " << decimals << " takes "
                                   << takes;
            if (whole == kNoWhole) continue;
            ++integers;
            ASSERT_FALSE(takes || kind.answers) << text << ": the whole-number path shows nothing";
          }
        }
      }
    }
  }
  EXPECT_GT(integers, 1000) << "the whole-number path took too few texts to prove anything";
}

// The path gives an integer only to work that shows nothing and waits for
// nothing: no answer to ANS, no sink that takes a report, no DELAY.
TEST(WholeNumbers, TakesOnlyWorkThatShowsNothing) {
  PlainFixtureConsole console;
  SetSampleVariables();
  struct Case {
    std::string text;
    std::int64_t whole;  // kNoWhole: the full stages give the value
  };
  // H+1 is written back as a token, N/2 is a quotient, B is too long for
  // the integer, L has leading zeros, N+1+1 two operations.
  const Case cases[] = {{"N+1", 13},       {"Z-N", -12},    {"W*2", 8642},     {"N", 12},
                        {"W", 4321},       {"7", 7},        {"V+1", -7},       {"H+1", kNoWhole},
                        {"N/2", kNoWhole}, {"B", kNoWhole}, {"L+1", kNoWhole}, {"N+1+1", kNoWhole}};
  for (const Case& c : cases) {
    std::int64_t whole = 1234;
    ForTheValue(c.text, kSetValue, false, whole);
    EXPECT_EQ(whole, c.whole) << c.text;
    ForTheValue(c.text, kSetValue, true, whole);
    EXPECT_EQ(whole, kNoWhole) << c.text << " with a sink that takes the steps";
    ForTheValue(c.text, kPromptLine, false, whole);
    EXPECT_EQ(whole, kNoWhole) << c.text << " for a line that answers";
  }
  // A pause before each step is the driver's to make.
  settings.delayMs = 1;
  std::int64_t whole = 1234;
  EXPECT_EQ(ForTheValue("N+1", kSetValue, false, whole).text, "13");
  EXPECT_EQ(whole, kNoWhole);
  EXPECT_EQ(console.Pauses(), (std::vector<int>{1}));
}

// A side of IF read as a whole number must have the value the decimal reader
// gives its digits.
TEST(WholeNumbers, ReadsWholeNumbersAsTheDecimalReaderDoes) {
  PlainFixtureConsole console;
  // Every integer below a million, and random ones up to twenty digits.
  std::vector<std::string> wholes;
  for (int n = 0; n < 1000000; ++n) wholes.push_back(std::to_string(n));
  std::uint64_t seed = 20;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    const std::string digits = std::to_string(seed >> (seed & 31));
    wholes.push_back(digits);
    wholes.push_back(digits.substr(0, 1 + (seed >> 40) % digits.size()));
  }
  QuietSink quiet;
  std::string text;
  std::string error;
  for (const std::string& digits : wholes) {
    std::int64_t whole = kNoWhole;
    ASSERT_EQ(RunPipeline(digits, kConditionSide, quiet, text, whole, error), PipelineOutcome::kEvaluated)
        << digits;
    const Number value = whole != kNoWhole ? static_cast<Number>(whole) : TokenValue(text);
    ASSERT_EQ(value, TokenValue(digits)) << digits;
    ASSERT_EQ(whole != kNoWhole, digits.size() <= 18) << digits;
  }
}

// Random sums, differences and products of short whole numbers, worked out
// in integers, must give the digits that the full stages give.
TEST(WholeNumbers, WorksOutSumsDifferencesAndProductsAsTheFullStagesDo) {
  PlainFixtureConsole console;
  std::uint64_t seed = 21;
  int worked = 0;
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (int side = 0; side < 2; ++side) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      if (side == 1) text += "+-*"[(seed >> 20) % 3];
      text += std::to_string((seed >> 24) >> ((seed >> 8) % 40));
    }
    std::int64_t whole = kNoWhole;
    const Course value = ForTheValue(text, kSetValue, false, whole);
    if (whole == kNoWhole) continue;
    ++worked;
    ASSERT_EQ(value, FullStages(text, kSetValue, false)) << text;
  }
  EXPECT_GT(worked, 50000);
}

// A run of digits has no group and no operator, so no step and no pause:
// the expression and the result alone, the text as it was.
TEST(WholeNumbers, ARunOfDigitsIsItsOwnResult) {
  PlainFixtureConsole console;
  settings.delayMs = 500;
  const std::vector<std::string> runs = {"0",
                                         "7",
                                         "007",
                                         "100000",
                                         "5000050000",
                                         "1000000000000000000000",
                                         "123456789012345678901234567890",
                                         std::string(400, '9')};
  for (const std::string& digits : runs) {
    RecordingSink sink;
    std::string text = digits;
    std::string error = "left over";
    EvaluateExpression(text, sink, CurrentEvaluationContext(), error);
    EXPECT_EQ(text, digits);
    EXPECT_EQ(error, "");
    ASSERT_EQ(sink.reports.size(), 2u) << digits;
    EXPECT_EQ(sink.reports[0],
              sink.reports[1].substr(std::string("result: ").size()).insert(0, "expression: "));
  }
  EXPECT_TRUE(console.Pauses().empty());
  EXPECT_EQ(RunPlain("0\n1000000000000000000000\n").output, "0\n\n1000000000000000000000\n\n");
}

namespace {

std::string Shown(const std::string& text) {
  std::string shown = BracketsToParentheses(ToDisplayText(text, ShownDecimals()));
  TidyNumberText(shown, true);
  return shown;
}

// The driver's whole course for a text without groups, quotes and commas:
// operator steps until none is left, each paused for and shown, and the
// final text checked to be a number.
void EvaluateStepByStep(std::string& text, RecordingSink& sink, std::string& error) {
  sink.Expression(Shown(text));
  std::size_t budget = 4 * text.size() + 16;
  while (OperatorStep(text, error)) {
    if (!error.empty()) {
      error = "Error: " + error;
      return;
    }
    if (budget-- == 0) return;
    if (settings.delayMs > 0) TheConsole().Pause(settings.delayMs);
    sink.Step(Shown(text));
  }
  if (!IsNumberText(text)) {
    error = kNotValidExpression;
    return;
  }
  sink.Result(Shown(text));
}

}  // namespace

// One operator between two runs of digits takes one step, and its result
// none: the driver goes straight to that step, which must be the one the
// step by step course makes, with every DEC and a DELAY.
TEST(WholeNumbers, OneOperatorBetweenDigitsTakesTheStepsOfTheFullCourse) {
  std::vector<std::string> texts = {"0/0",
                                    "1/0",
                                    "0^0",
                                    "0^5",
                                    "2^99999",
                                    "10^4000",
                                    "10^4932",
                                    "9^9",
                                    "5-7",
                                    "7-7",
                                    "1/3",
                                    "2/3",
                                    "99999999999999999999*9",
                                    "0-0",
                                    "0*0",
                                    "007+1",
                                    "5+05",
                                    "100000-1",
                                    "5000050000+100000",
                                    "3^40",
                                    "2^64",
                                    "99999999999999999*10",
                                    "1/1024",
                                    "1-99999999999999999999",
                                    "99999999999999999+0",
                                    "99999999999999998+1",
                                    "99999999999999999+1",
                                    "0-99999999999999999",
                                    "0-100000000000000000",
                                    "1-100000000000000000",
                                    "999999999999999999+1",
                                    "999999999999999999*999999999999999999",
                                    "9999999999*9999999999",
                                    "4294967296*4294967296",
                                    "316227766*316227766",
                                    "999999999999999999-999999999999999999",
                                    "0*999999999999999999"};
  std::mt19937_64 random(20);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int side = 0; side < 2; ++side) {
      if (side == 1) text += "+-*/^"[random() % 5];
      for (int n = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 25 : 6)); n > 0; --n) {
        text += static_cast<char>('0' + random() % 10);
      }
    }
    texts.push_back(text);
  }
  for (int decimals : {0, 4, 17, 255}) {
    for (int delay : {0, 30}) {
      for (const std::string& text : texts) {
        std::string direct = text;
        std::string stepwise = text;
        std::string directError;
        std::string stepwiseError;
        RecordingSink directSink;
        RecordingSink stepwiseSink;
        std::vector<int> directPauses;
        {
          PlainFixtureConsole console;
          settings.decimals = static_cast<std::int16_t>(decimals);
          settings.delayMs = static_cast<std::int16_t>(delay);
          EvaluateExpression(direct, directSink, CurrentEvaluationContext(), directError);
          directPauses = console.Pauses();
        }
        PlainFixtureConsole console;
        settings.decimals = static_cast<std::int16_t>(decimals);
        settings.delayMs = static_cast<std::int16_t>(delay);
        EvaluateStepByStep(stepwise, stepwiseSink, stepwiseError);
        ASSERT_EQ(directError, stepwiseError) << text;
        if (!directError.empty()) continue;  // the text is of no further use
        ASSERT_EQ(direct, stepwise) << text;
        ASSERT_EQ(directSink.reports, stepwiseSink.reports) << text;
        ASSERT_EQ(directPauses, console.Pauses()) << text;
      }
    }
  }
}

// A note needs the operands and the operator, which the integer shortcut
// does not keep: with notes the one step goes the general way, and its note
// is the one that the general operator step tells.
TEST(WholeNumbers, TheOneStepWithItsNoteIsTheGeneralStep) {
  std::vector<std::string> texts = {"2+3", "5-7",  "0-0",  "99999999999999999+1", "9999999999*9999999999",
                                    "1/3", "2^64", "007+1"};
  std::mt19937_64 random(32);
  for (int i = 0; i < 300; ++i) {
    texts.push_back(std::to_string(random() % 100000) + "+-*/^"[random() % 5] +
                    std::to_string(random() % 1000));
  }
  PlainFixtureConsole console;
  for (const std::string& text : texts) {
    WorkedOperations worked;
    OperatorSteps general(text, &worked);
    std::string generalError;
    ASSERT_TRUE(general.Next(generalError)) << text;
    std::string direct = text;
    std::string error;
    RecordingSink sink(true, true);
    EvaluateExpression(direct, sink, CurrentEvaluationContext(), error);
    if (!generalError.empty()) {
      EXPECT_EQ(error, "Error: " + generalError) << text;
      continue;
    }
    ASSERT_EQ(error, "") << text;
    const std::vector<std::string> expected = {"expression: " + Shown(text), "step: " + Shown(general.Text()),
                                               "note: " + NoteText(worked, ShownDecimals()),
                                               "result: " + Shown(general.Text())};
    EXPECT_EQ(sink.reports, expected) << text;
  }
}
