// MathML of arbitrary text, checked to be well-formed: every line is an
// opening tag, a closing tag that matches the innermost open one, or an
// element whose text holds no markup character and no character XML forbids.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "output/mathml.h"

namespace {

bool IsCleanText(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '<' || c == '>' || (c < 0x20 && c != '\t')) return false;
    if (c == '&' && text.compare(i, 5, "&amp;") != 0 && text.compare(i, 4, "&lt;") != 0 &&
        text.compare(i, 4, "&gt;") != 0 && text.compare(i, 6, "&#215;") != 0) {
      return false;
    }
  }
  return true;
}

// One line without its line end; false when it breaks the nesting.
bool CheckLine(const std::string& line, std::vector<std::string>& open) {
  if (line.size() < 3 || line.front() != '<' || line.back() != '>') return false;
  if (line[1] == '/') {
    if (open.empty() || line != "</" + open.back() + ">") return false;
    open.pop_back();
    return true;
  }
  std::size_t end = line.find('>');
  std::string tag = line.substr(1, end - 1);
  if (end + 1 == line.size()) {
    open.push_back(tag.substr(0, tag.find(' ')));
    return true;
  }
  std::string closing = "</" + tag + ">";
  return line.size() >= end + 1 + closing.size() &&
         line.compare(line.size() - closing.size(), closing.size(), closing) == 0 &&
         IsCleanText(line.substr(end + 1, line.size() - closing.size() - end - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string markup = ExpressionToMathML(FuzzText(data, size));
  std::vector<std::string> open;
  std::size_t start = 0;
  while (start < markup.size()) {
    std::size_t end = markup.find("\r\n", start);
    if (end == std::string::npos || !CheckLine(markup.substr(start, end - start), open)) std::abort();
    start = end + 2;
  }
  if (!open.empty()) std::abort();
  return 0;
}
