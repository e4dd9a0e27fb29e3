// Between the machine's core and the host window. The window backend needs SDL
// and lives in its own library (norvane_host), so the core reaches it only
// through this table of entry points, handed to RunMachine by RunProgram.
#pragma once

#include <string>
#include <string_view>

#include "machine/machine.h"

namespace machine {

struct ScreenLink;

struct WindowBackend {
  // Opens the window; an empty string, or the reason it could not be opened.
  std::string (*open)(const MachineOptions& options, std::string_view title);
  void (*close)();
  // Called at every read of the mouse: takes in host events, presents when due,
  // waits a little when nothing has changed for a while; at most one button
  // change is handed to the mouse driver per call.
  void (*pollMouse)();
  // Called at every read of the keyboard; like pollMouse.
  void (*pollKeyboard)();
  void (*playTone)(double frequency, double ticks);
  // Called repeatedly while a shell command runs: shows the screen link the
  // command draws in (screen_link.h), forwards the host's input to it, and
  // waits some milliseconds for host events. Without a link (nullptr) the
  // window keeps its picture and drops the input.
  void (*keepAlive)(ScreenLink* link);
  // Called when a shell command has ended: the screen is this program's again;
  // a close of the window made while the command ran takes effect now.
  void (*commandEnded)(ScreenLink* link);
  // Names the host window (its title bar, the desktop's task list).
  void (*setTitle)(std::string_view title);
  // Called at every tick of a headless run, where the host can show the
  // screen without a window of its own (the page); nullptr elsewhere.
  void (*watchHeadless)() = nullptr;
};

// The backends a run may use: the host window of this build, and the window
// of a program started on its parent's screen (nullptr: none).
struct Backends {
  const WindowBackend* window = nullptr;
  const WindowBackend* linked = nullptr;
};

// Parses the machine's options, starts the backend, runs body and returns the
// exit status (host::RunProgram hands it this build's backends).
int RunMachine(int argc, char** argv, std::string_view usage, void (*body)(),
               const Backends& backends);

}  // namespace machine
