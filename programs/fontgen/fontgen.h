// fontgen: renders an outline font into the desktop's bitmap font file.
#pragma once

namespace fontgen {

int FontgenProgram(int argc, char** argv);

}  // namespace fontgen
