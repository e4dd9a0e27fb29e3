// The launcher where there are no processes (the page's module): the program
// file is a program linked into the same module, run inside the launcher.
#include "machine/web/linked_programs.h"
#include "programs/launcher/launcher.h"

namespace launcher {

int StartProgram(const char* /*launcher*/, const char* file) {
  return machine::RunLinkedProgram({file});
}

}  // namespace launcher
