// How a run of the machine ends: end program, a closed host window, the end of
// the input script, or one of the machine's fatal reports. Ending unwinds to
// the program's entry (RunProgram) so that tests can watch a run end.
#pragma once

#include <string>
#include <string_view>

namespace machine {

// Thrown to end the run; caught by RunProgram (machine.h) and by tests.
struct RunEnded {
  int status = 0;       // the process exit status: 0 normal, 1 fatal report, 2 usage
  std::string message;  // the report as written to standard error, empty for a normal end
};

// End program: closes all files and ends the run with exit status 0.
[[noreturn]] void EndProgram();

// A fatal report ("File not found", "Input past end of file", "Subscript out of
// range", ...): written to standard error as "<message>: <detail>" (or the
// message alone when detail is empty), then the run ends with exit status 1.
[[noreturn]] void FatalError(std::string_view message, std::string_view detail = {});

// Checks an index against a table's range 0..last; out of range is the
// "Subscript out of range" report naming the table and the value.
void CheckSubscript(int value, int last, std::string_view table);

}  // namespace machine
