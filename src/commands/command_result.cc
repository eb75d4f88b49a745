#include "commands/command_result.h"

#include <utility>

#include "vars/settings.h"

void SetMessage(PendingMessage& pending, std::string text) {
  pending = {std::move(text), ColorOf(kMessageColor)};
}

void SetError(PendingMessage& pending, std::string text) {
  pending = {std::move(text), ColorOf(kErrorColor), true};
}
