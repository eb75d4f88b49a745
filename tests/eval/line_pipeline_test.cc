/*
 * Tests the path of one line of input: spaces go, variable names are replaced, the extended syntax
 * is applied if it is on, and the text is validated, tidied and evaluated step by step into a
 * sink. The first tests look at the screen, the output file and ANS. The later ones guard
 * shortcuts: RunPipeline is held against FullPipeline, which calls the stages one by one, and
 * ReadPlainValue, ReadPlainInteger and ReadPlainOperation are held against RunPipeline. A direct
 * reader may decline a text, but what it accepts must match.
 */
#include "eval/line_pipeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "eval/driver.h"
#include "eval/step_sink.h"
#include "output/step_printer.h"
#include "platform/screen_model.h"
#include "test_support.h"
#include "text/extended_syntax.h"
#include "text/number_token.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"
#include "text/validation.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

// A refused line shows only its message, while an accepted one is echoed in its prepared form:
// +.50*2 as 0.5*2, and 2*(3+4) without the product sign before the bracket. 2**3 is refused here
// because the extended syntax is off.
TEST(LinePipeline, PreparesTheLineBeforeEvaluatingIt) {
  struct Case {
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {"2 + 3", "2+3\n5\n\n"},
      {"+.50*2", "0.5*2\n1\n\n"},
      {"007+1", "7+1\n8\n\n"},
      {"2*(3+4)", "2(3+4)\n2*7\n14\n\n"},
      {"2+*3", "This is not a valid expression.\n\n"},
      {"2**3", "This is not a valid expression.\n\n"},
      {"Y+1", "Error: Variable \"Y\" undefined.\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunPlain(c.input + "\n").output, c.output) << c.input;
}

// ANS is 0 before any result. The second run fails once in evaluation, once in validation and once
// in substitution, and ANS is still 4 after that.
TEST(LinePipeline, StoresTheResultInAnsAndKeepsItAfterAnyFailure) {
  EXPECT_EQ(RunPlain("ANS\n2+3\nANS*2\n").output, "0\n\n2+3\n5\n\n5*2\n10\n\n");
  EXPECT_EQ(RunPlain("4\n1/0\n2+*3\nY\nANS\n").output,
            "4\n\n"
            "1/0\nError: Division by zero.\n\n"
            "This is not a valid expression.\n\n"
            "Error: Variable \"Y\" undefined.\n\n"
            "4\n\n");
}

TEST(LinePipeline, AppliesTheExtendedSyntaxWhenItIsOn) {
  PlainFixtureConsole console;
  settings.extendedSyntax = true;
  RunLinePipeline("2**3");
  // The rewriting comes before validation, which would refuse 2**3 as typed. There is no closing
  // empty line, because RunLinePipeline is called directly and not through RunPlain.
  EXPECT_EQ(console.Output(), "2^3\n8\n");
  EXPECT_EQ(FindVariable("ANS")->value, "8");
}

// An undefined variable and an invalid text stop the line before evaluation, so neither reaches
// the file; 1/0 fails while being evaluated and is written after a separator and its expression.
TEST(LinePipeline, WritesOnlyEvaluationErrorsToTheOutputFile) {
  TempDirectory directory;
  PlainFixtureConsole console;
  settings.writeToFile = true;
  RunLinePipeline("Y");
  RunLinePipeline("2+*3");
  RunLinePipeline("1/0");
  EXPECT_EQ(directory.Read("OUTPUT.TXT"), "----------------------\r\n1/0\r\nError: Division by zero.\r\n");
}

TEST(LinePipeline, PrintsTheErrorInTheErrorColour) {
  ScreenModel screen;
  screen.PushKeys("1/(2-2)\r");
  RunOnScreen(screen);
  int echo = 7;  // the first row below the prompt's
  while (echo < ScreenModel::kRows && screen.RowText(echo) != "1/(2-2)") ++echo;
  // Ends the test if the search ran out of rows, before the colours are read from a row that is
  // not the echo.
  ASSERT_EQ(screen.RowText(echo), "1/(2-2)");
  EXPECT_EQ(screen.Cell(2, echo).color, kMagenta);  // the echo's "/"
  EXPECT_EQ(screen.Cell(3, echo).color, kGreen);
  EXPECT_EQ(screen.RowText(echo + 1), "1/0");
  EXPECT_EQ(screen.RowText(echo + 2), "Error: Division by zero.");
  EXPECT_EQ(screen.Cell(1, echo + 2).color, kMagenta);
}

namespace {

// Keeps every report of an evaluation, in order, as one text.
class RecordingSink : public StepSink {
 public:
  // Asking for steps also keeps the direct readers away: they return false for this sink, since
  // they would have nothing to report to it.
  bool TakesSteps() const override { return true; }
  bool TakesResult() const override { return true; }
  void Expression(const std::string& shown) override { log += "E:" + shown + "\n"; }
  void Step(const std::string& shown) override { log += "S:" + shown + "\n"; }
  void Result(const std::string& shown) override { log += "R:" + shown + "\n"; }
  void Error(const std::string& message) override { log += "X:" + message + "\n"; }
  void Refusal(const std::string& message) override { log += "F:" + message + "\n"; }
  std::string log;
};

// Every stage of `kind` run in full, with no text passed over.
std::string FullPipeline(std::string text, const PipelineKind& kind) {
  RecordingSink sink;
  std::string error;
  if (kind.stripSpaces) StripSpaces(text, 1);
  SubstituteVariables(text, error);
  bool prepared = error.empty();
  // Needs both switches: the kind must allow the syntax and the setting must be on. It has to come
  // before validation, since 2**3 passes only once it is 2^3.
  if (prepared && kind.extendedSyntax && settings.extendedSyntax) text = ApplyExtendedSyntax(text);
  if (prepared && kind.validate && !PassesValidation(text)) {
    error = kNotValidExpression;
    prepared = false;
  }
  // Problems in substitution and validation end here as a refusal, with the text as it stood at
  // that stage. A kind that does not answer reports nothing to the sink.
  if (!prepared) {
    if (kind.answers) sink.Refusal(error);
    return "refused " + text + "\n" + sink.log;
  }
  StripProductSigns(text);
  if (kind.tidying != NumberTidying::kNone)
    TidyNumberText(text, kind.tidying == NumberTidying::kTrailingZerosOnly);
  EvaluateExpression(text, sink, error);
  if (!error.empty()) {
    if (kind.answers) sink.Error(error);
    return "failed " + text + "\n" + sink.log;
  }
  // Reached only after a successful evaluation, which has replaced text by its result; this is why
  // a failing line leaves ANS as it was.
  if (kind.answers) SetVariable("ANS", text);
  return "evaluated " + text + "\n" + sink.log;
}

std::string ThroughPipeline(std::string text, const PipelineKind& kind) {
  RecordingSink sink;
  std::string error;
  const PipelineOutcome outcome = RunPipeline(text, kind, sink, error);
  const char* name = outcome == PipelineOutcome::kEvaluated ? "evaluated "
                     : outcome == PipelineOutcome::kRefused ? "refused "
                                                            : "failed ";
  // Outcome, final text and reports go into one string, so a single comparison with FullPipeline
  // covers them together.
  return name + text + "\n" + sink.log;
}

// Values a name can hold beside a plain whole number: zero, a negative
// number, leading zeros and a token.
void SetSampleVariables() {
  SetVariable("N", "12");
  SetVariable("Z", "0");
  SetVariable("M", "-3");
  SetVariable("L", "007");
  SetVariable("T", "[$1$2$]");
}

}  // namespace

// The pipeline passes over the stages that cannot change a text of whole
// numbers and operators; every text, plain or not, must come out as the full
// stages make it, with every setting that the stages read.
TEST(LinePipeline, GivesWhatTheFullStagesGiveForEveryText) {
  PlainFixtureConsole console;
  SetVariable("N", "12");
  SetVariable("Z", "0");
  SetVariable("M", "-3");
  // Picked for the edges of the shortcut: leading zeros, signs in odd places, a zero divisor,
  // numbers beyond 64 bits, names that are defined or not, and texts that need the other stages,
  // such as tokens, spaces and brackets.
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
                                    "N+1",
                                    "N*N",
                                    "Z+N",
                                    "M+1",
                                    "N",
                                    "M",
                                    "Q+1",
                                    "2(3)",
                                    "(2)",
                                    "1 + 2",
                                    " 7",
                                    "1,2",
                                    "1e5",
                                    "2!",
                                    "50%",
                                    "[$1$2$]",
                                    "[$1$2$]+1",
                                    "SIN(0)",
                                    "1E5+1"};
  // 0 stands here three times and 1 twice, so that leading zeros such as 00 or 01 come up more
  // often.
  const std::string alphabet = "0123456789001+-*/^.(),NMZ";
  // A fixed start gives the same texts on every run, so a failure can be repeated.
  std::uint32_t seed = 20;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    std::string text;
    // The top four bits give 0 to 15, and % 9 brings the length to between 1 and 9 characters: 15
    // makes 1 + 6 = 7.
    for (std::uint32_t n = 1 + (seed >> 28) % 9; n > 0; --n) {
      seed = seed * 1664525u + 1013904223u;
      text += alphabet[(seed >> 16) % alphabet.size()];
    }
    texts.push_back(text);
  }
  const PipelineKind kinds[] = {kPromptLine, kScriptLine, kConditionSide, kSetValue, kFunctionText};
  for (bool extended : {false, true}) {
    settings.extendedSyntax = extended;
    for (int decimals : {0, 4, 17, 255}) {
      settings.decimals = static_cast<std::int16_t>(decimals);
      for (const PipelineKind& kind : kinds) {
        for (const std::string& text : texts) {
          // Both calls may set ANS, in either order, which does no harm because no text here reads
          // it. ASSERT ends the test at the first difference.
          ASSERT_EQ(ThroughPipeline(text, kind), FullPipeline(text, kind))
              << text << " EXT " << extended << " DEC " << decimals;
        }
      }
    }
  }
}

// A side of IF read directly must have the value the full pipeline gives,
// and be read so only when the pipeline would report nothing.
TEST(LinePipeline, ReadsAPlainValueAsThePipelineGivesIt) {
  PlainFixtureConsole console;
  SetSampleVariables();
  SetVariable("B", "123456789012345678901234567890");
  const std::vector<std::string> texts = {"",   "0",   "00", "01", "7",  "100000", "99999999999999999999",
                                          "N",  "n",   "Z",  "M",  "L",  "T",      "B",
                                          "Q",  "SIN", "N1", "1N", " 1", "1 ",     "1.5",
                                          "-1", "+1",  "NN", "ANS"};
  const PipelineKind kinds[] = {kPromptLine, kScriptLine, kConditionSide, kSetValue, kFunctionText};
  QuietSink quiet;
  RecordingSink recording;
  for (bool extended : {false, true}) {
    settings.extendedSyntax = extended;
    for (int decimals : {0, 4, 255}) {
      settings.decimals = static_cast<std::int16_t>(decimals);
      for (const PipelineKind& kind : kinds) {
        for (const std::string& text : texts) {
          Number value = -1;
          std::int64_t whole = -1;
          EXPECT_FALSE(ReadPlainValue(text, kind, recording, value)) << text;
          EXPECT_FALSE(ReadPlainInteger(text, kind, recording, whole)) << text;
          // An integer is read only where the value is, and it is the value.
          const bool integer = ReadPlainInteger(text, kind, quiet, whole);
          // Declining is allowed, but then the integer reader must have declined as well.
          if (!ReadPlainValue(text, kind, quiet, value)) {
            EXPECT_FALSE(integer) << text;
            continue;
          }
          if (integer) {
            EXPECT_EQ(static_cast<Number>(whole), value) << text;
          }
          // The two exceptions have 20 and 30 digits, too many for std::int64_t, which ends near
          // 9.2E18; they can be read as a Number only.
          EXPECT_EQ(integer, text != "99999999999999999999" && text != "B") << text;
          // A kind that answers has to report its result and store it in ANS, which a direct read
          // would skip.
          EXPECT_FALSE(kind.answers) << text;
          std::string full = text;
          std::string error;
          QuietSink fullSink;
          ASSERT_EQ(RunPipeline(full, kind, fullSink, error), PipelineOutcome::kEvaluated) << text;
          EXPECT_EQ(value, TokenValue(full)) << text << " EXT " << extended << " DEC " << decimals;
        }
      }
    }
  }
  Number value = 0;
  // The loops above pass over whatever is declined, so these checks make sure that plain texts are
  // accepted at all. The lower-case n finds N, which holds 12.
  EXPECT_TRUE(ReadPlainValue("100000", kConditionSide, quiet, value));
  EXPECT_EQ(value, 100000);
  EXPECT_TRUE(ReadPlainValue("n", kConditionSide, quiet, value));
  EXPECT_EQ(value, 12);
  // Every integer below a million, and random ones up to twenty digits, as
  // the decimal reader reads them.
  std::vector<std::string> wholes;
  for (int n = 0; n < 1000000; ++n) wholes.push_back(std::to_string(n));
  std::uint64_t seed = 20;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // Shifting by 0 to 31 bits leaves numbers of up to 20 digits, some of them above the range of
    // std::int64_t.
    const std::string digits = std::to_string(seed >> (seed & 31));
    wholes.push_back(digits);
    // Cuts the digits to a random length, from one digit to all of them, to reach the short
    // numbers that the shift rarely leaves.
    wholes.push_back(digits.substr(0, 1 + (seed >> 40) % digits.size()));
  }
  for (const std::string& whole : wholes) {
    ASSERT_TRUE(ReadPlainValue(whole, kConditionSide, quiet, value)) << whole;
    ASSERT_EQ(value, TokenValue(whole)) << whole;
  }
}

// A counter's SET worked out directly must give the text the full pipeline
// gives, and be worked out so only when the pipeline would report nothing.
TEST(LinePipeline, WorksOutAPlainOperationAsThePipelineGivesIt) {
  PlainFixtureConsole console;
  SetSampleVariables();
  // The 17, 18 and 19 digits of H, E and B bring sums and products to the edge of what is still
  // written as plain digits, and past 64 bits.
  SetVariable("H", "99999999999999999");
  SetVariable("E", "999999999999999999");
  SetVariable("B", "1234567890123456789");
  SetWholeVariable("W", 4321);
  SetWholeVariable("V", -8);
  // If this 5 outlived the text set below, R+1 would be worked out as 6 instead of 3.5.
  SetWholeVariable("R", 5);
  SetVariable("R", "2.5");  // a text replaces the integer
  std::vector<std::string> operands = {"W", "V", "R", "N", "n", "Z",   "M", "L",
                                       "T", "H", "E", "B", "Q", "SIN", "NN"};
  for (const char* other : {"0", "00", "01", "7", "100000", "99999999999999999", "999999999999999999",
                            "1000000000000000000", "N1", "1N", "1.5", "", " 1"})
    operands.push_back(other);
  std::vector<std::string> texts = {"", "1", "N", "1+", "+1", "-1+2", "1+2+3", "N+N*N", "(1+2)", "2+3!"};
  for (const std::string& left : operands) {
    // A std::string, because a loop over the literal would also take its final null character as a
    // sign. The . and = make texts that are no operation on two numbers, such as 7.7. With 28
    // operands on each side, the 7 signs give 5488 texts.
    for (char op : std::string("+-*/^.=")) {
      for (const std::string& right : operands) texts.push_back(left + op + right);
    }
  }
  const PipelineKind kinds[] = {kPromptLine, kScriptLine, kConditionSide, kSetValue, kFunctionText};
  QuietSink quiet;
  RecordingSink recording;
  int worked = 0;
  for (bool extended : {false, true}) {
    settings.extendedSyntax = extended;
    for (const PipelineKind& kind : kinds) {
      for (const std::string& text : texts) {
        // A marker: the call with the recording sink must leave the caller's variable untouched
        // when it declines.
        std::int64_t result = 1234;
        EXPECT_FALSE(ReadPlainOperation(text, kind, recording, result)) << text;
        EXPECT_EQ(result, 1234) << text;
        if (!ReadPlainOperation(text, kind, quiet, result)) continue;
        ++worked;
        EXPECT_FALSE(kind.answers) << text;
        std::string full = text;
        std::string error;
        QuietSink fullSink;
        ASSERT_EQ(RunPipeline(full, kind, fullSink, error), PipelineOutcome::kEvaluated) << text;
        // Compared as text, so a result that the pipeline writes in another form than plain digits
        // has to be declined.
        EXPECT_EQ(std::to_string(result), full) << text << " EXT " << extended;
      }
    }
  }
  // Guards against a pass in which nearly everything was declined and hardly anything compared.
  EXPECT_GT(worked, 100);
  std::int64_t result = 0;
  EXPECT_TRUE(ReadPlainOperation("N+1", kSetValue, quiet, result));
  EXPECT_EQ(result, 13);
  EXPECT_TRUE(ReadPlainOperation("Z-N", kSetValue, quiet, result));
  EXPECT_EQ(result, -12);
  EXPECT_FALSE(ReadPlainOperation("H+1", kSetValue, quiet, result));  // written as a token
  // 12/2 would be a whole 6, yet division is left to the pipeline.
  EXPECT_FALSE(ReadPlainOperation("N/2", kSetValue, quiet, result));
  // A pause before each step is the pipeline's to make.
  settings.delayMs = 1;
  EXPECT_FALSE(ReadPlainOperation("N+1", kSetValue, quiet, result));
  // Must be back at 0 before the loop below: with a delay set the operations are declined, and the
  // loop would pass without comparing anything.
  settings.delayMs = 0;
  // Random sums, differences and products of short whole numbers.
  std::uint64_t seed = 21;
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (int side = 0; side < 2; ++side) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      if (side == 1) text += "+-*"[(seed >> 20) % 3];
      // The 40 random bits are shifted by 0 to 39, so operands of many lengths appear, at most
      // 1099511627775. Products can thus pass 64 bits, and the reader has to decline those or give
      // the pipeline's text.
      text += std::to_string((seed >> 24) >> ((seed >> 8) % 40));
    }
    std::string full = text;
    std::string error;
    QuietSink fullSink;
    if (!ReadPlainOperation(text, kSetValue, quiet, result)) continue;
    ASSERT_EQ(RunPipeline(full, kSetValue, fullSink, error), PipelineOutcome::kEvaluated) << text;
    ASSERT_EQ(std::to_string(result), full) << text;
  }
}
