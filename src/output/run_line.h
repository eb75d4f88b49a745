#pragma once
// Running a line as the user sees it run: through the stages of its kind,
// with its steps printed on the console and in the output file.

#include <string>

#include "eval/line_pipeline.h"

// `line` taken through the stages of `kind`, its steps printed.
PipelineOutcome RunLinePipeline(std::string line, const PipelineKind& kind = kPromptLine);
