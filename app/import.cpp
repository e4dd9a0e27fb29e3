// norvane-import: pictures, fonts and outlines in the desktop's own formats.
#include "programs/import/import.h"

int main(int argc, char** argv) {
  return importer::ImportProgram(argc, argv);
}
