/*
 * Hands the selector's parameterless body to the host's program runner and passes the runner's
 * exit status back.
 */
#include "host/program.h"

#include "machine/machine.h"
#include "programs/fselect/selector.h"

namespace fselect {

int SelectorProgram(int argc, char** argv) {
  return host::RunProgram(
      argc, argv,
      "norvane-fselect: lets the user choose a file (reads FSELECT.INI, writes FSELECT.DAT)",
      [] { RunFileSelector(); });
}

}  // namespace fselect
