// fontgen: renders an outline font into the desktop's bitmap font file.
#include "programs/fontgen/fontgen.h"

int main(int argc, char** argv) {
  return fontgen::FontgenProgram(argc, argv);
}
