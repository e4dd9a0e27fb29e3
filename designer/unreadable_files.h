// The fonts and pictures a presentation names that cannot be read, looked
// for where the show looks for them (the workspace), so that a missing or
// broken file is said in the designer and not only when the show runs.
#pragma once

#include <string>
#include <string_view>

#include "presentation/presentation.h"

namespace designer {

// What is wrong with the file of that name for a font, bitmap or icon:
// "missing", "not a font", "not a picture"; empty when it can be used.
std::string FileProblem(presentation::Kind kind, std::string_view name);

// One line naming every such file once (an empty name names none), with what is wrong with it:
// "2 files this presentation names cannot be read: LOGO.BMP (missing),
// fonts\big.fon (not a font)"; empty when every file can be read.
std::string UnreadableFilesMessage(const presentation::Presentation& p);

}  // namespace designer
