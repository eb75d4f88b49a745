// The MathML of every step read back into an expression (superscripts as
// powers, fences as groups, juxtaposition as a product) must have the value
// of the step's own text: a formula that draws another calculation fails.
// The text a copy of the formulas gives, their alternative texts, must be
// the step's own text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "eval/driver.h"
#include "output/output_record.h"
#include "output/run_line.h"
#include "output/step_printer.h"
#include "output/xml_tree.h"
#include "platform/codepage.h"
#include "test_support.h"
#include "text/function_names.h"
#include "text/number_token.h"
#include "vars/settings.h"

namespace {

// Expressions with powers in every position: as bases and exponents of
// numbers, groups, bars and calls, before a juxtaposed factor, in the
// arguments of MEAN and COMB, beside function texts, angles, percents and
// factorials. Draws are made in the order written, so that every compiler
// makes the same corpus.
class CorpusMaker {
 public:
  explicit CorpusMaker(unsigned seed) : random_(seed) {}

  std::string Expression(int depth) {
    std::string text = Term(depth);
    for (int i = Pick(3); i > 0; --i) text += InOrder({std::string(1, "+-*/"[Pick(4)]), Term(depth)});
    return text;
  }

 private:
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  std::string Small() { return std::to_string(1 + Pick(4)); }

  // The parts joined. The clauses of a braced list, unlike the operands of
  // `+` or the arguments of a call, are evaluated in the order written.
  static std::string InOrder(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += part;
    return text;
  }

  std::string Term(int depth) {
    std::string text = Factor(depth);
    if (Pick(2) == 0) text += "^" + Exponent(depth);
    // A factor written right after, as the steps write products.
    if (Pick(3) == 0)
      text += Pick(2) == 0 ? "(" + Expression(depth - 1) + ")" : "|" + Expression(depth - 1) + "|";
    return text;
  }

  std::string Exponent(int depth) {
    switch (Pick(6)) {
      case 0: return "-" + Small();
      case 1: return depth > 0 ? "(" + Expression(depth - 1) + ")" : Small();
      case 2: return InOrder({Small(), "^", std::to_string(Pick(3))});
      case 3: return "0.5";
      case 4: return std::to_string(Pick(4)) + "!";
      default: return Small();
    }
  }

  std::string Factor(int depth) {
    if (depth <= 0) return Small();
    switch (Pick(14)) {
      case 0: return "(" + Expression(depth - 1) + ")";
      case 1: return "|" + Expression(depth - 1) + "-3|";
      case 2: return "SQRT(" + Expression(depth - 1) + "+9)";
      case 3: return InOrder({"MEAN(", Term(depth - 1), ",", Term(depth - 1), ")"});
      case 4: return InOrder({"COMB(", std::to_string(4 + Pick(3)), ",", std::to_string(Pick(3)), ")"});
      case 5: return "DERIV(\"X^3\"," + Small() + ")";
      case 6: return "VAL(\"X^2+1\"," + Small() + ")";
      case 7: return InOrder({std::to_string(10 + Pick(50)), "\xF8", std::to_string(Pick(60)), "'"});
      case 8: return std::to_string(10 * (1 + Pick(9))) + "%";
      case 9: return Small() + "!";
      case 10: return "2.5!";
      case 11: return "SIN(30\xF8)";
      case 12: return InOrder({"10^", std::to_string(Pick(20)), "(", Small(), ")"});
      default: return InOrder({std::to_string(Pick(100)), ".", std::to_string(Pick(10))});
    }
  }

  std::mt19937 random_;
};

bool IsOperand(const XmlNode& node) {
  return node.tag == "mn" || node.tag == "mi" || node.tag == "mtext" || node.tag == "mrow" ||
         node.tag == "msup";
}

std::string TextOf(const XmlNode& node) {
  return node.children.empty() ? std::string() : node.children[0].text;
}

std::string AttributeOf(const XmlNode& node, const std::string& name) {
  for (const auto& [attribute, value] : node.attributes) {
    if (attribute == name) return value;
  }
  return "";
}

constexpr char kMinute[] = "\xE2\x80\xB2";
constexpr char kSecond[] = "\xE2\x80\xB3";
constexpr char kDegree[] = "\xC2\xB0";

bool IsPostfix(const XmlNode& node) {
  std::string mark = TextOf(node);
  return node.tag == "mo" &&
         (mark == "!" || mark == "%" || mark == kMinute || mark == kSecond || mark == kDegree);
}

// The signs drawn as the expression text writes them.
std::string Readback(const XmlNode& node) {
  if (node.tag == "msup")
    return "(" + Readback(node.children.at(0)) + ")^(" + Readback(node.children.at(1)) + ")";
  if (node.tag == "mo") {
    std::string mark = TextOf(node);
    if (mark == "\xC3\x97") return "*";
    if (mark == "\xE2\x88\x92") return "-";
    if (mark == kDegree) return "\xF8";
    if (mark == kMinute) return "'";
    if (mark == kSecond) return "''";
    return mark;
  }
  if (node.tag != "mrow" && node.tag != "math") return TextOf(node);
  std::string text;
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    const XmlNode& child = node.children[i];
    bool function = child.tag == "mi" && IsFunctionName(TextOf(child)) && i + 1 < node.children.size();
    if (i > 0 && IsOperand(child)) {
      const XmlNode& before = node.children[i - 1];
      bool call = before.tag == "mi" && IsFunctionName(TextOf(before)) && child.tag == "mrow";
      // Minutes and seconds after a degree or minute mark continue an angle.
      bool angle = (TextOf(before) == kDegree || TextOf(before) == kMinute) && child.tag == "mn" &&
                   i + 1 < node.children.size() && IsPostfix(node.children[i + 1]);
      if ((IsOperand(before) || IsPostfix(before)) && !call && !angle) text += "*";
    }
    // SIN(X)^2 is drawn as the name before a power of its argument: the
    // power is of the call.
    if (function && node.children[i + 1].tag == "msup") {
      const XmlNode& power = node.children[++i];
      text +=
          "(" + TextOf(child) + Readback(power.children.at(0)) + ")^(" + Readback(power.children.at(1)) + ")";
      continue;
    }
    text += Readback(child);
  }
  return text;
}

// The value of an expression text, evaluated quietly as a script line: a
// step need not pass the validation of a typed line.
bool ValueOf(std::string text, long double& value, std::string& error) {
  bool wasWriting = settings.writeToFile;
  settings.writeToFile = false;
  settings.quiet = true;
  error.clear();
  StepPrinter printer;
  RunPipeline(text, kConditionSide, printer, error);
  settings.quiet = false;
  settings.writeToFile = wasWriting;
  value = TokenValue(text);
  return error.empty();
}

// Near in relative terms, in the precision of the values themselves: a step
// past the range of a double (14.1^300) still compares, and so does a value
// that overflowed to the same infinity.
bool Close(long double drawn, long double expected) {
  if (drawn == expected) return true;
  return std::fabs(drawn - expected) <= 1e-9L * std::max(1.0L, std::fabs(expected));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != "----------------------") lines.push_back(line);
  }
  return lines;
}

// With `explain`, every step after the first carries its note: a text after
// the formulas on the page, after the note mark in the text file.
void ExpectEveryFormulaToHaveTheValueOfItsStep(bool explain) {
  PlainFixtureConsole console;
  TempDirectory directory;
  CorpusMaker maker(16);
  std::vector<std::string> corpus = {"2^3(4)",      "10^20(-3)",   "2^3|4|",    "4^0.5(2+1)",
                                     "MEAN(2^3,4)", "MEAN(2,3^2)", "COMB(5,2)", "DERIV(\"X^3\",2)",
                                     "2^3!",        "3!^2",        "SIN(30)^2", "2^SIN(30\xF8)"};
  while (corpus.size() < 160) corpus.push_back(maker.Expression(3));

  settings.writeToFile = true;
  settings.decimals = 12;
  settings.explainSteps = explain;
  for (bool xml : {false, true}) {
    settings.outputXml = xml;
    settings.outputFileName = xml ? "page.xhtml" : "steps.txt";
    for (const std::string& line : corpus) RunLinePipeline(line);
  }
  std::vector<std::string> steps = Lines(Utf8ToCp437(directory.Read("steps.txt")));
  XmlNode page;
  std::string error;
  ASSERT_TRUE(ReadXml(directory.Read("page.xhtml"), page, error)) << error;
  std::vector<const XmlNode*> paragraphs;
  FindElements(page, "p", paragraphs);
  ASSERT_EQ(paragraphs.size(), steps.size());
  EXPECT_GT(steps.size(), 300u);

  int messages = 0;
  int unevaluable = 0;
  int cut = 0;
  int notes = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const XmlNode& paragraph = *paragraphs[i];
    if (AttributeOf(paragraph, "class") == "error") {
      EXPECT_EQ(Utf8ToCp437(TextOf(paragraph)), steps[i]);
      ++messages;
      continue;
    }
    std::vector<const XmlNode*> spans;
    FindElements(paragraph, "span", spans);
    const std::size_t mark = steps[i].find(kPlainNoteMark);
    if (mark != std::string::npos) {
      ASSERT_EQ(spans.size(), 1u) << steps[i];
      EXPECT_EQ(Utf8ToCp437(TextOf(*spans[0])), steps[i].substr(mark + std::strlen(kPlainNoteMark)));
      steps[i].resize(mark);
      ++notes;
    } else {
      EXPECT_TRUE(spans.empty()) << steps[i];
    }
    // A long step is several formulas: together they are the step.
    std::string copied;
    std::string read;
    std::vector<const XmlNode*> formulas;
    FindElements(paragraph, "math", formulas);
    for (const XmlNode* formula : formulas) {
      copied += AttributeOf(*formula, "alttext");
      read += Readback(*formula);
    }
    EXPECT_EQ(Utf8ToCp437(copied), steps[i]);
    cut += formulas.size() > 1;
    long double expected = 0;
    long double drawn = 0;
    // A step's rounded numbers, read afresh, can fail where the evaluation
    // went on; such a step has no value to compare.
    if (!ValueOf(steps[i], expected, error)) {
      ++unevaluable;
      continue;
    }
    ASSERT_TRUE(ValueOf(read, drawn, error)) << steps[i] << " read back as " << read << ": " << error;
    EXPECT_TRUE(Close(drawn, expected))
        << steps[i] << " read back as " << read << ": " << drawn << " against " << expected;
  }
  EXPECT_LT(messages + unevaluable, static_cast<int>(steps.size()) / 5)
      << "the corpus should be mostly evaluations";
  EXPECT_GT(cut, 20) << "the corpus should hold long steps";
  if (explain) {
    EXPECT_GT(notes, static_cast<int>(steps.size()) / 2);
  } else {
    EXPECT_EQ(notes, 0);
  }
}

}  // namespace

TEST(MathMLMeaning, EveryFormulaHasTheValueOfItsStep) { ExpectEveryFormulaToHaveTheValueOfItsStep(false); }

// A note beside the formulas changes nothing that they say.
TEST(MathMLMeaning, EveryFormulaBesideItsNoteHasTheValueOfItsStep) {
  ExpectEveryFormulaToHaveTheValueOfItsStep(true);
}
