/*
 * Turns program names into disk paths and asks the file system about them. Each query passes an
 * error code, so a failure comes back as false instead of an exception.
 */
#include "output/document_file.h"

#include <system_error>

#include "platform/codepage.h"

namespace {

// Names are code page 437 inside the program and UTF-8 on disk.
std::filesystem::path DiskPath(const std::string& name) { return std::filesystem::path(Cp437ToUtf8(name)); }

}  // namespace

// The stamp is assigned only after all three queries succeed; on failure the caller's stays as it
// was.
bool TakeFileStamp(const std::string& name, FileStamp& stamp) {
  std::error_code code;
  std::filesystem::path path = std::filesystem::absolute(DiskPath(name), code);
  if (code) return false;
  std::uintmax_t size = std::filesystem::file_size(path, code);
  if (code) return false;
  std::filesystem::file_time_type time = std::filesystem::last_write_time(path, code);
  if (code) return false;
  stamp = FileStamp{path, size, time};
  return true;
}

bool IsRegularFile(const std::string& name) {
  std::error_code code;
  return std::filesystem::is_regular_file(DiskPath(name), code);
}

// A size beyond the file's end would lengthen it with zero bytes.
bool CutFile(const std::string& name, std::uintmax_t size, std::string& error) {
  std::error_code code;
  std::filesystem::resize_file(DiskPath(name), size, code);
  error = code ? code.message() : std::string();
  return !code;
}
