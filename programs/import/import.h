// norvane-import: brings pictures, fonts and outlines into the desktop's own
// formats.
#pragma once

namespace importer {

int ImportProgram(int argc, char** argv);

}  // namespace importer
