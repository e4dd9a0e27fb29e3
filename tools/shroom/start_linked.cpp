// The launcher where there are no processes (the page's module): the program
// file is a program linked into the same module, run inside the launcher.
#include "platform/web/linked_programs.h"
#include "tools/shroom/launcher.h"

namespace shroom {

int StartProgram(const char* /*launcher*/, const char* file) {
  return platform::RunLinkedProgram({file});
}

}  // namespace shroom
