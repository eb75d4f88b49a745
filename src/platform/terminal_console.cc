#include "platform/terminal_console.h"
// TODO(platform): stub.
std::unique_ptr<ScreenModel> StartTerminal() { return nullptr; }
