#include "commands/command_result.h"

#include <utility>

#include "platform/console.h"
#include "vars/settings.h"

void SetMessage(PendingMessage& pending, std::string text) {
  pending = {std::move(text), ColorOf(kMessageColor)};
}

// Work that Ctrl+C stopped leaves no message: the prompt reports it once.
void SetError(PendingMessage& pending, std::string text) {
  if (text == kInterruptedMessage) return;
  pending = {std::move(text), ColorOf(kErrorColor), true};
}
