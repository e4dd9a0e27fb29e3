// Where there are no processes (the page's module), the programs of the
// machine are linked into one module, and a command runs the program it names
// inside the running one: on the same devices and the same screen, with the
// running program's own state put back when it ends.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

struct LinkedProgram {
  std::string_view name;  // the command's name, as it stands on the search path
  int (*main)(int argc, char** argv);
};

// The programs of this module; defined by the module's entry.
std::span<const LinkedProgram> LinkedPrograms();

// Runs the program words[0] with the rest as its arguments and waits for it;
// its exit status, 127 (with the shell's message) when no program has the name.
int RunLinkedProgram(const std::vector<std::string>& words);

}  // namespace machine
