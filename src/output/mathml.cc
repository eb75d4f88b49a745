#include "output/mathml.h"
// TODO(output): stub.
std::string ExpressionToMathML(const std::string&) { return "<mrow>\r\n</mrow>\r\n"; }
