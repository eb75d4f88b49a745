#include "text/text_helpers.h"

void StripSpaces(std::string& text, int mode) {
  // Most texts hold no space; the library's search says so at once.
  if (mode == 1 && text.find(' ') != std::string::npos) std::erase(text, ' ');
  if (mode % 2 == 0) {
    std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
  }
  if (mode % 3 == 0) {
    std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
  }
}

std::string UpperCaseText(std::string text) {
  for (char& c : text) c = UpperCaseLetter(c);
  return text;
}
