#include "toolkit/question.h"

#include <string>

#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/screen_save.h"
#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace toolkit {

namespace {

// Closing a window only repaints the window below, so a question wider than
// that window would leave a part of it on the screen: the picture taken when
// it opened goes back first.
void PutBackScreenUnder(int id) {
  machine::HideMouse();
  machine::RestoreScreen("TEMP" + std::to_string(id));
  machine::ShowMouse();
}

// Escape waiting among the keys; the others are dropped. No tick when no key waits.
bool EscapePressed() {
  bool escape = false;
  while (machine::KeyWaiting()) {
    const std::string key = machine::ReadKey();
    if (key.size() == 1 && key[0] == machine::kEscape) escape = true;
  }
  return escape;
}

}  // namespace

int AskQuestion(const Question& q) {
  const int below = ActiveWindow();
  if (below < 1 || below >= kSmallTable) return 0;
  const int id = below + 1;
  // What an earlier window of this id left must not show or react here.
  RemoveWindowControls(id);
  OpenWindow(q.x1, q.y1, q.x2, q.y2, q.title, id);
  AddLabel(15, 30, q.text, 0, kQuestionLabel);
  for (const QuestionButton& b : q.buttons) AddButton(b.caption, b.x, 60, b.id);
  RedrawScreen();
  for (const QuestionButton& b : q.buttons) ButtonPressed(b.id);  // no press from before

  for (;;) {
    ProcessInput();
    if (ActiveWindow() != id) {  // closed through its close box
      PutBackScreenUnder(id);
      RedrawScreen();
      return 0;
    }
    int answer = EscapePressed() ? 0 : -1;
    for (const QuestionButton& b : q.buttons) {
      if (answer < 0 && ButtonPressed(b.id)) answer = b.id;
    }
    if (answer >= 0) {
      RemoveWindowControls(id);
      PutBackScreenUnder(id);
      CloseWindow(id);
      return answer;
    }
  }
}

}  // namespace toolkit
