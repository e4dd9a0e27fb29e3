#include "designer/messages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/screen_save.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

// Ids no other window of the designer uses (labels 1..100 are the canvas's,
// 101..107 the dialogs').
constexpr int kMessageLabel = 108;
constexpr int kOkButton = 30;
constexpr int kOkWidth = 8 * 2 + 46;  // a button's width for a two-letter caption
constexpr int kTop = 190, kHeight = 96;

}  // namespace

void PutBackScreenUnder(int id) {
  machine::HideMouse();
  machine::RestoreScreen("TEMP" + std::to_string(id));
  machine::ShowMouse();
}

void ShowMessage(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  const int below = toolkit::ActiveWindow();
  // Without a window to return to (or with every window id taken) standard
  // error is all there is.
  if (below < 1 || below >= toolkit::kSmallTable) return;
  const int id = below + 1;

  toolkit::RefreshDesktopFont();
  const int width =
      std::clamp(toolkit::FontTextWidth(toolkit::DesktopFont(), text, toolkit::kStylePlain) + 40,
                 200, machine::kScreenWidth - 20);
  const int x1 = (machine::kScreenWidth - width) / 2;
  // A window above the active one is closed; what it left (the Add window's
  // list and button, say) must not show or react in the message.
  toolkit::RemoveWindowControls(id);
  toolkit::OpenWindow(x1, kTop, x1 + width, kTop + kHeight, "Message", id);
  toolkit::AddLabel(20, 34, text, 0, kMessageLabel);
  // Centred: the button's rectangle starts 3 pixels right of its position.
  toolkit::AddButton("OK", (width - kOkWidth) / 2 - 3, 28, kOkButton);
  toolkit::RedrawScreen();

  for (;;) {
    toolkit::ProcessInput();
    // Closed through its close box, which puts back the screen it covered.
    if (toolkit::ActiveWindow() != id) return;
    // Enter and Escape answer as OK does; other keys go nowhere.
    bool ok = toolkit::ButtonPressed(kOkButton) != 0;
    while (machine::KeyWaiting()) {
      const std::string key = machine::ReadKey();
      if (key.size() == 1 && (key[0] == machine::kEnter || key[0] == machine::kEscape)) ok = true;
    }
    if (ok) {
      toolkit::RemoveWindowControls(id);
      PutBackScreenUnder(id);
      toolkit::CloseWindow(id);
      return;
    }
  }
}

}  // namespace designer
