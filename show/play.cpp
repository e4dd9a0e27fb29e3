// The show's loop: the mouse and the keyboard polled in turn, each key or
// click moving the show to another stop.
#include <string>

#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "show/show_state.h"

namespace show {

namespace {

enum class Move { None, GoOn, Back, First, Last, End };

// The PC keyboard's codes: a character, or 0 and the scan code.
Move MoveOfKey(const std::string& key) {
  if (key.size() == 1) {
    switch (static_cast<unsigned char>(key[0])) {
      case ' ':
      case machine::kEnter:
        return Move::GoOn;
      case machine::kBackspace:
        return Move::Back;
      case machine::kEscape:
        return Move::End;
      default:
        return Move::None;
    }
  }
  if (key.size() != 2 || key[0] != 0) return Move::None;
  switch (static_cast<unsigned char>(key[1])) {
    case machine::scan::kRight:
    case machine::scan::kDown:
    case machine::scan::kPageDown:
      return Move::GoOn;
    case machine::scan::kLeft:
    case machine::scan::kUp:
    case machine::scan::kPageUp:
      return Move::Back;
    case machine::scan::kHome:
      return Move::First;
    case machine::scan::kEnd:
      return Move::Last;
    default:
      return Move::None;
  }
}

// The last stop of the page before the one shown; -1 on the first page.
int LastStopOfPreviousPage(const ShowState& s) {
  const int page = s.stops[s.shownStop].page;
  for (int i = s.shownStop; i >= 0; --i) {
    if (s.stops[i].page != page) return i;
  }
  return -1;
}

// Where a move takes the show; -1 ends it.
int StopAfter(const ShowState& s, Move move) {
  switch (move) {
    case Move::GoOn:
      return s.shownStop + 1 < s.stopCount ? s.shownStop + 1 : -1;
    case Move::Back: {
      const int previous = LastStopOfPreviousPage(s);
      return previous >= 0 ? previous : s.shownStop;
    }
    case Move::First:
      return 0;
    case Move::Last:
      return s.stopCount - 1;
    case Move::End:
      return -1;
    case Move::None:
      break;
  }
  return s.shownStop;
}

}  // namespace

bool PlayShow(const presentation::Presentation& p, const ShowSources& sources, int fromPage) {
  PrepareShow(p, sources);
  ShowState& s = Show();
  const int first = FirstStopFrom(fromPage);
  if (first < 0) return false;
  machine::HideMouse();
  DrawStop(first);
  // A click is a press and its release, both seen during the show, so the
  // release of the click that started it is not taken for one.
  bool pressed = false;
  for (bool playing = true; playing;) {
    int left = 0, right = 0, x = 0, y = 0;
    machine::ReadMouse(left, right, x, y);
    const Move click = pressed && left == 0 ? Move::GoOn : Move::None;
    pressed = left != 0;
    const std::string key = machine::ReadKey();
    // A program that holds the host window's close ends the show and leaves
    // the close to itself, as if it came right after the show.
    if (machine::HostWindowCloseRequested()) {
      machine::ReturnHostWindowClose();
      break;
    }
    for (Move move : {click, MoveOfKey(key)}) {
      if (move == Move::None || !playing) continue;
      const int next = StopAfter(s, move);
      playing = next >= 0;
      DrawStop(next);
    }
  }
  machine::ShowMouse();
  return true;
}

}  // namespace show
