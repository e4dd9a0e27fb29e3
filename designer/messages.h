// The designer's message window: the message and an "OK" button, over the
// active window; the same text goes to standard error. A message wider than
// the screen allows goes on more lines, broken at spaces, and the window grows
// downward to hold them.
#pragma once

#include <string_view>

namespace designer {

// Shows the message and waits (running the input pass) until "OK" (or Enter,
// or Escape) or the close box closes it; the screen it covered is put back and the window below
// is active and repainted.
void ShowMessage(std::string_view text);

// Closing a window only repaints the window below, so a window larger than
// that one would stay half on the screen: before it closes, the picture taken
// when window `id` opened goes back.
void PutBackScreenUnder(int id);

}  // namespace designer
