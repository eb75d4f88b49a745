#include "text/extended_syntax.h"
// TODO(validation): stub.
int OperandStart(const std::string&, int p) { return p; }
std::string ApplyExtendedSyntax(std::string text) { return text; }
std::string InsertImplicitProducts(std::string text) { return text; }
