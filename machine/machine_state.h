// The state of the current run that the machine's pieces share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/backend.h"
#include "machine/machine.h"

namespace machine {

struct MachineState {
  MachineOptions options;
  std::vector<std::string> arguments;
  const WindowBackend* window = nullptr;  // nullptr: headless
  // A headless run shown by the host all the same (the page); else nullptr.
  const WindowBackend* watcher = nullptr;
  // The answer a headless parent handed down through the environment.
  std::optional<std::string> inheritedSelect;
  // Where the screen saves go: empty for the current directory. A program
  // started by another gets a scratch folder of its own, so that its saves
  // never replace its parent's.
  std::string screenSaveFolder;
  // The four plane files of the last screen save or restore: the bytes of
  // each save and restore go through this memory, kept for the run, rather
  // than through fresh memory the host must hand over page by page.
  std::string planeFiles[4];
  // Started inside the running program (where there are no processes), on
  // its screen.
  bool insideParent = false;
  std::string title;
  bool holdClose = false;
  bool closeRequested = false;
  // The close last taken is still being answered: the program has not asked
  // again since (a question about it may be open).
  bool closeTaken = false;
};

MachineState& Machine();

// Fresh devices for a new run: display, mouse, keyboard, tone log; no window.
void ResetMachineState();

}  // namespace machine
