#include "output/document_writer.h"
// TODO(output): stub.
void WriteOutput(const std::string&, bool) {}
