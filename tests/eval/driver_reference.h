#pragma once
// The evaluation driver as it was before it kept its searches from cycle to
// cycle: every cycle searches the whole text for its group and makes the
// text anew around the group's value, and every operator step is made on a
// text of its own. Kept in the tests, so that the driver can be proven to
// report the same steps.

#include <string>

#include "eval/step_sink.h"

void ReferenceEvaluateExpression(std::string& text, StepSink& sink, std::string& error);
