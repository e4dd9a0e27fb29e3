// The file selector's window: the matching files in a list, a field for a new
// name, OK and Cancel.
#pragma once

#include <string>

namespace fselect {

// Shows the window for Selector()'s request and files and runs the input pass
// until OK with a usable name (returned) or Cancel (an empty name). The close
// box ends the run, as it does for any main window.
std::string RunSelectorWindow();

}  // namespace fselect
