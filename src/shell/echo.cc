/*
 * Writes text and line breaks to the console unless `settings.quiet` is on; the two counts are
 * passed along but neither read nor changed.
 */
#include "shell/echo.h"
// TODO(driver): stub.
#include "platform/console.h"
#include "shell/settings.h"
void EchoExpression(const std::string& text, std::int16_t&, std::int16_t&) { if (!settings.quiet) TheConsole().Write(text); }
void EchoLine(const std::string& text, std::int16_t& closeCount, std::int16_t& openCount) {
  if (settings.quiet) return;
  EchoExpression(text, closeCount, openCount);
  TheConsole().NewLine();
}
void EchoLine(const std::string& text) { std::int16_t c = 0, o = 0; EchoLine(text, c, o); }
