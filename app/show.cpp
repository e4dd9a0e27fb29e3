// norvane-show: plays a presentation on the whole screen, or exports it.
#include "show/program.h"

int main(int argc, char** argv) {
  return show::ShowProgram(argc, argv);
}
