// Every read of the mouse or the keyboard passes here: it is one tick of the
// input script on a headless run, and a visit to the host's events in a window.
#pragma once

namespace machine {

enum class InputRead { Mouse, Keyboard };

// May end the run (the end of the input script, the closed window).
void PollInput(InputRead read);

}  // namespace machine
