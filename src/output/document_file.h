#pragma once
// What the output document needs from the file system beyond the text-file
// operations: recognising a file left unchanged, and shortening it.

#include <cstdint>
#include <filesystem>
#include <string>

// A file's place, size and last change: equal stamps taken at two moments
// mean nobody wrote the file in between.
struct FileStamp {
  std::filesystem::path path;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;

  bool operator==(const FileStamp&) const = default;
};

// False when the file cannot be examined (for instance, it does not exist).
bool TakeFileStamp(const std::string& name, FileStamp& stamp);

// The XHTML form rewrites the document by renaming files, which a device or
// a pipe cannot take part in; reading one may also never end.
bool IsRegularFile(const std::string& name);

// Cuts the file to its first `size` bytes; `error` is the system's error text.
bool CutFile(const std::string& name, std::uintmax_t size, std::string& error);
