/*
 * Parses XML by recursive descent into a tree of XmlNode and searches such a tree by tag. ReadXml
 * runs one Reader over the text: leading blanks and comments, the root element, trailing ones,
 * then a check that the cursor reached the end. The Reader's methods share the cursor `at` and the
 * first error; when one returns false its caller returns at once. Element calls itself for
 * children, and Characters decodes both text and attribute values.
 */
#include "output/xml_tree.h"

#include <cctype>
#include <cstddef>
#include <string>

#include "platform/codepage.h"

namespace {

struct Reader {
  explicit Reader(const std::string& document) : text(document) {}

  // A reference, not a copy: the document must outlive the Reader.
  const std::string& text;
  // Stays at or below text.size(); beyond that, compare in Starts would throw.
  std::size_t at = 0;
  std::string error;

  // Keeps the first error and returns false, so that callers can write `return Fail(...)`.
  bool Fail(const std::string& why) {
    if (error.empty()) error = why + " at byte " + std::to_string(at);
    return false;
  }
  bool Starts(const char* s) const { return text.compare(at, std::char_traits<char>::length(s), s) == 0; }
  void SkipBlanks() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  // On failure the cursor stays at the opening mark, so the reported byte is where the unended
  // piece begins.
  bool SkipPast(const char* end) {
    std::size_t found = text.find(end, at);
    if (found == std::string::npos) return Fail(std::string("no ") + end);
    at = found + std::char_traits<char>::length(end);
    return true;
  }
  // Comments and processing instructions, wherever they stand.
  bool SkipMisc() {
    for (;;) {
      SkipBlanks();
      if (Starts("<!--")) {
        if (!SkipPast("-->")) return false;
      } else if (Starts("<?")) {
        if (!SkipPast("?>")) return false;
      } else {
        return true;
      }
    }
  }
  // Bytes from 0x80 up are accepted undecoded, which lets UTF-8 names through. The casts matter
  // because isalnum is undefined for negative values.
  static bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
  }
  bool Name(std::string& name) {
    std::size_t start = at;
    while (at < text.size() && IsNameChar(text[at])) ++at;
    name = text.substr(start, at - start);
    return !name.empty() || Fail("a name expected");
  }
  // Decodes from the cursor up to the offset `end`, appends to `out`, and leaves the cursor at
  // `end`.
  bool Characters(std::size_t end, std::string& out) {
    while (at < end) {
      char c = text[at];
      if (c == '<') return Fail("'<' in text");
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
        return Fail("control character");
      if (c != '&') {
        out += c;
        ++at;
        continue;
      }
      std::size_t semi = text.find(';', at);
      // A semicolon beyond `end` belongs to later text and must not complete this reference.
      if (semi == std::string::npos || semi > end) return Fail("unended reference");
      // "&lt;" gives "lt"; "&#215;" gives "#215", whose digits are read as a decimal code point.
      std::string ref = text.substr(at + 1, semi - at - 1);
      if (ref == "amp")
        out += '&';
      else if (ref == "lt")
        out += '<';
      else if (ref == "gt")
        out += '>';
      else if (ref == "quot")
        out += '"';
      else if (ref == "apos")
        out += '\'';
      else if (ref.size() > 1 && ref[0] == '#')
        AppendUtf8(out, static_cast<std::uint32_t>(std::stoul(ref.substr(1))));
      else
        return Fail("unknown reference &" + ref + ";");
      at = semi + 1;
    }
    return true;
  }
  // Expects the cursor on "<" and leaves it just past "/>" or the closing tag.
  bool Element(XmlNode& node) {
    if (!Starts("<")) return Fail("'<' expected");
    ++at;
    if (!Name(node.tag)) return false;
    for (;;) {
      SkipBlanks();
      if (Starts("/>")) {
        at += 2;
        return true;
      }
      if (Starts(">")) {
        ++at;
        break;
      }
      std::string name;
      if (!Name(name)) return false;
      SkipBlanks();
      if (!Starts("=")) return Fail("'=' expected");
      ++at;
      SkipBlanks();
      if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return Fail("quote expected");
      char quote = text[at++];
      // Only the quote that opened the value ends it, so the other kind may stand inside.
      std::size_t close = text.find(quote, at);
      if (close == std::string::npos) return Fail("unended attribute");
      std::string value;
      if (!Characters(close, value)) return false;
      at = close + 1;
      node.attributes.emplace_back(name, value);
    }
    for (;;) {
      if (at >= text.size()) return Fail("unclosed <" + node.tag + ">");
      // "</", "<!--" and "<?" are tested before the bare "<", which would match them too.
      if (Starts("</")) {
        at += 2;
        std::string name;
        if (!Name(name)) return false;
        if (name != node.tag) return Fail("</" + name + "> closes <" + node.tag + ">");
        SkipBlanks();
        if (!Starts(">")) return Fail("'>' expected");
        ++at;
        return true;
      }
      if (Starts("<!--")) {
        if (!SkipPast("-->")) return false;
      } else if (Starts("<?")) {
        if (!SkipPast("?>")) return false;
      } else if (Starts("<")) {
        // The child is added first and filled in place; the recursion adds to the child's own
        // list, so the reference stays valid.
        node.children.emplace_back();
        if (!Element(node.children.back())) return false;
      } else {
        std::size_t end = text.find('<', at);
        // With no further "<" the text runs to the end, and the next turn of the loop reports the
        // unclosed element.
        if (end == std::string::npos) end = text.size();
        XmlNode characters;
        if (!Characters(end, characters.text)) return false;
        // Blank text is dropped, so line breaks between elements add no children.
        bool blank = true;
        for (char c : characters.text) blank = blank && std::isspace(static_cast<unsigned char>(c));
        if (!blank) node.children.push_back(characters);
      }
    }
  }
};

}  // namespace

bool ReadXml(const std::string& text, XmlNode& root, std::string& error) {
  Reader reader(text);
  // Element appends to the node it gets, so anything left from an earlier read must go first.
  root = XmlNode{};
  // The chain stops at the first failure; `root` may then hold a partly read tree.
  bool read = reader.SkipMisc() && reader.Element(root) && reader.SkipMisc() &&
              (reader.at == text.size() || reader.Fail("text after the root element"));
  error = reader.error;
  return read;
}

// Adds to `found` without clearing it, a parent before its children. The pointers lead into the
// tree and last as long as it is unchanged.
void FindElements(const XmlNode& node, const std::string& tag, std::vector<const XmlNode*>& found) {
  if (node.tag == tag) found.push_back(&node);
  for (const XmlNode& child : node.children) FindElements(child, tag, found);
}
