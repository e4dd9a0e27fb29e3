// Runs a program the way a user would from a shell, for end-to-end tests.
#pragma once

#include <string>

namespace testing_support {

// Runs the command line through /bin/sh in the current directory; returns its
// exit status (-1 when it did not exit normally) and, when `output` is given,
// what it wrote to standard output and standard error.
int RunCommand(const std::string& commandLine, std::string* output = nullptr);

// The path of a program in build/bin, quoted for the shell.
std::string ProgramPath(const std::string& name);

}  // namespace testing_support
