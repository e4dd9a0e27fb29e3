// Open and Save through the outside file selector: the request in FSELECT.INI,
// the command "SHROOM -P -Q FSELECT.EXE", the answer in FSELECT.DAT.
#pragma once

#include <string>
#include <string_view>

namespace designer {

// What one exchange with the selector gave: a name (now in FileName), no
// name, or no exchange at all because the request could not be written (a
// message has said so).
enum class FileAnswer { Chosen, Empty, Failed };

// Writes the request, runs the selector and reads its answer into FileName
// when the answer is not empty.
FileAnswer AskFileName(std::string_view caption);

void OpenCommand();  // toolbar button 2
void SaveCommand();  // toolbar button 3

}  // namespace designer
