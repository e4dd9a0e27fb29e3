// norvane-view FILE: shows a .bmp file in a bitmap control or a .ico file in an
// icon control of window 1, drawn by the desktop's own picture readers, until
// the window is closed.
#include "programs/view/view.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>

#include "files/files.h"
#include "host/program.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "toolkit/pictures.h"
#include "toolkit/windows.h"

namespace {

constexpr const char* kUsage =
    "norvane-view [options] FILE\n"
    "\n"
    "Shows the .bmp or .ico picture FILE in a window, drawn by the desktop's own\n"
    "readers, until the window is closed. The current directory must hold the\n"
    "desktop's SYSTEM/THEME.INI and fonts/verdana.fon.";

// Leaves by throwing RunEnded with status 2. As it never returns, View can go on to use args[0]
// and the extension without another test.
[[noreturn]] void UsageError(const std::string& why) {
  std::cerr << "norvane-view: " << why << "\nTry 'norvane-view --help'.\n";
  throw machine::RunEnded{2, why};
}

// "Photo.BMP" gives ".bmp", and a name without an extension gives an empty string, which View
// refuses. The characters pass as unsigned because tolower is undefined for negative values other
// than EOF.
std::string LowerExtension(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

void View() {
  const auto& args = machine::ProgramArguments();
  if (args.size() != 1) UsageError("expected one picture file");
  const std::string& file = args[0];
  const std::string ext = LowerExtension(file);
  if (ext != ".bmp" && ext != ".ico") UsageError("the file's name must end in .bmp or .ico");
  // Read only to find a missing or unreadable file before the switch to graphics mode; the
  // controls below are given the file's name, not these bytes.
  std::string bytes;
  const std::string problem = files::ReadFile(file, toolkit::kPictureFileLimit, bytes);
  if (problem == files::kMissing) machine::FatalError("File not found", file);
  if (!problem.empty()) machine::FatalError(file, problem);

  machine::SetGraphicsMode();
  machine::ShowMouse();
  toolkit::OpenWindow(0, 0, 639, 479, std::filesystem::path(file).filename().string(), 1);
  // Just two extensions get past the test above, so whatever is not .bmp here is .ico.
  if (ext == ".bmp") {
    toolkit::AddBitmap(10, 30, file, 1);
  } else {
    toolkit::AddIcon(10, 30, file, 0, 1);
  }
  // Closing window 1 ends the run.
  for (;;) toolkit::ProcessInput();
}

}  // namespace

namespace view {

// View runs as a callback of host::RunProgram and takes its file from machine::ProgramArguments,
// not from argv.
int ViewProgram(int argc, char** argv) {
  return host::RunProgram(argc, argv, kUsage, View);
}

}  // namespace view
