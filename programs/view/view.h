// norvane-view: shows one BMP or ICO file.
#pragma once

namespace view {

int ViewProgram(int argc, char** argv);

}  // namespace view
