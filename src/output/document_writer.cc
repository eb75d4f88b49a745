#include "output/document_writer.h"

#include <optional>

#include "output/document_file.h"
#include "output/mathml.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/settings.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kTempName[] = "QELMTEMP.TMP";
constexpr char kOldName[] = "OLDFILE.TMP";
constexpr char kBackupSuffix[] = ".bak";
constexpr char kTextSeparator[] = "----------------------";
constexpr char kXhtmlHeader[] =
    "<?xml version=\"1.0\"?>\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
    "<head></head>\r\n"
    "<body>\r\n";
constexpr char kXhtmlSeparator[] = "<p><hr></hr></p>\r\n";
constexpr char kMathStart[] = "<p><math xmlns=\"http://www.w3.org/1998/Math/MathML\">\r\n";
constexpr char kMathEnd[] = "</math></p>\r\n";
constexpr char kClosingTags[] = "</body>\r\n</html>";

// The XHTML document as this program last left it. While the file still
// carries this stamp, the next entry can take the place of the closing tags:
// the bytes are those of a full rewrite, without reading the document.
std::optional<FileStamp> lastWritten;

void ReportFailure(const std::string& name, const std::string& error) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kErrorColor));
  console.WriteLine("Error: Cannot write file " + name + " (" + error + ").");
  // One message is enough: the following steps would fail the same way.
  settings.writeToFile = false;
}

bool Append(const std::string& name, const std::string& text, std::string& error) {
  TextWriter writer;
  // A file that cannot be opened for appending does not exist yet.
  if (!writer.OpenAppend(name, error) && !writer.Create(name, error)) return false;
  return writer.Write(text, error) && writer.Close(error);
}

void WritePlainEntry(const std::string& name, const std::string& text, bool separator) {
  std::string entry = separator ? std::string(kTextSeparator) + kLineEnd : std::string();
  std::string error;
  if (!Append(name, entry + text + kLineEnd, error)) ReportFailure(name, error);
}

std::string XhtmlEntry(const std::string& text, bool separator) {
  return (separator ? kXhtmlSeparator : "") + std::string(kMathStart) + ExpressionToMathML(text) + kMathEnd;
}

// What of the old document goes into the new one: its lines up to the one
// holding "</body>", kept only when a "<body>" came before.
struct KeptLines {
  std::string lines;
  bool bodySeen = false;
  bool hadContent = false;
};

bool ReadKeptLines(const std::string& name, KeptLines& kept, std::string& error) {
  TextReader reader;
  if (!reader.Open(name, error)) return false;
  std::string line;
  while (reader.ReadLine(line)) {
    // Copying a cut line would lose part of the document.
    if (reader.LineWasCut()) {
      error = "a line is too long to be copied";
      return false;
    }
    kept.hadContent = true;
    if (line.find("<body>") != std::string::npos) kept.bodySeen = true;
    if (line.find("</body>") != std::string::npos) break;
    kept.lines += line + kLineEnd;
  }
  reader.Close();
  return true;
}

// Puts the complete new document, waiting in the temporary file, in the place
// of the old one, which takes `parkingName` until the swap has succeeded.
bool SwapInNewDocument(const std::string& name, const std::string& parkingName) {
  std::string error;
  if (!RenameFile(name, parkingName, error)) {
    ReportFailure(name, error);
    EraseFile(kTempName, error);
    return false;
  }
  if (!RenameFile(kTempName, name, error)) {
    ReportFailure(name, error);
    RenameFile(parkingName, name, error);
    return false;
  }
  return true;
}

bool RewriteDocument(const std::string& name, const std::string& entry) {
  KeptLines kept;
  std::string error;
  // Appending nothing creates a missing document, and finds out early when
  // the file cannot be written at all.
  if (Append(name, "", error) && !IsRegularFile(name)) error = "not a regular file";
  if (!error.empty() || !ReadKeptLines(name, kept, error)) {
    ReportFailure(name, error);
    return false;
  }
  std::string document = kept.bodySeen ? kept.lines : std::string(kXhtmlHeader);
  TextWriter temp;
  if (!temp.Create(kTempName, error)) {
    ReportFailure(kTempName, error);
    return false;
  }
  if (!temp.Write(document + entry + kClosingTags, error) || !temp.Close(error)) {
    ReportFailure(kTempName, error);
    EraseFile(kTempName, error);
    return false;
  }
  // Lines that are no document of ours (a plain-text file switched to XHTML)
  // are set aside rather than dropped.
  if (!kept.bodySeen && kept.hadContent) {
    std::string backupName = name + kBackupSuffix;
    if (!SwapInNewDocument(name, backupName)) return false;
    Console& console = TheConsole();
    console.SetTextColor(ColorOf(kMessageColor));
    console.WriteLine("Previous content saved as " + backupName + ".");
    return true;
  }
  if (!SwapInNewDocument(name, kOldName)) return false;
  // A transit file left behind is replaced by the next swap.
  EraseFile(kOldName, error);
  return true;
}

bool AppendInPlace(const std::string& name, const FileStamp& stamp, const std::string& entry) {
  std::uintmax_t bodyEnd = stamp.size - (sizeof kClosingTags - 1);
  std::string error;
  if (!CutFile(name, bodyEnd, error)) {
    ReportFailure(name, error);
    return false;
  }
  if (!Append(name, entry + kClosingTags, error)) {
    ReportFailure(name, error);
    // Give the document back its end, so that it stays whole.
    CutFile(name, bodyEnd, error);
    Append(name, kClosingTags, error);
    return false;
  }
  return true;
}

void WriteXhtmlEntry(const std::string& name, const std::string& text, bool separator) {
  FileStamp stamp;
  bool unchanged = lastWritten && TakeFileStamp(name, stamp) && *lastWritten == stamp;
  lastWritten.reset();
  std::string entry = XhtmlEntry(text, separator);
  bool written = unchanged ? AppendInPlace(name, stamp, entry) : RewriteDocument(name, entry);
  if (written && TakeFileStamp(name, stamp)) lastWritten = stamp;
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
  TextWriter writer;
  if (writer.Create(settings.outputFileName, error) && writer.Close(error)) return true;
  ReportFailure(settings.outputFileName, error);
  return false;
}
