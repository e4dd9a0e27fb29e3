// norvane-fselect: the desktop's file selector. Started through the launcher
// by the designer; reads FSELECT.INI and answers in FSELECT.DAT.
#include "platform/machine.h"
#include "tools/fselect/selector.h"

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv,
      "norvane-fselect: lets the user choose a file (reads FSELECT.INI, writes FSELECT.DAT)",
      [] { fselect::RunFileSelector(); });
}
