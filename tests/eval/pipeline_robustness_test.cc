#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "output/step_printer.h"
#include "test_support.h"

namespace {

constexpr std::size_t kLineLength = 234;  // the longest line the prompt takes
constexpr int kLines = 2400;
// The degree sign as the UTF-8 the plain console reads; one character for
// the program.
constexpr std::string_view kDegree = "\xC2\xB0";

template <std::size_t n>
std::string_view Pick(std::mt19937& generator, const std::array<std::string_view, n>& pieces) {
  return pieces[std::uniform_int_distribution<std::size_t>(0, n - 1)(generator)];
}

int Below(std::mt19937& generator, int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); }

// Builds one line of exactly kLineLength program characters. Lines never
// start with a letter, so none is taken for a command word.
class LineBuilder {
 public:
  explicit LineBuilder(std::mt19937& generator) : generator_(generator) {}

  std::size_t Remaining() const { return kLineLength - characters_; }

  void Add(std::string_view piece) {
    if (piece == kDegree) {
      if (Remaining() == 0) return;
      text_ += piece;
      ++characters_;
      return;
    }
    piece = piece.substr(0, Remaining());
    text_ += piece;
    characters_ += piece.size();
  }

  // Fills the rest with digits: a number that ends the line.
  std::string Finish() {
    Add(std::string(Remaining(), '1'));
    return text_;
  }

  // Any mix of the characters and names an expression may hold.
  std::string Scramble() {
    static constexpr std::array<std::string_view, 42> kPieces = {
        "0",      "1",      "2",        "7",   "12",   ".",     "5.25", "+",  "-",    "*",     "/",
        "^",      "!",      "%",        "'",   "''",   kDegree, "(",    "(",  ")",    ")",     "|",
        "|",      ",",      "\"",       "PI*", "ans-", "X",     "Q",    "E",  "SIN(", "sqrt|", "MEAN(",
        "VAL(\"", "INT(\"", "DERIV(\"", "**",  "++",   "--",    "[$",   "$]", "_"};
    Add("1");
    while (Remaining() > 0) Add(Pick(generator_, kPieces));
    return text_;
  }

  // A sum of well-formed terms, so that the line reaches the evaluation; a
  // term cut off by the end of the line makes it a near miss instead.
  std::string Expression() {
    Add("1");
    while (Remaining() > 30) {
      Add(Pick(generator_, std::array<std::string_view, 5>{"+", "-", "*", "/", "^"}));
      Term(3);
    }
    Add("+");
    return Finish();
  }

  // Parentheses and bars nested around the line's number, up to deeper
  // than the bar tables reach.
  std::string Nesting() {
    int depth = 80 + Below(generator_, 37);
    std::string closing;
    Add("1+");
    for (int level = 0; level < depth && Remaining() >= closing.size() + 5; ++level) {
      bool bar = Below(generator_, 8) == 0;
      Add(bar ? "|(" : "(");
      closing.insert(0, bar ? ")|" : ")");
    }
    Add("2");
    std::string line = Finish();
    return line.substr(0, kLineLength - closing.size()) + closing;
  }

 private:
  void Term(int depth) {
    // No INT: one integral costs more than the rest of a line.
    static constexpr std::array<std::string_view, 16> kAtoms = {"2",
                                                                "0.5",
                                                                "3.25",
                                                                "PI",
                                                                "ans",
                                                                "2PI",
                                                                "5!",
                                                                "50%",
                                                                "12\xC2\xB0"
                                                                "30'",
                                                                "30'15''",
                                                                "VAL(\"X^2\",3)",
                                                                "DERIV(\"X^3\",2)",
                                                                "2(3)",
                                                                "3!2",
                                                                "(-7)",
                                                                "-2"};
    static constexpr std::array<std::string_view, 6> kGroups = {"(", "|", "SIN(", "sqrt(", "MEAN(", "2("};
    if (depth == 0 || Below(generator_, 2) == 0) {
      Add(Pick(generator_, kAtoms));
      return;
    }
    std::string_view open = Pick(generator_, kGroups);
    Add(open);
    Term(depth - 1);
    if (open == "MEAN(") {
      Add(",");
      Term(depth - 1);
    }
    Add(open == "|" ? "|" : ")");
  }

  std::mt19937& generator_;
  std::string text_;
  std::size_t characters_ = 0;
};

// A few characters of a well-formed line replaced, so that the faults sit
// deep inside otherwise sound expressions.
std::string Mutate(std::string line, std::mt19937& generator) {
  static constexpr std::string_view kCharacters = "0123456789.+-*/^!%'(),|\"_$[]";
  for (int n = 1 + Below(generator, 3); n > 0; --n) {
    std::size_t at = static_cast<std::size_t>(Below(generator, static_cast<int>(line.size())));
    // Only single-byte characters are replaced, so the line keeps its length.
    if (static_cast<unsigned char>(line[at]) >= 0x80) continue;
    line[at] = kCharacters[static_cast<std::size_t>(Below(generator, static_cast<int>(kCharacters.size())))];
  }
  return line;
}

std::string RandomLine(std::mt19937& generator, int kind) {
  LineBuilder builder(generator);
  switch (kind) {
    case 0: return builder.Scramble();
    case 1: return builder.Expression();
    case 2: return Mutate(builder.Expression(), generator);
    default: return builder.Nesting();
  }
}

// Everything a pipeline run prints ends with its last line, a result or a
// message, followed by the empty line of the prompt loop.
bool EndsInResultOrMessage(const std::string& output) {
  return output.size() > 2 && output.ends_with("\n\n") && output[output.size() - 3] != '\n';
}

}  // namespace

TEST(PipelineRobustness, EveryLongLineEndsInAResultOrAMessage) {
  TempDirectory directory;  // in case a line writes the output file
  std::mt19937 generator(20240611u);
  for (int i = 0; i < kLines; ++i) {
    std::string line = RandomLine(generator, i % 4);
    // Every other round of kinds runs with the extended syntax on.
    std::string input = (i / 4) % 2 == 0 ? line + "\n" : "EXT ON\n" + line + "\n";
    PlainRun run = RunPlain(input);
    ASSERT_TRUE(EndsInResultOrMessage(run.output)) << input << "\ngave:\n" << run.output;
  }
}
