/*
 * Runs the file selector as the body of platform::RunProgram and passes its result back as exit
 * status.
 */
#include "platform/machine.h"
#include "tools/fselect/selector.h"

namespace fselect {

int SelectorProgram(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv,
      "norvane-fselect: lets the user choose a file (reads FSELECT.INI, writes FSELECT.DAT)",
      [] { RunFileSelector(); });
}

}  // namespace fselect
