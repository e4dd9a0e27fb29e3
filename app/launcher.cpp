// SHROOM: the desktop's program launcher, as a process of its own.
#include "programs/launcher/launcher.h"

int main(int argc, char** argv) {
  return launcher::LauncherProgram(argc, argv);
}
