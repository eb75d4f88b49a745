/*
 * Carries the history between runs: loading replays the acceptable lines through StoreInHistory,
 * so a file with more than 99 of them leaves the last 99, and saving writes the slots back in the
 * same order.
 */
#include "shell/history_file.h"

#include <algorithm>

#include "platform/files.h"
#include "shell/history.h"
#include "shell/line_editor.h"

namespace {

bool CouldBeTyped(const std::string& line) {
  return !line.empty() && line.size() <= static_cast<std::size_t>(kPromptMaxLength) &&
         std::all_of(line.begin(), line.end(), [](char c) {
           return IsAcceptedCharacter(static_cast<unsigned char>(c), kPromptAcceptMask);
         });
}

}  // namespace

bool LoadHistory(const std::string& path, std::string& error) {
  error.clear();
  if (!FileExists(path)) return true;
  TextReader file;
  if (!file.Open(path, error)) return false;
  std::string line;
  while (file.ReadLine(line)) {
    if (CouldBeTyped(line)) StoreInHistory(line);
  }
  return true;
}

bool SaveHistory(const std::string& path, std::string& error) {
  if (!MakeParentFolders(path, error)) return false;
  // Written beside the file and renamed over it, so that a run that ends
  // half-way leaves the old history whole.
  const std::string temporary = path + ".new";
  TextWriter file;
  if (!file.Create(temporary, error)) return false;
  // Stops before slot `count`, the edit slot; with `count` at 1 nothing is written and the file
  // comes out empty.
  for (int slot = 1; slot < history.count; ++slot) {
    if (!file.Write(history.slots[slot] + "\n", error)) return false;
  }
  // The rename waits for a successful close, so a failed one leaves the old file in place.
  return file.Close(error) && RenameFile(temporary, path, error);
}
