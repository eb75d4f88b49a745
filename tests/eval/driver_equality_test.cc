#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "eval/driver.h"
#include "eval/driver_reference.h"
#include "eval/line_pipeline.h"
#include "eval/recording_sink.h"
#include "test_support.h"
#include "text/characters.h"
#include "text/number_token.h"

namespace {

// Expressions as the stages hand them to the driver, and texts that no
// validation would pass, as script lines may be: groups, bars, functions of
// every kind with their argument lists and quoted texts, signs before groups,
// postfix marks after them, tokens, and stray characters.
class ExpressionBuilder {
 public:
  explicit ExpressionBuilder(std::mt19937& generator) : generator_(generator) {}

  std::string Expression(int depth) {
    std::string text = Term(depth);
    const unsigned terms = depth > 3 ? 1 : Below(4);
    for (unsigned i = 0; i < terms; ++i) {
      static constexpr std::array<std::string_view, 7> kOperators = {"+", "-", "*", "/", "^", "", "*-"};
      text += Pick(kOperators);
      text += Term(depth);
    }
    return text;
  }

  // A long line: terms joined until it holds `length` characters.
  std::string Line(std::size_t length) {
    std::string text = Expression(0);
    while (text.size() < length) text += (Below(2) == 0 ? "+" : "-") + Expression(1);
    return text;
  }

 private:
  unsigned Below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(generator_); }

  template <std::size_t n>
  std::string_view Pick(const std::array<std::string_view, n>& pieces) {
    return pieces[Below(n)];
  }

  std::string NumberText() {
    static constexpr std::array<std::string_view, 8> kNumbers = {"1",  "2",   "3",    "7",
                                                                 "12", "0.5", "2.25", "0"};
    if (Below(6) == 0) return MakeToken(static_cast<long double>(static_cast<int>(Below(2001)) - 1000) / 8);
    return std::string(Pick(kNumbers));
  }

  std::string Term(int depth) {
    static constexpr std::array<std::string_view, 7> kPostfix = {"",  "", "", "!", "%", DEGREE_SIGN_TEXT,
                                                                 "^2"};
    static constexpr std::array<std::string_view, 9> kFunctions = {"SIN", "ABS",   "SQRT", "ROUND", "LN",
                                                                   "DEG", "TRUNC", "EXP",  "COS"};
    static constexpr std::array<std::string_view, 12> kStray = {")", "(", "|", "\"", ",",  "[",
                                                                "]", "$", "X", "((", "||", "\"\""};
    if (depth > 4) return NumberText();
    switch (Below(depth == 0 ? 12 : 16)) {
      case 0: return "(" + Expression(depth + 1) + ")" + std::string(Pick(kPostfix));
      case 1: return "|" + Expression(depth + 1) + "|";
      case 2: return "-(" + Expression(depth + 1) + ")";
      case 3: return std::string(Pick(kFunctions)) + "(" + Expression(depth + 1) + ")";
      case 4: return std::string(Pick(kFunctions)) + "|" + Expression(depth + 1) + "|";
      case 5: return "MEAN(" + Expression(depth + 1) + "," + Expression(depth + 1) + ")";
      case 6: return "COMB(" + std::to_string(Below(9)) + "," + std::to_string(Below(5)) + ")";
      case 7: {
        static constexpr std::array<std::string_view, 4> kTexts = {"X^2", "2X+1", "|X|", "(X-1)*X"};
        static constexpr std::array<std::string_view, 3> kKinds = {"VAL", "DERIV", "INT"};
        const std::string_view kind = Pick(kKinds);
        std::string call = std::string(kind) + "(\"" + std::string(Pick(kTexts)) + "\"," + NumberText();
        return call + (kind == "INT" ? ",2,3)" : ")");
      }
      case 8: return "(" + NumberText() + ")" + NumberText();
      case 9: return std::string(Pick(kStray)) + NumberText();
      default: return NumberText() + std::string(Pick(kPostfix));
    }
  }

  std::mt19937& generator_;
};

}  // namespace

// The driver keeps its searches from cycle to cycle and edits the text where
// the group stands; the reference searches the whole text in every cycle and
// makes it anew. Both must report the same expression, steps and result, end
// with the same text and fail with the same error, for a sink that takes the
// steps, for one that takes nothing, and for one that takes notes too, whose
// driver is compiled apart: there every step has a note after it.
TEST(EvaluateExpression, ReportsWhatTheWholeTextDriverReports) {
  PlainFixtureConsole console;
  std::mt19937 generator(30);
  ExpressionBuilder builder(generator);
  struct Sink {
    bool takes;
    bool notes;
  };
  for (int round = 0; round < 4000; ++round) {
    const std::string start = round % 20 == 0 ? builder.Line(64 + generator() % 3000)
                                              : builder.Expression(static_cast<int>(round % 3));
    for (const Sink kind : {Sink{true, false}, Sink{false, false}, Sink{true, true}}) {
      RecordingSink sink(kind.takes, kind.notes);
      RecordingSink reference(kind.takes);
      std::string text = start;
      std::string referenceText = start;
      std::string error;
      std::string referenceError;
      EvaluateExpression(text, sink, CurrentEvaluationContext(), error);
      ReferenceEvaluateExpression(referenceText, reference, referenceError);
      ASSERT_EQ(error, referenceError) << start;
      std::vector<std::string> reports;
      for (std::size_t i = 0; i < sink.reports.size(); ++i) {
        if (kind.notes && sink.reports[i].starts_with("step: ")) {
          ASSERT_LT(i + 1, sink.reports.size()) << start;
          ASSERT_TRUE(sink.reports[i + 1].starts_with("note: ")) << start;
          ASSERT_GT(sink.reports[i + 1].size(), std::string("note: ").size()) << start;
        }
        if (!sink.reports[i].starts_with("note: ")) reports.push_back(sink.reports[i]);
      }
      ASSERT_EQ(reports, reference.reports) << start;
      if (error.empty()) {
        ASSERT_EQ(text, referenceText) << start;
      }
    }
  }
}
