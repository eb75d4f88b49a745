#include "shell/history_file.h"

#include <algorithm>
#include <charconv>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/locked_file.h"
#include "shell/history.h"
#include "shell/line_editor.h"

namespace {

// 99 lines take far less. A larger file (not one of ours) is read from
// this far before its end, where its newest lines are.
constexpr std::uintmax_t kMaxReadBytes = 1 << 20;

bool CouldBeTyped(const std::string& line) {
  return !line.empty() && line.size() <= static_cast<std::size_t>(kPromptMaxLength) &&
         std::all_of(line.begin(), line.end(), [](char c) {
           return IsAcceptedCharacter(static_cast<unsigned char>(c), kPromptAcceptMask);
         });
}

// A time line: "#" and the digits of a time. False for any other line.
bool ReadTimeLine(const std::string& line, std::int64_t& enteredMs) {
  if (line.size() < 2 || line[0] != '#') return false;
  const char* end = line.data() + line.size();
  std::int64_t read = 0;
  auto [stop, failure] = std::from_chars(line.data() + 1, end, read);
  if (failure != std::errc() || stop != end) return false;
  enteredMs = read;
  return true;
}

// The entries of a file's text. A line without a time of its own takes the
// time of the line before it, so that sorting by time keeps the file's order.
std::vector<HistoryEntry> ReadEntries(const std::string& bytes) {
  std::vector<HistoryEntry> entries;
  std::int64_t enteredMs = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.pop_back();
    if (ReadTimeLine(line, enteredMs)) continue;
    std::string typed = Utf8ToCp437(line);
    if (CouldBeTyped(typed)) entries.push_back({enteredMs, std::move(typed)});
  }
  return entries;
}

// The newest lines in the order they were entered, without repeats.
std::vector<HistoryEntry> Merged(std::vector<HistoryEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const HistoryEntry& a, const HistoryEntry& b) { return a.enteredMs < b.enteredMs; });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const HistoryEntry& a, const HistoryEntry& b) { return a.line == b.line; }),
                entries.end());
  if (entries.size() > kHistoryLines) entries.erase(entries.begin(), entries.end() - kHistoryLines);
  return entries;
}

bool ReadNewestPart(LockedFile& file, std::string& bytes, std::string& error) {
  const std::uintmax_t from = file.Size() > kMaxReadBytes ? file.Size() - kMaxReadBytes : 0;
  if (!file.ReadBytes(from, static_cast<std::size_t>(file.Size() - from), bytes, error)) return false;
  // The part begins inside a line.
  if (from > 0) bytes.erase(0, std::min(bytes.find('\n'), bytes.size()));
  return true;
}

std::string FileText(const std::vector<HistoryEntry>& entries) {
  std::string text;
  for (const HistoryEntry& entry : entries) {
    if (entry.enteredMs != 0) text += "#" + std::to_string(entry.enteredMs) + "\n";
    text += Cp437ToUtf8(entry.line) + "\n";
  }
  return text;
}

}  // namespace

bool LoadHistory(const std::string& path, std::string& error) {
  error.clear();
  if (!FileExists(path)) return true;
  LockedFile file;
  std::string bytes;
  if (!file.OpenOwnFile(path, false, error) || !ReadNewestPart(file, bytes, error)) return false;
  for (const HistoryEntry& entry : ReadEntries(bytes)) StoreInHistory(entry.line);
  return true;
}

bool SaveHistory(const std::string& path, const std::vector<HistoryEntry>& added, std::string& error) {
  LockedFile file;
  std::string bytes;
  if (!MakeParentFolders(path, error) || !file.OpenOwnFile(path, true, error) ||
      !ReadNewestPart(file, bytes, error))
    return false;
  std::vector<HistoryEntry> entries = ReadEntries(bytes);
  entries.insert(entries.end(), added.begin(), added.end());
  // A run that ends half-way leaves the old file whole.
  return file.Replace(FileText(Merged(std::move(entries))), error);
}
