// norvane-view: shows one BMP or ICO file.
#include "programs/view/view.h"

int main(int argc, char** argv) {
  return view::ViewProgram(argc, argv);
}
