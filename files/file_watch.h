// Word from the host that a file may have changed, so that what a program
// holds of a file need not be looked at again while nothing happened to it.
#pragma once

#include <string_view>

namespace files {

// Starts, or starts again, watching the file a name maps to (files.h) from
// the working folder as it is now: the file itself, and the entries of every
// folder on its way (a file made, removed or renamed over, a folder renamed).
// Call it before looking at the file. Returns the watch's number, or -1 when
// the host gives no word for this file.
int WatchFile(std::string_view name);

// False only when the host has reported nothing that touches watch `watch`
// since WatchFile last made it; always true for -1.
bool FileMayHaveChanged(int watch);

// A round of looks that take the host's reports once, at its start: within
// it FileMayHaveChanged answers from what the host had reported then (a
// change made during the round shows in the next one).
void BeginFileReportRound();
void EndFileReportRound();

}  // namespace files
