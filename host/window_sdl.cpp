// The real window: the surface shown in an SDL window (window_frame.cpp), with
// the mouse, the keyboard and the speaker of the host. The picture is presented
// only from the polling calls and only when something changed, at most once a
// refresh; a read of the mouse or the keyboard with nothing to hand out waits
// for the next host event or the next due present, so nothing spins. While a
// command runs, the window shows the screen link the command draws in and
// forwards the host's input to it.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "host/program.h"
#include "host/window_frame.h"
#include "machine/backend.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/run.h"
#include "machine/screen_link.h"
#include "machine/tone.h"

namespace host {

namespace {

// A program that keeps reading the mouse and the keyboard with nothing to hand
// out waits for host events at every so many reads (one input pass reads the
// mouse once for every control it tests): at most kReadWaitMs, or once
// nothing has come for a while kDrowsyWaitMs; input wakes it at once.
constexpr int kReadsBeforeWait = 64;
constexpr int kReadWaitMs = 20;
constexpr Uint32 kDrowsyAfterMs = 1000;
constexpr int kDrowsyWaitMs = 100;
// While a command runs the window looks at the link this often, and less often
// once the command has drawn nothing for a while.
constexpr Uint32 kLinkQuietAfterMs = 200;
constexpr int kLinkQuietWaitMs = 50;
constexpr Uint32 kDefaultRefreshMs = 16;
constexpr int kDecorationAllowance = 40;  // title bar and frame, when choosing the scale
constexpr int kMouseQueueSize = 64;
constexpr int kAudioRate = 44100;
constexpr int16_t kToneAmplitude = 3000;

// A change of the mouse as the host reported it: a move, or a button change
// (with the place where it happened).
struct MouseChange {
  bool isButton = false;
  int x = 0, y = 0;
  bool left = false, right = false;
};

struct WindowState {
  SDL_Window* window = nullptr;
  Uint32 refreshMs = kDefaultRefreshMs;
  Uint32 lastPresent = 0;
  // Button changes wait here so that a press and release within one pass of
  // host events are both seen; moves between them are merged.
  MouseChange queue[kMouseQueueSize];
  int first = 0, count = 0;
  bool hostLeft = false, hostRight = false;
  bool quitFollows = false;  // a window close was reported; its quit event is the same close
  int readsWithoutInput = 0;
  Uint32 lastInput = 0;
  // While a command runs on the screen link: its link (nullptr when it has
  // none and the input is dropped), when its screen last changed, and a close
  // of the window that waits for the command to end.
  bool serving = false;
  machine::ScreenLink* link = nullptr;
  uint32_t linkVersion = 0;
  Uint32 linkChanged = 0;
  bool closeWaits = false;
  bool audioTried = false;
  SDL_AudioDeviceID audio = 0;
};

WindowState w;

void Queue(const MouseChange& change) {
  if (w.count > 0) {
    MouseChange& last = w.queue[(w.first + w.count - 1) % kMouseQueueSize];
    if ((!last.isButton && !change.isButton) || w.count == kMouseQueueSize) {
      last = change;
      return;
    }
  }
  w.queue[(w.first + w.count) % kMouseQueueSize] = change;
  w.count++;
}

// Over the bars beside a scaled picture the host reports points off the surface.
MouseChange ChangeAt(int x, int y) {
  MouseChange c;
  SurfacePoint(x, y, c.x, c.y);
  c.left = w.hostLeft;
  c.right = w.hostRight;
  return c;
}

// Hands the driver the queued moves, up to and including one button change
// (none when `buttons` is false).
void HandOutMouse(bool buttons) {
  while (w.count > 0) {
    const MouseChange& c = w.queue[w.first];
    if (c.isButton && !buttons) return;
    machine::MoveMouseTo(c.x, c.y);
    w.first = (w.first + 1) % kMouseQueueSize;
    w.count--;
    if (c.isButton) {
      machine::SetMouseButtons(c.left, c.right);
      return;
    }
  }
}

// Keys as the PC keyboard gives them: a character, or code 0 and the scan
// code for keys without one. Ctrl with a letter is the character 1..26 (the
// host sends no text for it); with AltGr or Alt it is left to the text.
void HandleKey(SDL_Keycode key, Uint16 modifiers) {
  const bool ctrlOnly = (modifiers & KMOD_CTRL) != 0 && (modifiers & (KMOD_ALT | KMOD_MODE)) == 0;
  if (ctrlOnly && key >= SDLK_a && key <= SDLK_z)
    return machine::PushCharacter(static_cast<uint8_t>(key - SDLK_a + 1));
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  switch (key) {
    case SDLK_BACKSPACE:
      return machine::PushCharacter(machine::kBackspace);
    case SDLK_TAB:
      if ((modifiers & KMOD_SHIFT) != 0) return machine::PushScanKey(machine::scan::kShiftTab);
      return machine::PushCharacter(machine::kTab);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return machine::PushCharacter(machine::kEnter);
    case SDLK_ESCAPE:
      return machine::PushCharacter(machine::kEscape);
    case SDLK_UP:
      return machine::PushScanKey(shift ? machine::scan::kShiftUp : machine::scan::kUp);
    case SDLK_DOWN:
      return machine::PushScanKey(shift ? machine::scan::kShiftDown : machine::scan::kDown);
    case SDLK_LEFT:
      return machine::PushScanKey(shift ? machine::scan::kShiftLeft : machine::scan::kLeft);
    case SDLK_RIGHT:
      return machine::PushScanKey(shift ? machine::scan::kShiftRight : machine::scan::kRight);
    case SDLK_HOME:
      return machine::PushScanKey(machine::scan::kHome);
    case SDLK_END:
      return machine::PushScanKey(machine::scan::kEnd);
    case SDLK_PAGEUP:
      return machine::PushScanKey(machine::scan::kPageUp);
    case SDLK_PAGEDOWN:
      return machine::PushScanKey(machine::scan::kPageDown);
    case SDLK_INSERT:
      return machine::PushScanKey(machine::scan::kInsert);
    case SDLK_DELETE:
      return machine::PushScanKey(machine::scan::kDelete);
    default:
      if (key >= SDLK_F1 && key <= SDLK_F10)
        machine::PushScanKey(static_cast<uint8_t>(machine::scan::kF1 + (key - SDLK_F1)));
  }
}

// Typed text arrives as UTF-8; the machine's characters are single bytes, so
// only ASCII and the Latin-1 range come through.
void HandleText(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s != 0) {
    if (*s < 0x80) {
      if (*s >= 32 && *s != 127) machine::PushCharacter(*s);
      s++;
    } else if ((*s & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
      unsigned code = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
      if (code >= 0xA0 && code <= 0xFF) machine::PushCharacter(static_cast<uint8_t>(code));
      s += 2;
    } else {
      s++;
      while ((*s & 0xC0) == 0x80) s++;
    }
  }
}

void HandleButton(const SDL_MouseButtonEvent& e) {
  if ((w.serving && w.link == nullptr) ||
      (e.button != SDL_BUTTON_LEFT && e.button != SDL_BUTTON_RIGHT))
    return;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  (e.button == SDL_BUTTON_LEFT ? w.hostLeft : w.hostRight) = down;
  MouseChange c = ChangeAt(e.x, e.y);
  c.isButton = true;
  Queue(c);
}

// Closing the window ends the program; while a command runs on the link, the
// command ends first and the close reaches this program when it has.
void WindowClosed() {
  if (!w.serving) return machine::CloseHostWindow();
  w.closeWaits = true;
  if (w.link != nullptr) {
    w.link->closed.store(1);
    machine::WakeLink(*w.link);
  }
}

void Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Closing the last window comes as its own event and then this one:
      // one close, not two.
      if (!std::exchange(w.quitFollows, false)) WindowClosed();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        w.quitFollows = true;
        WindowClosed();
        break;
      }
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) FrameExposed();
      break;
    case SDL_MOUSEMOTION:
      Queue(ChangeAt(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(e.button);
      break;
    case SDL_KEYDOWN:
      if (!w.serving || w.link != nullptr) HandleKey(e.key.keysym.sym, e.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      if (!w.serving || w.link != nullptr) HandleText(e.text.text);
      break;
    default:
      return;
  }
  w.lastInput = SDL_GetTicks();
}

void PlayTone(double frequency, double ticks);

// The pointer the window shows: this program's, or while a command runs on
// the link, the one the command publishes there.
PointerView ShownPointer() {
  if (w.serving) {
    if (w.link == nullptr) return {};
    return {w.link->pointerX.load(), w.link->pointerY.load(), w.link->pointerShown.load() != 0};
  }
  const machine::MouseDriverState& mouse = machine::MouseDriver();
  return {mouse.x, mouse.y, mouse.visibility == 0};
}

// Presents when the picture or the pointer changed, at most once a refresh.
// Returns how many milliseconds a waiting present still has to wait (0: none waits).
Uint32 PresentIfDue() {
  const PointerView pointer = ShownPointer();
  if (!FrameOutdated(pointer)) return 0;
  const Uint32 now = SDL_GetTicks();
  const Uint32 since = now - w.lastPresent;
  if (since < w.refreshMs) return w.refreshMs - since;
  PresentFrame(pointer);
  w.lastPresent = now;
  return 0;
}

// Takes in the host's events; with `waitMs`, first waits that long at most
// for one (less when a present falls due sooner).
void Pump(int waitMs) {
  const Uint32 presentWait = PresentIfDue();
  SDL_Event e;
  if (waitMs > 0) {
    const int timeout = presentWait > 0 ? std::min(waitMs, static_cast<int>(presentWait)) : waitMs;
    if (SDL_WaitEventTimeout(&e, timeout) == 1) Handle(e);
  }
  while (SDL_PollEvent(&e) == 1) Handle(e);
}

// How long a read waits for host events: not at all while input waits to be
// handed out, nor for a while after it was.
int ReadWait(bool inputWaits) {
  if (inputWaits || ++w.readsWithoutInput < kReadsBeforeWait) {
    if (inputWaits) w.readsWithoutInput = 0;
    return 0;
  }
  w.readsWithoutInput = 0;
  return SDL_GetTicks() - w.lastInput >= kDrowsyAfterMs ? kDrowsyWaitMs : kReadWaitMs;
}

void PollMouse() {
  Pump(ReadWait(w.count > 0));
  HandOutMouse(true);
}

void PollKeyboard() {
  Pump(ReadWait(w.count > 0 || machine::KeysWaiting() > 0));
  HandOutMouse(false);
}

// Hands what the host sent to the command on the link, in order: the mouse's
// changes and the keys (this program's waiting keys go first: typed ahead,
// they are the command's now).
void ForwardInput(machine::ScreenLink& link) {
  bool sent = false;
  for (; w.count > 0; w.count--, w.first = (w.first + 1) % kMouseQueueSize) {
    const MouseChange& c = w.queue[w.first];
    machine::LinkInput input;
    input.kind = c.isButton ? machine::LinkInputKind::Button : machine::LinkInputKind::Move;
    input.x = static_cast<int16_t>(c.x);
    input.y = static_cast<int16_t>(c.y);
    input.left = c.left;
    input.right = c.right;
    machine::SendLinkInput(link, input);
    sent = true;
  }
  for (machine::KeyCode key; machine::TakeKey(key);) {
    machine::SendLinkKey(link, key);
    sent = true;
  }
  if (sent) machine::WakeLink(link);
}

// The tones the command asked for, played here.
void PlayLinkTones(machine::ScreenLink& link) {
  for (machine::LinkTone tone; machine::TakeLinkTone(link, tone);)
    PlayTone(tone.frequency, tone.ticks);
}

// Called repeatedly while a command runs: shows the link's screen, forwards
// the input, plays the command's tones, and waits for host events up to the
// next look at the link.
void KeepAlive(machine::ScreenLink* link) {
  w.serving = true;
  w.link = link;
  const Uint32 now = SDL_GetTicks();
  if (link != nullptr && link->display.version != w.linkVersion) {
    w.linkVersion = link->display.version;
    w.linkChanged = now;
  }
  const bool quiet = now - w.linkChanged >= kLinkQuietAfterMs;
  try {
    Pump(quiet ? kLinkQuietWaitMs : static_cast<int>(w.refreshMs));
  } catch (...) {
    w.serving = false;
    throw;
  }
  if (link != nullptr) {
    ForwardInput(*link);
    PlayLinkTones(*link);
  } else {
    w.count = 0;
  }
  w.serving = false;
  w.link = nullptr;
}

// The command has ended: what it left on the screen is this program's screen,
// shown with this program's pointer; a close made meanwhile ends this program.
// Input that reached the link after the command's last read is this
// program's again.
void TakeBackInput(machine::ScreenLink& link) {
  for (machine::LinkInput input; machine::PeekLinkInput(link, input);
       machine::DropLinkInput(link)) {
    MouseChange c;
    c.isButton = input.kind == machine::LinkInputKind::Button;
    c.x = input.x;
    c.y = input.y;
    c.left = input.left;
    c.right = input.right;
    Queue(c);
  }
  for (machine::KeyCode key; machine::TakeLinkKey(link, key);) machine::PushKey(key);
}

void CommandEnded(machine::ScreenLink* link) {
  if (link != nullptr) {
    link->closed.store(0);
    TakeBackInput(*link);
  }
  // The pointer is where the host's is, wherever the command left it.
  int hostX = 0, hostY = 0, x = 0, y = 0;
  SDL_GetMouseState(&hostX, &hostY);
  SurfacePoint(hostX, hostY, x, y);
  machine::MoveMouseTo(x, y);
  FrameExposed();
  if (std::exchange(w.closeWaits, false)) machine::CloseHostWindow();
}

// A machine without sound is silent, not an error, so the sound libraries'
// complaints while SDL looks for a device are kept off standard error.
void OpenAudio() {
  std::fflush(stderr);
  int savedStderr = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDERR_FILENO);
    close(null);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    w.audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  }
  if (savedStderr >= 0) {
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
  }
}

// Tones are queued and play while the program goes on; a machine without a
// sound device stays silent.
void PlayTone(double frequency, double ticks) {
  // The device is opened at the first tone: most runs never beep, and opening
  // it costs time and can complain on machines without sound.
  if (!w.audioTried) {
    w.audioTried = true;
    OpenAudio();
  }
  if (w.audio == 0) return;
  constexpr Uint32 kLongestBacklog =
      static_cast<Uint32>(kAudioRate * 2 * machine::kLongestToneSeconds);
  if (SDL_GetQueuedAudioSize(w.audio) > kLongestBacklog) return;
  std::vector<int16_t> samples;
  machine::AppendSquareWave(frequency, ticks, kAudioRate, kToneAmplitude, samples);
  if (samples.empty()) return;
  SDL_QueueAudio(w.audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(w.audio, 0);
}

int FittingScale() {
  SDL_Rect desk{};
  if (SDL_GetDisplayUsableBounds(0, &desk) != 0) return 1;
  int scale = std::min(desk.w / machine::kScreenWidth,
                       (desk.h - kDecorationAllowance) / machine::kScreenHeight);
  return std::max(scale, 1);
}

void Close() {
  if (w.audio != 0) SDL_CloseAudioDevice(w.audio);
  CloseFrame();
  if (w.window != nullptr) SDL_DestroyWindow(w.window);
  SDL_Quit();
  w = WindowState{};
}

std::string Open(const machine::MachineOptions& options, std::string_view title) {
  w = WindowState{};
  // The picture goes straight into the window's framebuffer (shared memory
  // with the X server): no GL context, no renderer threads, no texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A signal that ends the program ends it: it is no request to close the
  // window, which a program may answer with a question.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  // Without a desktop SDL falls back to a window nobody can see, and the run
  // would wait for input forever; that driver only when asked for by name.
  std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    return "there is no desktop to show it on";
  }
  int scale = options.scale > 0 ? options.scale : FittingScale();
  std::string name(title);
  w.window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              machine::kScreenWidth * scale, machine::kScreenHeight * scale,
                              SDL_WINDOW_RESIZABLE);
  std::string error = w.window != nullptr ? OpenFrame(w.window) : SDL_GetError();
  if (!error.empty()) {
    Close();
    return error;
  }
  SDL_SetWindowMinimumSize(w.window, machine::kScreenWidth / 2, machine::kScreenHeight / 2);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(w.window), 0), &mode) == 0 &&
      mode.refresh_rate > 0) {
    w.refreshMs = static_cast<Uint32>(1000 / mode.refresh_rate);
  }
  return {};
}

void SetTitle(std::string_view title) {
  if (w.window != nullptr) SDL_SetWindowTitle(w.window, std::string(title).c_str());
}

constexpr machine::WindowBackend kSdlWindow = {Open,     Close,     PollMouse,    PollKeyboard,
                                               PlayTone, KeepAlive, CommandEnded, SetTitle};

}  // namespace

const machine::WindowBackend* HostWindowBackend() {
  return &kSdlWindow;
}

}  // namespace host
