#pragma once
// Ending the program from anywhere: Ctrl+C in the editor, fatal errors.

#include <functional>
#include <string>

// Restores the terminal and ends the process with the given status.
[[noreturn]] void EndProgram(int status);

// Restores the terminal, writes `report` (code page 437) on standard error
// and ends the program with `status`.
[[noreturn]] void EndProgramWithReport(const std::string& report, int status);

// Reports a failed console or file operation on standard error, naming the
// operation and its error code, and ends the program with status 1.
[[noreturn]] void FatalError(const std::string& operation, int errorCode);

// Writes `report` (code page 437) and a line end on standard error.
void ReportOnStandardError(const std::string& report);

// A failure that the run goes on after: its end, which would have status 0,
// has status 1 instead. ResetRunStatus forgets it, for a new run.
void FailRun();
int RunStatus();
void ResetRunStatus();

// Work to do before the process ends (the terminal restores itself here).
void SetEndHook(std::function<void()> hook);

// Tests replace the exit itself; the handler must not return.
void SetExitHandler(std::function<void(int)> handler);
