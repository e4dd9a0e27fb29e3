// Running the designer from a headless event script in a fresh workspace, and
// the screen places of its controls for building scripts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/run.h"
#include "tests/support/workspace.h"

namespace designer_test {

struct Point {
  int x, y;
};

// Centres of the controls on the screen.
inline constexpr Point kNew{53, 56}, kOpen{130, 56}, kSave{213, 56}, kToolbarAdd{301, 56},
    kRefresh{389, 56}, kToolbarDelete{499, 56}, kExit{582, 56};
inline constexpr Point kPrevious{509, 432}, kNext{583, 432};
inline constexpr Point kListDown{166, 203};    // the Add and Delete windows' list
inline constexpr Point kAddKind{78, 236};      // the Add window's "Add"
inline constexpr Point kDeleteEntry{90, 236};  // the Delete window's "Delete"
inline constexpr Point kAddObject{108, 194};   // a property window's "Add"
inline constexpr Point kMessageOk{320, 259};

// The screen centre of row r (0..5) of the Add or Delete window's list.
Point ListRow(int row);
// Up arrow of number field (x, y) of the property window whose max is max.
Point NumberUp(int x, int y, int max);

std::string Click(Point p);
// Clicks the entry in the Add (or Delete) window's list, scrolling as needed.
std::string ChooseEntry(int entry);
// Toolbar "Add", the kind, the Add window's "Add".
std::string OpenKind(int kind);
// OpenKind and then the property window's "Add" without touching a field.
std::string AddDefault(int kind);

// A fresh machine, toolkit and designer in a fresh workspace; the designer
// runs its start-up, then `prepare` (to set up a presentation), then its
// command loop until the script ends.
class DesignerRun {
 public:
  explicit DesignerRun(const std::string& script, std::function<void()> prepare = {},
                       bool captureStderr = false);
  const machine::RunEnded& Ended() const { return ended_; }
  const std::string& Stderr() const { return stderr_; }
  const testing_support::Workspace& Space() const { return workspace_; }

 private:
  testing_support::Workspace workspace_;
  machine::RunEnded ended_;
  std::string stderr_;
};

// The launcher and the selector live beside the designer; a test program runs
// from elsewhere, so their directory goes on the search path the shell sees.
class ProgramsOnPath {
 public:
  explicit ProgramsOnPath(const char* path = nullptr) {
    const char* old = std::getenv("PATH");
    saved_ = old ? old : "";
    std::string path_ = path ? path : std::string(NORVANE_BIN_DIR) + ":" + saved_;
    setenv("PATH", path_.c_str(), 1);
    // The launcher is looked for in the programs' folder only: with a path of
    // its own, the test's folder, which holds none.
    machine::SetProgramFolder(path ? "" : NORVANE_BIN_DIR);
  }
  ~ProgramsOnPath() {
    setenv("PATH", saved_.c_str(), 1);
    machine::SetProgramFolder("");
  }

 private:
  std::string saved_;
};

// Creates an object of the kind on the current page with every value 0 and
// returns its slot (the caller sets the values it needs).
int MakeObject(int kind);
// Creates a page and makes it current, as the Add window does, without the canvas.
void MakePage();

// Screens as colour indices, 640x480 row by row.
using Screen = std::vector<uint8_t>;
Screen CurrentScreen();
// The screen a save under prefix holds (its four plane files).
Screen SavedScreen(const std::string& prefix);
// The picture of a PNG file (a screenshot) as colour indices of the standard
// palette (255 where a pixel is none of them), row by row.
Screen ScreenOfPng(const std::string& file);
// Empty when equal, else the first differing pixel with both colours; a
// mismatch writes the actual picture as name.png in the test output folder.
std::string CompareScreens(const Screen& actual, const Screen& expected, const std::string& name);

}  // namespace designer_test
