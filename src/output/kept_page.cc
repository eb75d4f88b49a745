#include "output/kept_page.h"

#include <string_view>
#include <vector>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kEarlierHead = "<head></head>";
constexpr std::string_view kEarlierStylesheet = "<?xml-stylesheet type=\"text/xsl\" href=\"pmathml.xsl\"?>";
constexpr std::string_view kCommentStart = "<!--";
constexpr std::string_view kCommentEnd = "-->";

// The lines before the body's: an earlier version's head and stylesheet
// line are replaced by `head`.
std::string Prolog(const std::vector<std::string_view>& lines, const std::string& head) {
  bool earlier = false;
  for (std::string_view line : lines) earlier = earlier || line == kEarlierHead;
  std::string prolog;
  for (std::string_view line : lines) {
    if (earlier && line == kEarlierStylesheet) continue;
    if (earlier && line == kEarlierHead) {
      prolog += head;
      continue;
    }
    prolog += line;
    prolog += kLineEnd;
  }
  return prolog;
}

// The writer's comments in the room hold blanks, or a record as far as it
// got; a comment of words is someone's note and stays.
bool IsDebrisComment(std::string_view content) {
  std::size_t start = content.find_first_not_of(" \r\n");
  return start == std::string_view::npos || content[start] == '<';
}

// A "-->" outside a comment would show as text, a comment inside one would
// hide the rest of the body: the scan goes from mark to mark.
std::string WithoutRoomDebris(std::string_view body) {
  std::string kept;
  std::size_t at = 0;
  for (;;) {
    std::size_t open = body.find(kCommentStart, at);
    std::size_t close = body.find(kCommentEnd, at);
    if (close == std::string_view::npos) break;
    if (close < open) {
      kept += body.substr(at, close - at);
      at = close + kCommentEnd.size();
      continue;
    }
    std::size_t end = body.find(kCommentEnd, open + kCommentStart.size());
    if (end == std::string_view::npos) break;
    kept += body.substr(at, open - at);
    std::string_view content = body.substr(open + kCommentStart.size(), end - open - kCommentStart.size());
    if (!IsDebrisComment(content)) kept += body.substr(open, end + kCommentEnd.size() - open);
    at = end + kCommentEnd.size();
  }
  kept += body.substr(at);
  return kept;
}

std::string WithoutBlankLines(const std::string& text) {
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = std::string_view(text).substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.find_first_not_of(' ') == std::string_view::npos) continue;
    kept += line;
    kept += kLineEnd;
  }
  return kept;
}

}  // namespace

KeptPage KeptPart(const std::string& document, const std::string& head) {
  KeptPage kept;
  std::vector<std::string_view> prolog;
  std::string body;
  std::size_t start = 0;
  while (start < document.size()) {
    std::size_t lineEnd = document.find('\n', start);
    if (lineEnd == std::string::npos) lineEnd = document.size();
    std::string_view line = std::string_view(document).substr(start, lineEnd - start);
    start = lineEnd + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool opensBody = !kept.bodySeen && line.find("<body>") != std::string_view::npos;
    std::size_t bodyEnd = line.find("</body>");
    if (bodyEnd != std::string_view::npos) line = line.substr(0, bodyEnd);
    // Of a line that starts with "</body>" nothing stays.
    if (!line.empty() || bodyEnd == std::string_view::npos) {
      if (kept.bodySeen) {
        body += line;
        body += kLineEnd;
      } else {
        prolog.push_back(line);
      }
    }
    kept.bodySeen = kept.bodySeen || opensBody;
    if (bodyEnd != std::string_view::npos) break;
  }
  kept.lines = Prolog(prolog, head) + WithoutBlankLines(WithoutRoomDebris(body));
  return kept;
}
