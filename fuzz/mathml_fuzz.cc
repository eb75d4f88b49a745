// MathML of arbitrary text, checked to be well-formed: every line is an
// opening tag, a closing tag that matches the innermost open one, or an
// element whose text holds no markup character and no character XML forbids.
// The same holds for each formula a long line is cut into, and together
// their texts are the line.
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
    if (c != '&') continue;
    bool known = false;
    for (const char* reference :
         {"&amp;", "&lt;", "&gt;", "&#215;", "&#8722;", "&#8242;", "&#8243;", "&#45;"})
      known = known || text.compare(i, std::char_traits<char>::length(reference), reference) == 0;
    if (!known) return false;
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
  std::string closing = "</" + tag.substr(0, tag.find(' ')) + ">";
  return line.size() >= end + 1 + closing.size() &&
         line.compare(line.size() - closing.size(), closing.size(), closing) == 0 &&
         IsCleanText(line.substr(end + 1, line.size() - closing.size() - end - 1));
}

// Every line of the markup well-formed, and every element closed.
void CheckMarkup(const std::string& markup) {
  std::vector<std::string> open;
  std::size_t start = 0;
  while (start < markup.size()) {
    std::size_t end = markup.find("\r\n", start);
    if (end == std::string::npos || !CheckLine(markup.substr(start, end - start), open)) std::abort();
    start = end + 2;
  }
  if (!open.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = FuzzText(data, size);
  CheckMarkup(ExpressionToMathML(text));
  std::string pieces;
  for (const FormulaPiece& piece : ExpressionToFormulas(text)) {
    CheckMarkup(piece.markup);
    pieces += piece.text;
  }
  if (pieces != text) std::abort();
  return 0;
}
