// norvane-view FILE: shows a .bmp file in a bitmap control or a .ico file in an
// icon control of window 1, drawn by the desktop's own picture readers, until
// the window is closed.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/run.h"
#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "toolkit/pictures.h"
#include "toolkit/windows.h"

namespace {

// Control passes from main to platform::RunProgram, which is handed the usage text and View. View
// checks the argument count, the extension and that the file can be read, all before it switches
// to graphics mode. It then puts one control in the window and processes input in a loop that has
// no exit of its own.
constexpr const char* kUsage =
    "norvane-view [options] FILE\n"
    "\n"
    "Shows the .bmp or .ico picture FILE in a window, drawn by the desktop's own\n"
    "readers, until the window is closed. The current directory must hold the\n"
    "desktop's SYSTEM/THEME.INI and fonts/verdana.fon.";

// Must not return: View reads args[0] straight after the count check and relies on the throw to
// stop it when the list is empty.
[[noreturn]] void UsageError(const std::string& why) {
  std::cerr << "norvane-view: " << why << "\nTry 'norvane-view --help'.\n";
  throw platform::RunEnded{2, why};
}

std::string LowerExtension(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  // "A.BMP" gives ".bmp", and a name without a dot gives an empty string. The unsigned char
  // parameter matters because std::tolower is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

void View() {
  const auto& args = platform::ProgramArguments();
  if (args.size() != 1) UsageError("expected one picture file");
  const std::string& file = args[0];
  const std::string ext = LowerExtension(file);
  if (ext != ".bmp" && ext != ".ico") UsageError("the file's name must end in .bmp or .ico");
  std::string bytes;
  // This read only proves the file is readable within the limit; the controls below are given its
  // name, not these bytes.
  const std::string problem = platform::ReadFile(file, toolkit::kPictureFileLimit, bytes);
  if (problem == platform::kMissing) platform::FatalError("File not found", file);
  if (!problem.empty()) platform::FatalError(file, problem);

  platform::SetGraphicsMode();
  platform::ShowMouse();
  toolkit::OpenWindow(0, 0, 639, 479, std::filesystem::path(file).filename().string(), 1);
  if (ext == ".bmp") {
    toolkit::AddBitmap(10, 30, file, 1);
  } else {
    toolkit::AddIcon(10, 30, file, 0, 1);
  }
  // Closing window 1 ends the run.
  for (;;) toolkit::ProcessInput();
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, kUsage, View);
}
