// The page as tools outside the program read it: xmllint for its head and
// its content model, Chromium for its formulas and for print (to PDF, read
// back with pdftotext). Each test writes its page through the whole program
// and skips without its tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "test_support.h"

namespace {

bool Installed(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// What a shell command prints on its standard output.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

std::string WithoutSpaces(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\f'; });
  return text;
}

// `lines` typed after FILE XML page.xhtml and WRITE ON, on a fixed date.
void WritePage(const std::vector<std::string>& lines) {
  SetDateForTesting([] { return CalendarDate{2024, 3, 5}; });
  std::string input = "FILE XML page.xhtml\nWRITE ON\n";
  for (const std::string& line : lines) input += line + "\n";
  RunPlain(input);
  SetDateForTesting(nullptr);
}

// A headless Chromium with a profile of its own, as root without its
// sandbox, which root cannot have.
std::string Chromium(const TempDirectory& directory, const std::string& arguments) {
  return "timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking"
         " --disable-component-update --disable-sync --user-data-dir=" +
         directory.Path() + "/profile" + (geteuid() == 0 ? " --no-sandbox" : "") + " " + arguments +
         " file://" + directory.Path() + "/page.xhtml 2>/dev/null";
}

// An XPath value of the page with its namespaces left out, so that the
// paths name elements plainly.
std::string XPath(const std::string& path) {
  std::string value =
      Output("sed 's/ xmlns=\"[^\"]*\"//g' page.xhtml | xmllint --xpath \"" + path + "\" - 2>/dev/null");
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// The relative luminance of a colour written #rrggbb, and the contrast of
// two, as the accessibility guidelines define them.
double Luminance(const std::string& hex) {
  double luminance = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    double channel = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    channel = channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    luminance += weights[i] * channel;
  }
  return luminance;
}

double Contrast(const std::string& a, const std::string& b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(DocumentPage, TheHeadNamesTheRecordAndCarriesOneSmallStyle) {
  if (!Installed("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  TempDirectory directory;
  WritePage({"2+3"});
  EXPECT_EQ(XPath("string(/html/head/title)"), "QEL Math record 2024-03-05");
  EXPECT_EQ(XPath("count(/html/head/meta[@charset='utf-8'])"), "1");
  EXPECT_EQ(XPath("string(/html/head/meta[@name='viewport']/@content)"), "width=device-width");
  EXPECT_EQ(XPath("count(//style)"), "1");
  const std::string style = XPath("string(/html/head/style)");
  EXPECT_LT(style.size(), 2000u);
  for (const char* rule : {":root { color-scheme: light dark; }", ".record { break-inside: avoid; }",
                           "math { font-family: \"STIX Two Math\""}) {
    EXPECT_NE(style.find(rule), std::string::npos) << rule << "\n" << style;
  }
  // Errors have the one colour of their own: readable on a light page, and
  // on a dark one on screen (the canvas Chromium and Firefox give it).
  std::smatch light;
  std::smatch dark;
  ASSERT_TRUE(std::regex_search(style, light, std::regex(R"(\n\.error \{ color: (#[0-9a-f]{6}); \})")));
  ASSERT_TRUE(std::regex_search(
      style, dark, std::regex(R"(prefers-color-scheme: dark\) \{ \.error \{ color: (#[0-9a-f]{6}))")));
  EXPECT_GE(Contrast(light[1], "#ffffff"), 7.0);
  EXPECT_GE(Contrast(dark[1], "#121212"), 7.0);
  EXPECT_GE(Contrast(dark[1], "#1c1b22"), 7.0);
}

TEST(DocumentPage, BlocksHoldBlocksAndFormulasStandInTheirStepParagraphs) {
  if (!Installed("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  TempDirectory directory;
  WritePage({"WRITE \"Exercise 1\"", "2^3(4)", "SET R=2", "1/0", "10^20*-3",
             "1234567+2345678*3-4567891+5678912/2+6789123-7891234+8912345*2-9123456+1234567"});
  struct Case {
    std::string path;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"count(//p//hr | //p//p | //p//div)", "0"},
      // The body is the records; each starts with its rule.
      {"count(/html/body/*[not(self::div[@class='record'])])", "0"},
      {"count(//div[@class='record'])", "6"},
      {"count(//div[@class='record'][not(*[1][self::hr])])", "0"},
      {"count(//hr[not(parent::div[@class='record'])])", "0"},
      // Formulas stand only in step paragraphs, and each carries its text.
      {"count(//math[not(parent::p[@class='step'])])", "0"},
      {"count(//math[not(@alttext)])", "0"},
      {"count(//p[@class='step'][not(math)])", "0"},
      // Messages and notes are text, never a formula's.
      {"count(//mtext)", "0"},
      {"string(//p[@class='error'])", "Error: Division by zero."},
      {"count(//p[@class='error']/*)", "0"},
      {"string(//p[@class='note'])", "Exercise 1"},
      // The long step is several formulas in one paragraph.
      {"count(//p[@class='step'][count(math) > 1]) > 0", "true"},
  };
  for (const Case& c : cases) EXPECT_EQ(XPath(c.path), c.expected) << c.path;
}

// What a real viewer makes of a written page.
TEST(DocumentPage, ChromiumReadsThePageWithItsFormulas) {
  if (!Installed("chromium"))
    GTEST_SKIP() << "chromium is not installed; the page is not checked in a browser";
  TempDirectory directory;
  const std::vector<std::string> lines = {"2(3+4)",
                                          "|-2|^2",
                                          "30\xC2\xB0"
                                          "15'20''",
                                          "2^3(4)",
                                          "MEAN(2,3^2)*2",
                                          "DERIV(\"X^3\",2)",
                                          "1/0"};
  WritePage(lines);
  const std::string dom = Output(Chromium(directory, "--dump-dom"));
  EXPECT_EQ(dom.find("parsererror"), std::string::npos) << dom;
  for (const char* fence : {"<mo>(</mo>", "<mo>)</mo>", "<mo>|</mo>"}) {
    EXPECT_NE(dom.find(fence), std::string::npos) << fence;
  }
  // Each line's evaluation starts with a formula of the line as typed.
  std::size_t records = 0;
  for (std::size_t at = dom.find("<div class=\"record\">"); at != std::string::npos;
       at = dom.find("<div class=\"record\">", at + 1))
    ++records;
  EXPECT_EQ(records, lines.size()) << dom;
  for (const char* drawn :
       {"<mo>\xC2\xB0</mo>", "<mo>\xE2\x80\xB2</mo>", "<mo>\xE2\x80\xB3</mo>", "<mo>\xC3\x97</mo>",
        "<mo>,</mo>", "<mtext>\"X^3\"</mtext>", "<mo form=\"prefix\">\xE2\x88\x92</mo>", "alttext=\"2^3(4)\"",
        "<p class=\"error\">Error: Division by zero.</p>"}) {
    EXPECT_NE(dom.find(drawn), std::string::npos) << drawn;
  }
  EXPECT_EQ(dom.find("<mo>-</mo>"), std::string::npos) << dom;
}

// Printed, a long step wraps at its operators within the page's width, and
// a page break falls only between evaluations, and never just after a note.
TEST(DocumentPage, APrintedPageHoldsWholeStepsAndStartsWithAnEvaluation) {
  if (!Installed("chromium") || !Installed("pdftotext") || !Installed("pdfinfo"))
    GTEST_SKIP() << "chromium, pdftotext or pdfinfo is not installed; the page is not printed";
  TempDirectory directory;
  std::string sum = "12345";
  while (sum.size() < 197) sum += "+1234567";
  ASSERT_EQ(sum.size(), 197u);
  std::string mean = "MEAN(1234567";
  while (mean.size() < 196) mean += ",1234567";
  mean += ")";
  ASSERT_EQ(mean.size(), 197u);
  // A division by zero ends the long sum after its first line.
  std::vector<std::string> lines = {sum + "/0", mean};
  std::set<std::string> firstLines = {sum + "/0", mean};
  constexpr char kTimes[] = "\xC3\x97";
  std::set<std::string> notes;
  for (int i = 1; i < 80; ++i) {
    const std::string n = std::to_string(i);
    if (i % 6 == 0) {
      lines.push_back("WRITE \"Part " + n + "\"");
      notes.insert("Part" + n);
      firstLines.insert("Part" + n);
    }
    lines.push_back(n + "*100+" + n + "+1");
    firstLines.insert(n + kTimes + "100+" + n + "+1");
  }
  WritePage(lines);
  ASSERT_EQ(
      std::system(Chromium(directory, "--no-pdf-header-footer --print-to-pdf=page.pdf >/dev/null").c_str()),
      0);
  const std::string printed = WithoutSpaces(Output("pdftotext page.pdf -"));
  EXPECT_NE(printed.find(sum + "/0"), std::string::npos) << printed;
  EXPECT_NE(printed.find(mean), std::string::npos) << printed;
  const int pages = std::stoi(Output("pdfinfo page.pdf | sed -n 's/^Pages: *//p'"));
  EXPECT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    const std::string read = "pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                             " page.pdf - | grep -v '^[[:space:]]*$' | ";
    const std::string first = Output(read + "head -1");
    const std::string last = Output(read + "tail -1");
    if (page > 1) {
      EXPECT_EQ(firstLines.count(WithoutSpaces(first)), 1u) << "page " << page << " starts with " << first;
    }
    EXPECT_EQ(notes.count(WithoutSpaces(last)), 0u) << "page " << page << " ends with " << last;
  }
}

// A step's note is text beside its formulas in the step's paragraph, dim,
// on screen and in print.
TEST(DocumentPage, NotesStandBesideTheirFormulasAndPrint) {
  if (!Installed("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  TempDirectory directory;
  WritePage({"EXPLAIN ON", "2(3+4)", "EXPLAIN OFF", "5-1"});
  ASSERT_EQ(std::system("xmllint --noout page.xhtml 2>/dev/null"), 0);
  EXPECT_EQ(XPath("count(//p[@class='step'])"), "5");
  EXPECT_EQ(XPath("count(//span)"), "2");
  EXPECT_EQ(XPath("count(//p[@class='step']/span[@class='reason'][preceding-sibling::math])"), "2");
  EXPECT_EQ(XPath("string((//span)[1])"), "3+4 = 7: the innermost group first");
  EXPECT_EQ(XPath("string((//span)[2])"), "2*7 = 14: products and quotients before sums, left to right");
  EXPECT_NE(XPath("string((//span)[1]/@style)").find("opacity: 0.65"), std::string::npos);
  if (!Installed("chromium") || !Installed("pdftotext"))
    GTEST_SKIP() << "chromium or pdftotext is not installed";
  ASSERT_EQ(
      std::system(Chromium(directory, "--no-pdf-header-footer --print-to-pdf=page.pdf >/dev/null").c_str()),
      0);
  const std::string printed = WithoutSpaces(Output("pdftotext page.pdf -"));
  EXPECT_NE(printed.find("3+4=7:theinnermostgroupfirst"), std::string::npos) << printed;
}
