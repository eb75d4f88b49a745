#pragma once
// A small reader of XML documents for the tests: it checks that a page is
// well-formed and gives its elements back as a tree, independently of the
// code that wrote them.

#include <string>
#include <vector>

struct XmlNode {
  std::string tag;   // empty for a text node
  std::string text;  // a text node's characters, references resolved
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlNode> children;  // elements and non-blank text, in order
};

// False, with the reason in `error`, when the text is not one well-formed
// document: a prolog, one root element, then nothing but blanks, comments
// and processing instructions.
bool ReadXml(const std::string& text, XmlNode& root, std::string& error);

// Every element with this tag, depth first.
void FindElements(const XmlNode& node, const std::string& tag, std::vector<const XmlNode*>& found);
