#include "commands/file_commands.h"

#include <string_view>

#include "output/document_writer.h"
#include "output/run_line.h"
#include "platform/console.h"
#include "text/text_helpers.h"
#include "vars/settings.h"

namespace {

constexpr std::string_view kXmlPrefix = "XML ";

// These lines bypass the dispatcher's pending message, so that a script,
// which runs quietly, still shows them.
void PrintStatus(const std::string& text) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kMessageColor));
  console.WriteLine(text);
  console.WriteLine();
}

std::string FileKind() { return settings.outputXml ? "(XML/MathML)." : "(Text plain)."; }

std::string WriteStatus() {
  return std::string(settings.writeToFile ? "Output to file is ON (" : "Output to file is OFF (") +
         settings.outputFileName + ").";
}

// A heading or a remark for the record: a whole argument between double
// quotes. WRITE "A"+1 is an expression.
bool IsQuotedText(const std::string& argument) {
  return argument.size() >= 2 && argument.front() == '"' && argument.back() == '"';
}

// The note keeps its case and spaces; it is shown as it goes to the file,
// and appending stays as it was.
void WriteNote(const std::string& text) {
  if (!settings.quiet) {
    Console& console = TheConsole();
    console.SetTextColor(ColorOf(kTextColor));
    console.WriteLine(text);
  }
  WriteRecord({RecordEntry{RecordEntry::Kind::kNote, text, "", ""}});
  TheConsole().WriteLine();
}

}  // namespace

void RunFileCommand(const std::string& argument, const std::string& typedArgument) {
  if (argument.empty()) {
    PrintStatus("Current output file is " + settings.outputFileName + " " + FileKind());
    return;
  }
  // The name keeps the case in which it was typed; only the prefix is a word.
  std::string name = typedArgument;
  StripSpaces(name, 6);
  settings.outputXml = UpperCaseText(name.substr(0, kXmlPrefix.size())) == kXmlPrefix;
  if (settings.outputXml) {
    name.erase(0, kXmlPrefix.size());
    StripSpaces(name, 6);
  }
  settings.outputFileName = name;
  PrintStatus("Output file is assumed as " + name + " " + FileKind());
}

void RunWriteCommand(const std::string& argument, const std::string& typedArgument) {
  if (argument.empty() || argument == "ON" || argument == "OFF") {
    if (!argument.empty()) settings.writeToFile = argument == "ON";
    PrintStatus(WriteStatus());
    return;
  }
  if (IsQuotedText(typedArgument)) {
    WriteNote(typedArgument.substr(1, typedArgument.size() - 2));
    return;
  }
  settings.writeToFile = true;
  // The argument is already upper-case; the pipeline removes its spaces.
  RunLinePipeline(argument);
  settings.writeToFile = false;
  TheConsole().WriteLine();
}

void RunRewriteCommand() {
  if (!EmptyOutputFile()) {
    TheConsole().WriteLine();
    return;
  }
  PrintStatus("Output file rewritten (" + settings.outputFileName + ").");
}
