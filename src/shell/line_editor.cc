#include "shell/line_editor.h"
// TODO(editor): stub.
#include "platform/console.h"
std::string EditLine(std::string& text, int&, int&, int&, int, char, std::uint32_t) {
  text = TheConsole().ReadLine();
  return "\r";
}
bool IsAcceptedCharacter(unsigned char c, std::uint32_t) { return c >= 32 && c < 127; }
