// Open and Save through the outside file selector: the request in FSELECT.INI,
// the command "SHROOM -P -Q FSELECT.EXE", the answer in FSELECT.DAT.
#pragma once

#include <string>
#include <string_view>

namespace designer {

// Writes the request, runs the selector and reads its answer into FileName
// when the answer is not empty. Returns whether a (non-empty) name was chosen.
bool AskFileName(std::string_view caption);

void OpenCommand();  // toolbar button 2
void SaveCommand();  // toolbar button 3

}  // namespace designer
