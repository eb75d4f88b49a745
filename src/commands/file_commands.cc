#include "commands/file_commands.h"
// TODO(output): stub.
void RunFileCommand(const std::string&, const std::string&) {}
void RunWriteCommand(const std::string&, const std::string&) {}
void RunRewriteCommand() {}
