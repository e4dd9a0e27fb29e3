// Saving the whole screen to four plane files (prefix0.BSV .. prefix3.BSV) and
// putting it back, as the toolkit does around windows.
#pragma once

#include <string>
#include <string_view>

namespace machine {

constexpr int kPlaneFileBytes = 7 + 38400;

// A plane file that cannot be written is skipped: the screen stays as it is
// and the run goes on.
void SaveScreen(std::string_view prefix);
// A missing or short plane file restores what it holds; the rest of the
// screen stays as it was. Nothing is written outside the plane.
void RestoreScreen(std::string_view prefix);
// One plane from a plane file's bytes; false (the plane untouched) when they
// are not a plane file.
bool RestorePlane(int plane, std::string_view bytes);

// A new folder for the screen saves of a program started by another, next to
// the host's other temporary files, so that they never replace its parent's;
// empty when none can be made.
std::string MakeScreenSaveFolder();
// The folder this run's screen saves go to from now on (empty: the current
// directory).
void SetScreenSaveFolder(const std::string& folder);

}  // namespace machine
