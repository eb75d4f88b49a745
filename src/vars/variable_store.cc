#include "vars/variable_store.h"
// TODO(validation): stub.
void SetVariable(const std::string&, const std::string&) {}
void RemoveVariable(const std::string&) {}
const ELEMENT* FindVariable(const std::string&) { return nullptr; }
const ELEMENT* FirstVariable() { return nullptr; }
void ClearVariables() {}
void SubstituteVariables(std::string&, std::string& errorText) { errorText.clear(); }
