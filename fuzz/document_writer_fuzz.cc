// The XHTML document writer on an existing file and a run of records. The
// input is the file's bytes, a zero byte, then the records' texts, one a
// line, each a formula, an error or a note in turn; without a zero byte
// there is no file. A page this program starts (from no file, an empty one
// or one without a body) must be well-formed after every record and hold
// every record, and a file it set aside must be kept byte for byte. Pages
// of others are only written, not judged.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "output/document_writer.h"
#include "output/xml_tree.h"
#include "vars/settings.h"

namespace {

constexpr char kPage[] = "page.xhtml";

std::string ReadFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::size_t Records(const XmlNode& root) {
  std::vector<const XmlNode*> found;
  FindElements(root, "div", found);
  return found.size();
}

constexpr RecordEntry::Kind kKinds[] = {RecordEntry::Kind::kFormula, RecordEntry::Kind::kError,
                                        RecordEntry::Kind::kNote};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzRun();
  std::string input = FuzzText(data, size);
  std::size_t split = input.find('\0');
  std::string existing = split == std::string::npos ? std::string() : input.substr(0, split);
  std::string entries = split == std::string::npos ? input : input.substr(split + 1);
  if (split != std::string::npos) std::ofstream(kPage, std::ios::binary) << existing;

  settings.outputXml = true;
  settings.outputFileName = kPage;
  settings.writeToFile = true;
  bool ours = existing.find("<body>") == std::string::npos;
  std::size_t written = 0;
  std::istringstream lines(entries);
  for (std::string line; std::getline(lines, line) && written < 16;) {
    WriteRecord({RecordEntry{kKinds[written % 3], line, written % 5 == 0 ? "X" : "", ""}});
    if (!settings.writeToFile) std::abort();  // nothing here may fail
    ++written;
    // Every fourth entry finds the page changed by others and rewrites it.
    if (written % 4 == 0) {
      std::filesystem::last_write_time(kPage,
                                       std::filesystem::last_write_time(kPage) - std::chrono::hours(1));
    }
    if (!ours) continue;
    XmlNode root;
    std::string error;
    if (!ReadXml(ReadFile(kPage), root, error) || Records(root) != written) std::abort();
  }
  if (ours && written > 0 && !existing.empty() && ReadFile(std::string(kPage) + ".bak") != existing)
    std::abort();
  return 0;
}
