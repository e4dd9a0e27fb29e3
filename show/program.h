// norvane-show: plays a presentation on the whole screen, or exports it.
#pragma once

namespace show {

int ShowProgram(int argc, char** argv);

}  // namespace show
