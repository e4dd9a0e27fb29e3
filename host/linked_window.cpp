// The window of a program started on its parent's screen: there is no host
// window of its own. The parent's window shows the screen link, which is this
// program's display; this backend publishes the pointer there, takes the
// host input the parent forwards, waits on the link when there is none, and
// sends the tones to the parent's speaker.
#include "host/program.h"
#include "machine/child_process.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse_driver.h"
#include "machine/run.h"
#include "machine/screen_link.h"

namespace host {

namespace {

// As in the host window (window_sdl.cpp): a program that keeps reading with
// nothing to hand out waits on the link at every so many reads.
constexpr int kReadsBeforeWait = 64;
constexpr int kReadWaitMs = 20;
constexpr int kCommandWaitMs = 50;

struct LinkedWindowState {
  bool closeSeen = false;  // the window's close, taken once
  int readsWithoutInput = 0;
};

LinkedWindowState lw;

machine::ScreenLink& Link() {
  return *machine::CurrentScreenLink();
}

void PublishPointer() {
  const machine::MouseDriverState& mouse = machine::MouseDriver();
  Link().pointerX.store(mouse.x);
  Link().pointerY.store(mouse.y);
  Link().pointerShown.store(mouse.visibility == 0 ? 1 : 0);
}

void TakeClose() {
  if (Link().closed.load() != 0 && !lw.closeSeen) {
    lw.closeSeen = true;
    machine::CloseHostWindow();
  }
}

// The program with the window has gone (killed, crashed), or the program that
// started this one: with no window to show in and no input to come, the run
// ends as a closed window's does.
void EndWithoutOwner() {
  if (!machine::LinkOwnerAlive(Link()) || machine::ParentHasEnded()) {
    throw machine::RunEnded{0, {}};
  }
}

// The waiting moves, up to and including one button change (none when
// `buttons` is false); true when anything was handed out.
bool HandOutMouse(bool buttons) {
  bool any = false;
  for (machine::LinkInput input; machine::PeekLinkInput(Link(), input);) {
    if (input.kind == machine::LinkInputKind::Button && !buttons) break;
    machine::MoveMouseTo(input.x, input.y);
    machine::DropLinkInput(Link());
    any = true;
    if (input.kind == machine::LinkInputKind::Button) {
      machine::SetMouseButtons(input.left, input.right);
      break;
    }
  }
  return any;
}

bool TakeKeys() {
  bool any = false;
  for (machine::KeyCode key; machine::TakeLinkKey(Link(), key);) {
    machine::PushKey(key);
    any = true;
  }
  return any;
}

void Poll(bool mouse) {
  TakeClose();
  const uint32_t seen = Link().wake.load();
  const bool keys = TakeKeys();
  const bool moved = HandOutMouse(mouse);
  const bool ready = mouse ? moved || keys : keys || machine::KeysWaiting() > 0;
  if (ready) lw.readsWithoutInput = 0;
  if (!ready && ++lw.readsWithoutInput >= kReadsBeforeWait) {
    lw.readsWithoutInput = 0;
    PublishPointer();
    machine::WaitOnLink(Link(), seen, kReadWaitMs);
    EndWithoutOwner();
    TakeClose();
    TakeKeys();
    HandOutMouse(mouse);
  }
  PublishPointer();
}

std::string Open(const machine::MachineOptions&, std::string_view) {
  lw = LinkedWindowState{};
  return {};
}

void Close() {
  Link().pointerShown.store(0);
}

void PollMouse() {
  Poll(true);
}

void PollKeyboard() {
  Poll(false);
}

void PlayTone(double frequency, double ticks) {
  machine::SendLinkTone(Link(), {frequency, ticks});
}

// A command of this program runs on the same link and reads the input itself.
void KeepAlive(machine::ScreenLink*) {
  machine::WaitOnLink(Link(), Link().wake.load(), kCommandWaitMs);
  EndWithoutOwner();
}

void CommandEnded(machine::ScreenLink*) {
  TakeClose();
}

void SetTitle(std::string_view) {}

constexpr machine::WindowBackend kLinkedWindow = {Open,     Close,     PollMouse,    PollKeyboard,
                                                  PlayTone, KeepAlive, CommandEnded, SetTitle};

}  // namespace

const machine::WindowBackend* LinkedWindowBackend() {
  return &kLinkedWindow;
}

}  // namespace host
