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
// A message too wide for one line goes on more lines, broken at spaces, each
// kLineHeight further down; the window grows by as much.
constexpr int kMaxWidth = machine::kScreenWidth - 20;
constexpr int kTextRoom = kMaxWidth - 40;
constexpr int kLineHeight = 18;
constexpr int kMaxLines = 20;

struct MessageLines {
  std::string_view line[kMaxLines];
  int count = 0;
};

// Greedy: as many words as fit on each line; a word wider than a line is cut
// where it reaches the edge. The last line takes whatever is left.
MessageLines BreakIntoLines(std::string_view text) {
  MessageLines lines;
  size_t pos = 0;
  while (lines.count < kMaxLines) {
    const std::string_view rest = text.substr(pos);
    size_t cut =
        std::max<size_t>(toolkit::CharactersFitting(toolkit::DesktopFont(), rest, kTextRoom), 1);
    if (cut >= rest.size() || lines.count == kMaxLines - 1) {
      lines.line[lines.count++] = rest;
      break;
    }
    if (const size_t space = rest.rfind(' ', cut); space != std::string_view::npos && space > 0) {
      cut = space;
    }
    lines.line[lines.count++] = rest.substr(0, cut);
    pos += cut;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
  }
  return lines;
}

// The lines after the first, which the label holds.
void PaintFurtherLines(const MessageLines& lines, const toolkit::WindowPlace& w) {
  machine::HideMouse();
  for (int i = 1; i < lines.count; ++i) {
    toolkit::DrawFontText(toolkit::DesktopFont(), lines.line[i], w.x1 + 20,
                          w.y1 + 34 + kLineHeight * i, 0);
  }
  machine::ShowMouse();
}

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
  const MessageLines lines = BreakIntoLines(text);
  int widest = 0;
  for (int i = 0; i < lines.count; ++i) {
    widest = std::max(widest, toolkit::FontTextWidth(toolkit::DesktopFont(), lines.line[i],
                                                     toolkit::kStylePlain));
  }
  const int width = std::clamp(widest + 40, 200, kMaxWidth);
  const int x1 = (machine::kScreenWidth - width) / 2;
  const int grown = kLineHeight * (lines.count - 1);
  const int top = std::min(kTop, machine::kScreenHeight - 1 - kHeight - grown);
  // A window above the active one is closed; what it left (the Add window's
  // list and button, say) must not show or react in the message.
  toolkit::RemoveWindowControls(id);
  toolkit::OpenWindow(x1, top, x1 + width, top + kHeight + grown, "Message", id);
  toolkit::AddLabel(20, 34, lines.line[0], 0, kMessageLabel);
  // Centred: the button's rectangle starts 3 pixels right of its position.
  toolkit::AddButton("OK", (width - kOkWidth) / 2 - 3, 28 + grown, kOkButton);
  toolkit::RedrawScreen();
  toolkit::WindowPlace painted = toolkit::WindowPlaceOf(id);
  PaintFurtherLines(lines, painted);

  for (;;) {
    toolkit::ProcessInput();
    // Closed through its close box, which puts back the screen it covered.
    if (toolkit::ActiveWindow() != id) return;
    // Dragged: the toolkit painted the window afresh at its new place.
    if (const toolkit::WindowPlace now = toolkit::WindowPlaceOf(id);
        now.x1 != painted.x1 || now.y1 != painted.y1) {
      painted = now;
      PaintFurtherLines(lines, painted);
    }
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
