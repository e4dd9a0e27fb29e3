// The presentation designer: the machine runs the designer's start-up and its
// command loop until Exit, the main window's close box or the end of the input.
#include "designer/program.h"

int main(int argc, char** argv) {
  return designer::DesignerProgram(argc, argv);
}
