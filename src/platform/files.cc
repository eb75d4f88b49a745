#include "platform/files.h"
// TODO(platform): stub.
TextReader::~TextReader() { Close(); }
bool TextReader::Open(const std::string&, std::string& error) { error = "not implemented"; return false; }
bool TextReader::AtEnd() { return true; }
bool TextReader::ReadLine(std::string&) { return false; }
void TextReader::Rewind() {}
void TextReader::Close() {}
TextWriter::~TextWriter() {}
bool TextWriter::OpenAppend(const std::string&, std::string& error) { error = "not implemented"; return false; }
bool TextWriter::Create(const std::string&, std::string& error) { error = "not implemented"; return false; }
bool TextWriter::Write(const std::string&, std::string&) { return false; }
bool TextWriter::Close(std::string&) { return true; }
bool RenameFile(const std::string&, const std::string&, std::string&) { return false; }
bool EraseFile(const std::string&, std::string&) { return false; }
bool FileExists(const std::string&) { return false; }
