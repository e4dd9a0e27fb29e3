#include "designer/file_selector.h"

namespace designer {

// Placeholder until the file-selector exchange lands.
bool AskFileName(std::string_view) { return false; }
void OpenCommand() {}
void SaveCommand() {}

}  // namespace designer
