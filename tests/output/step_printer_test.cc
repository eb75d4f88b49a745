#include "output/step_printer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"
#include "vars/settings.h"

// The output file gets an evaluation whole or not at all: its entries wait
// until the record ends, so no other program's lines come between them.
TEST(StepPrinter, AnEvaluationReachesTheFileAsOneRecordWhenItEnds) {
  PlainFixtureConsole console;
  TempDirectory directory;
  settings.writeToFile = true;
  {
    StepPrinter printer;
    printer.Expression("1/0");
    printer.Error("Error: Division by zero.");
    EXPECT_FALSE(std::filesystem::exists("OUTPUT.TXT"));
    printer.EndRecord();
    EXPECT_EQ(directory.Read("OUTPUT.TXT"), "----------------------\r\n1/0\r\nError: Division by zero.\r\n");
    // An evaluation that its caller stops gives up what it gathered.
    printer.Expression("2+3");
    printer.DropRecord();
    // One that stops early keeps what it has shown.
    printer.Expression("4*5");
  }
  {
    StepPrinter assigning("AREA");
    assigning.Expression("2*3");
    assigning.Step("6");
  }
  EXPECT_EQ(directory.Read("OUTPUT.TXT"),
            "----------------------\r\n1/0\r\nError: Division by zero.\r\n"
            "----------------------\r\n4*5\r\n"
            "----------------------\r\nAREA = 2*3\r\n6\r\n");
  EXPECT_EQ(console.Output(), "1/0\nError: Division by zero.\n2+3\n4*5\n2*3\n6\n");
}
