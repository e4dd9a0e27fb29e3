// Where the installed support files are: share/norvane beside the folder that
// holds the programs, as the norvane command finds them. The build tree has the
// same layout (build/bin and build/share/norvane), so a program finds them the
// same way wherever it was installed (/usr, /usr/local, a home folder).
#pragma once

#include <string>

namespace host {

// The folder share/norvane next to the running program's folder; empty where
// the running program's file cannot be found.
std::string SupportFolder();

}  // namespace host
