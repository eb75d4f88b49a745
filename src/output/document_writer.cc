#include "output/document_writer.h"

#include <optional>

#include "output/mathml.h"
#include "platform/console.h"
#include "platform/locked_file.h"
#include "shell/settings.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kTextSeparator[] = "----------------------";
constexpr char kXhtmlHeader[] =
    "<?xml version=\"1.0\"?>\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
    "<head></head>\r\n"
    "<body>\r\n";
constexpr char kXhtmlSeparator[] = "<p><hr></hr></p>\r\n";
constexpr char kMathStart[] = "<p><math xmlns=\"http://www.w3.org/1998/Math/MathML\">\r\n";
constexpr char kMathEnd[] = "</math></p>\r\n";
constexpr char kBodyEnd[] = "</body>";
constexpr char kClosingTags[] = "</body>\r\n</html>";
constexpr std::size_t kClosingLength = sizeof kClosingTags - 1;

// The XHTML document as this program last left it. While the file still
// carries this stamp and ends in the closing tags, the next entry can take
// the place of those tags: the bytes are those of a full rewrite, without
// reading the document.
std::optional<FileStamp> lastWritten;

void ReportFailure(const std::string& name, const std::string& error) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kErrorColor));
  console.WriteLine("Error: Cannot write file " + name + " (" + error + ").");
  // One message is enough: the following steps would fail the same way.
  settings.writeToFile = false;
}

void WritePlainEntry(const std::string& name, const std::string& text, bool separator) {
  std::string entry = separator ? std::string(kTextSeparator) + kLineEnd : std::string();
  LockedFile file;
  std::string error;
  if (!file.OpenForAppend(name, error) || !file.Append(entry + text + kLineEnd, error)) ReportFailure(name, error);
}

std::string XhtmlEntry(const std::string& text, bool separator) {
  return (separator ? kXhtmlSeparator : "") + std::string(kMathStart) + ExpressionToMathML(text) + kMathEnd;
}

// What of the old document goes into the new one: its lines up to the one
// holding "</body>", kept only when a "<body>" came before. What stands
// before "</body>" on its line is body content and stays, so that a body
// opened and closed on one line keeps its opening tag.
struct KeptLines {
  std::string lines;
  bool bodySeen = false;
};

KeptLines KeptPart(const std::string& document) {
  KeptLines kept;
  std::size_t start = 0;
  while (start < document.size()) {
    std::size_t lineEnd = document.find('\n', start);
    if (lineEnd == std::string::npos) lineEnd = document.size();
    std::string line = document.substr(start, lineEnd - start);
    start = lineEnd + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("<body>") != std::string::npos) kept.bodySeen = true;
    std::size_t bodyEnd = line.find(kBodyEnd);
    if (bodyEnd != std::string::npos) {
      if (bodyEnd > 0) kept.lines += line.substr(0, bodyEnd) + kLineEnd;
      break;
    }
    kept.lines += line + kLineEnd;
  }
  return kept;
}

bool RewriteDocument(LockedFile& file, const std::string& name, const std::string& entry) {
  std::string document;
  std::string error;
  if (!file.ReadAll(document, error)) {
    ReportFailure(name, error);
    return false;
  }
  KeptLines kept = KeptPart(document);
  // Lines that are no document of ours (a plain-text file switched to XHTML)
  // are set aside rather than dropped.
  if (!kept.bodySeen && !document.empty()) {
    std::string backupName;
    if (!file.SaveBackup(document, backupName, error)) {
      ReportFailure(name, error);
      return false;
    }
    Console& console = TheConsole();
    console.SetTextColor(ColorOf(kMessageColor));
    console.WriteLine("Previous content saved as " + backupName + ".");
  }
  std::string start = kept.bodySeen ? kept.lines : std::string(kXhtmlHeader);
  if (!file.Replace(start + entry + kClosingTags, error)) {
    ReportFailure(name, error);
    return false;
  }
  return true;
}

// Only the closing tags this program wrote are overwritten: a file that
// ends otherwise is rewritten in full.
bool EndsInClosingTags(LockedFile& file) {
  std::string tail;
  std::string error;
  return file.Size() >= kClosingLength && file.ReadBytes(file.Size() - kClosingLength, kClosingLength, tail, error) &&
         tail == kClosingTags;
}

// One write takes the entry and the closing tags into the place of the old
// closing tags, so the file holds a whole document before and after it.
bool AppendInPlace(LockedFile& file, const std::string& name, const std::string& entry) {
  std::uintmax_t bodyEnd = file.Size() - kClosingLength;
  std::string error;
  if (file.WriteAt(bodyEnd, entry + kClosingTags, error)) return true;
  ReportFailure(name, error);
  // Give the document back its end, so that it stays whole.
  file.WriteAt(bodyEnd, kClosingTags, error);
  return false;
}

void WriteXhtmlEntry(const std::string& name, const std::string& text, bool separator) {
  LockedFile file;
  std::string error;
  if (!file.OpenDocument(name, error)) {
    ReportFailure(name, error);
    return;
  }
  bool ours = lastWritten && *lastWritten == file.Stamp() && EndsInClosingTags(file);
  lastWritten.reset();
  std::string entry = XhtmlEntry(text, separator);
  bool written = ours ? AppendInPlace(file, name, entry) : RewriteDocument(file, name, entry);
  if (written) lastWritten = file.Stamp();
}

}  // namespace

void WriteOutput(const std::string& text, bool separator) {
  if (settings.outputXml) {
    WriteXhtmlEntry(settings.outputFileName, text, separator);
  } else {
    WritePlainEntry(settings.outputFileName, text, separator);
  }
}

bool EmptyOutputFile() {
  std::string error;
  LockedFile file;
  if (file.OpenForAppend(settings.outputFileName, error) && file.Empty(error)) return true;
  ReportFailure(settings.outputFileName, error);
  return false;
}
