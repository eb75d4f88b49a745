#include "text/validation.h"
// TODO(validation): stub.
bool IsValidExpression(std::string text) { return !text.empty(); }
