// norvane-fselect: the desktop's file selector. Started through the launcher
// by the designer; reads FSELECT.INI and answers in FSELECT.DAT.
#include "programs/fselect/selector.h"

int main(int argc, char** argv) {
  return fselect::SelectorProgram(argc, argv);
}
