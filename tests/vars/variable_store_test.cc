#include "vars/variable_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "test_support.h"
#include "vars/settings.h"

namespace {

constexpr char kPi[] = "[$3.1415926535897932$0000$]";
// The underscore in front of the digits marks the negative value.
constexpr char kMinusTwo[] = "[$_2.0000000000000000$0000$]";

// A store holding PI, A (3), N (-2) and the lower-case name abc (7).
class VariableStoreTest : public ::testing::Test {
 protected:
  // The order of these calls matters, because StoredNames reports entries in the order they were
  // created.
  void SetUp() override {
    ClearVariables();
    SetVariable("PI", kPi);
    SetVariable("A", "3");
    SetVariable("N", kMinusTwo);
    SetVariable("abc", "7");
  }
  void TearDown() override { ClearVariables(); }
};

// Walks the list through borrowed pointers, since each element owns the next one, and copies the
// names so that the result outlives later removals.
std::vector<std::string> StoredNames() {
  std::vector<std::string> names;
  for (const ELEMENT* element = FirstVariable(); element != nullptr; element = element->next.get()) {
    names.push_back(element->name);
  }
  return names;
}

}  // namespace

// Names match whatever their case, so setting "a" replaces the value of "A" where it stands.
TEST_F(VariableStoreTest, ReplacingKeepsThePlaceAndRecreatingMovesToTheEnd) {
  SetVariable("a", "4");
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"PI", "A", "N", "ABC"}));
  EXPECT_EQ(FindVariable("A")->value, "4");

  RemoveVariable("a");
  EXPECT_EQ(FindVariable("A"), nullptr);
  SetVariable("A", "5");
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"PI", "N", "ABC", "A"}));

  // Takes out the first and the last entry, then a name that is not there, which must change
  // nothing.
  RemoveVariable("PI");
  RemoveVariable("A");
  RemoveVariable("MISSING");
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"N", "ABC"}));
}

// A whole number is stored as its digits, in the place SetVariable keeps,
// and its integer is known only until a text replaces it.
TEST_F(VariableStoreTest, AWholeNumberIsStoredAsItsDigits) {
  for (std::int64_t whole : {std::int64_t{0}, std::int64_t{7}, std::int64_t{-12}, std::int64_t{5000050000},
                             std::int64_t{99999999999999999}, std::int64_t{-99999999999999999}}) {
    SetWholeVariable("a", whole);
    EXPECT_EQ(FindVariable("A")->value, std::to_string(whole));
    EXPECT_EQ(FindVariable("A")->whole, whole);
  }
  SetWholeVariable("W", 3);
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"PI", "A", "N", "ABC", "W"}));
  SetVariable("W", "2.5");
  EXPECT_EQ(FindVariable("W")->whole, kNoWhole);
}

// A few variables are found by a walk of the list, more through the index:
// either must find what a walk of the list in order finds, through every mix
// of creations, replacements and removals, the first and the last record
// among them, and names given in any case. Eleven names keep the store about
// the size at which the index takes over, 78 well above it.
TEST_F(VariableStoreTest, LookupsFindWhatAWalkOfTheListFinds) {
  std::mt19937 generator(30);
  auto anyCase = [&](std::string name) {
    for (char& c : name) {
      if (generator() % 2 == 0) c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
  };
  for (const auto& [letters, longest] : {std::pair{11u, 0u}, std::pair{6u, 2u}}) {
    ClearVariables();
    std::vector<std::string> model;  // the names in the order of creation
    for (int round = 0; round < 20000; ++round) {
      std::string name(1, static_cast<char>('A' + generator() % letters));
      name += std::string(generator() % (longest + 1), static_cast<char>('A' + generator() % 3));
      if (generator() % 3 == 0) {
        RemoveVariable(anyCase(name));
        std::erase(model, name);
      } else {
        SetVariable(anyCase(name), std::to_string(round));
        if (std::find(model.begin(), model.end(), name) == model.end()) model.push_back(name);
      }
      const ELEMENT* walked = FirstVariable();
      while (walked != nullptr && walked->name != name) walked = walked->next.get();
      ASSERT_EQ(FindVariable(anyCase(name)), walked) << name;
      if (walked != nullptr) {
        ASSERT_EQ(walked->value, std::to_string(round)) << name;
      }
      ASSERT_EQ(StoredNames(), model);
    }
    // New variables go after the last one left.
    SetVariable("NEW", "1");
    model.push_back("NEW");
    EXPECT_EQ(StoredNames(), model);
  }
  ClearVariables();
  EXPECT_EQ(FindVariable("NEW"), nullptr);
  SetVariable("B", "2");
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"B"}));
}

TEST_F(VariableStoreTest, SubstitutesNamesByTheRules) {
  const std::string pi = kPi;
  const std::string minusTwo = kMinusTwo;
  struct Case {
    std::string input, expected;
  } cases[] = {
      {"ABC+Abc+abc", "7+7+7"},
      {"PI2", pi + "*2"},
      {"2PI", "2*" + pi},
      {".5A.5", ".5*3*.5"},
      {"SIN(PI)", "SIN(" + pi + ")"},
      {"sin(a)+COS(A)", "sin(3)+COS(3)"},
      {"2N3", "2(" + minusTwo + ")3"},
      {"A-N", "3-(" + minusTwo + ")"},
      {"N+A*N-N", "(" + minusTwo + ")+3*(" + minusTwo + ")-(" + minusTwo + ")"},
      {"VAL(\"X^2+A\",A)", "VAL(\"X^2+A\",3)"},
      {"\"Q\"A\"", "\"Q\"3\""},
      {"2+3", "2+3"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.input;
    std::string errorText = "stale";
    SubstituteVariables(text, errorText);
    EXPECT_EQ(text, c.expected) << c.input;
    EXPECT_EQ(errorText, "") << c.input;
  }
}

// Replacement runs from the left and stops at the first unknown name, keeping what is done:
// "PI+Q+R" has PI's value filled in and names only Q. Letters in a row form one name, so "SINX" is
// not read as SIN and X.
TEST_F(VariableStoreTest, ReportsTheFirstUndefinedNameInUpperCase) {
  struct Case {
    std::string input, text, error;
  } cases[] = {
      {"foo+1", "foo+1", "Error: Variable \"FOO\" undefined."},
      {"SINX", "SINX", "Error: Variable \"SINX\" undefined."},
      {"PI+Q+R", std::string(kPi) + "+Q+R", "Error: Variable \"Q\" undefined."},
      {"A2b", "3*2b", "Error: Variable \"B\" undefined."},
      {"VAL(\"y\",1)+y", "VAL(\"y\",1)+y", "Error: Variable \"Y\" undefined."},
      {"\"open", "\"open", "Error: Variable \"OPEN\" undefined."},
  };
  for (const Case& c : cases) {
    std::string text = c.input;
    std::string errorText;
    SubstituteVariables(text, errorText);
    EXPECT_EQ(text, c.text) << c.input;
    EXPECT_EQ(errorText, c.error) << c.input;
  }
}

// A stored name takes precedence over the function, and no product sign is put before the
// parenthesis that follows.
TEST_F(VariableStoreTest, AVariableNamedLikeAFunctionIsReplaced) {
  SetVariable("sin", "9");
  std::string text = "SIN(1)";
  std::string errorText;
  SubstituteVariables(text, errorText);
  EXPECT_EQ(text, "9(1)");
}

// The first output line echoes the expression after replacement, with PI's value shown to four
// places.
TEST(VariableStoreEndToEnd, NamesAreReplacedBeforeEvaluation) {
  EXPECT_EQ(RunPlain("2PI\n").output, "2*3.1416\n6.2832\n\n");
  EXPECT_EQ(RunPlain("foo+1\n").output, "Error: Variable \"FOO\" undefined.\n\n");
}

TEST(VariableStoreEndToEnd, TheUndefinedNameIsReportedInTheErrorColour) {
  ScreenModel screen;
  // The carriage return enters the line.
  screen.PushKeys("foo+1\r");
  RunOnScreen(screen);
  int row = 6;  // the window's first row
  while (row < ScreenModel::kRows && screen.RowText(row) != "Error: Variable \"FOO\" undefined.") ++row;
  ASSERT_EQ(screen.RowText(row), "Error: Variable \"FOO\" undefined.");
  EXPECT_EQ(screen.Cell(1, row).color, ColorOf(kErrorColor));
}
