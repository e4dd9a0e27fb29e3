// The page: the surface drawn into the page's canvas (which the page scales by
// whole numbers), the pointer and the left button from the mouse and touch,
// the keyboard with the window's codes, the tone through Web Audio. The module
// runs on the page's own thread (Asyncify): the polling calls give the page
// its turn now and then, so that it shows the canvas and its events come in,
// and wait for it while nothing happens. The page (norvane.js) queues the
// mouse as records of four numbers:
//   1 x y -: the pointer moved        2 x y down: the left button changed
// and, apart from them, the keys (code and scan: scan when code is 0).
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "host/program.h"
#include "host/web/page_window.h"
#include "machine/backend.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/tone.h"
#include "machine/web/page.h"

EM_JS(void, norvane_open_page, (int scale), { Module.norvanePage.open(scale); });
EM_JS(int, norvane_peek_input, (int* record),
      { return Module.norvanePage.peekInput(HEAP32.subarray(record >> 2, (record >> 2) + 4)); });
EM_JS(void, norvane_take_input, (), { Module.norvanePage.takeInput(); });
// Waits until input comes or the time is up, whichever is first.
EM_ASYNC_JS(void, norvane_wait_for_input, (int ms), { await Module.norvanePage.waitForInput(ms); });
EM_JS(int, norvane_keys_waiting, (), { return Module.norvanePage.keysWaiting(); });
EM_JS(int, norvane_take_key, (int* key),
      { return Module.norvanePage.takeKey(HEAP32.subarray(key >> 2, (key >> 2) + 2)); });
EM_JS(void, norvane_present, (const uint8_t* rgba),
      { Module.norvanePage.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4)); });
EM_JS(void, norvane_show_pointer, (int visible), { Module.norvanePage.showPointer(visible); });
EM_JS(void, norvane_play_tone, (double frequency, double seconds),
      { Module.norvanePage.playTone(frequency, seconds); });
EM_JS(void, norvane_set_title, (const char* title),
      { Module.norvanePage.setTitle(UTF8ToString(title)); });
EM_JS(void, norvane_run_ended, (int status), { Module.norvanePage.runEnded(status); });

namespace host {

namespace {

// A poll with nothing to take waits for the page's input this long at most
// (it wakes at the first input); a program that is drawing gives the page its
// turn at least this often.
constexpr int kIdleWaitMs = 20;
constexpr double kLongestTurnMs = 12;
constexpr double kRefreshMs = 16;

enum InputKind { kMoved = 1, kButton = 2 };

struct PageState {
  double lastTurn = 0;  // when the page last had its turn
  double lastPresent = -kRefreshMs;
  bool presented = false;  // anything presented yet
  uint32_t presentedVersion = 0;
  uint32_t polledVersion = 0;  // the surface at the last poll
  int pointerShown = -1;       // as the page shows it: 1, 0, -1 not told yet
};

PageState page;

void GiveTurn(int waitMs) {
  emscripten_sleep(static_cast<unsigned>(waitMs));
  page.lastTurn = emscripten_get_now();
}

void Present(double now) {
  norvane_present(machine::ScreenRgba());
  page.presented = true;
  page.presentedVersion = machine::Display().version;
  page.lastPresent = now;
}

// Presents when the surface changed, at most once a refresh.
void PresentIfDue(double now) {
  const int shown = machine::MouseDriver().visibility == 0 ? 1 : 0;
  if (shown != page.pointerShown) {
    norvane_show_pointer(shown);
    page.pointerShown = shown;
  }
  if (page.presented && machine::Display().version == page.presentedVersion) return;
  if (now - page.lastPresent >= kRefreshMs) Present(now);
}

// Takes the waiting input: every key, the moves, and at most one button
// change (none when `buttons` is false, so that a key read leaves it for the
// mouse).
void TakeInput(bool buttons) {
  int key[2] = {};
  while (norvane_take_key(key) != 0) {
    machine::PushKey({static_cast<uint8_t>(key[0]), static_cast<uint8_t>(key[1])});
  }
  int record[4] = {};
  while (norvane_peek_input(record) != 0) {
    if (record[0] == kButton && !buttons) return;
    norvane_take_input();
    machine::MoveMouseTo(std::clamp(record[1], 0, machine::kScreenWidth - 1),
                         std::clamp(record[2], 0, machine::kScreenHeight - 1));
    if (record[0] == kButton) {
      machine::SetMouseButtons(record[3] != 0, false);
      return;
    }
  }
}

// Whether this poll has input to take (a button change only when it may take one).
bool InputWaiting(bool buttons) {
  int record[4] = {};
  if (norvane_keys_waiting() != 0) return true;
  return norvane_peek_input(record) != 0 && (buttons || record[0] != kButton);
}

void Pump(bool buttons) {
  double now = emscripten_get_now();
  PresentIfDue(now);
  const bool drew = machine::Display().version != page.polledVersion;
  page.polledVersion = machine::Display().version;
  if (InputWaiting(buttons) || drew) {
    if (now - page.lastTurn >= kLongestTurnMs) GiveTurn(0);
  } else {
    // A present held back by the refresh is due before the longest wait.
    double wait = kIdleWaitMs;
    if (machine::Display().version != page.presentedVersion)
      wait = kRefreshMs - (now - page.lastPresent);
    norvane_wait_for_input(std::max(0, static_cast<int>(wait)));
    page.lastTurn = emscripten_get_now();
  }
  TakeInput(buttons);
}

void PollMouse() {
  Pump(true);
}

void PollKeyboard() {
  Pump(false);
}

// A headless run in the page: the script is the input; the page shows the
// screen as it goes.
void WatchHeadless() {
  double now = emscripten_get_now();
  if (now - page.lastTurn < kLongestTurnMs) return;
  if (!page.presented || machine::Display().version != page.presentedVersion) Present(now);
  GiveTurn(0);
}

// Commands run inside the module (shell_web.cpp) on this same screen; there
// is no screen link to serve.
void KeepAlive(machine::ScreenLink*) {
  Pump(false);
}

void CommandEnded(machine::ScreenLink*) {
  page.presented = false;
}

void SetTitle(std::string_view title) {
  norvane_set_title(std::string(title).c_str());
}

void PlayTone(double frequency, double ticks) {
  if (!(ticks > 0)) return;
  norvane_play_tone(frequency,
                    std::min(ticks / machine::kTicksPerSecond, machine::kLongestToneSeconds));
}

std::string Open(const machine::MachineOptions& options, std::string_view /*title*/) {
  page = PageState{};
  page.lastTurn = emscripten_get_now();
  norvane_open_page(options.scale);
  return {};
}

void Close() {}

constexpr machine::WindowBackend kPage = {
    Open,      Close,        PollMouse, PollKeyboard, PlayTone,
    KeepAlive, CommandEnded, SetTitle,  WatchHeadless};

}  // namespace

const machine::WindowBackend* HostWindowBackend() {
  return &kPage;
}

void ShowEndOfRun(int status) {
  Present(emscripten_get_now());
  norvane_show_pointer(0);
  norvane_run_ended(status);
}

// The page has no processes, so no program runs on a parent's screen.
const machine::WindowBackend* LinkedWindowBackend() {
  return nullptr;
}

}  // namespace host
