// The real window: the surface shown at a whole-number scale in an SDL window,
// with the mouse, the keyboard and the speaker of the host. The picture is
// presented only from the polling calls and only when something changed, and
// a program that keeps polling while nothing happens waits for host events.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/run.h"
#include "platform/tone.h"

namespace platform {

namespace {

// After this long without a change the program counts as idle, and each poll
// waits for host events; input still wakes it at once.
constexpr Uint32 kIdleAfterMs = 40;
constexpr int kIdleWaitMs = 20;
constexpr int kKeepAliveWaitMs = 20;
constexpr Uint32 kDefaultRefreshMs = 16;
constexpr int kDecorationAllowance = 40;  // title bar and frame, when choosing the scale
constexpr int kMouseQueueSize = 64;
constexpr int kAudioRate = 44100;
constexpr int16_t kToneAmplitude = 3000;

// The pointer: 'o' white outline, 'x' black body, hot spot at the top left.
constexpr const char* kPointerShape[] = {
    "o          ", "oo         ", "oxo        ", "oxxo       ", "oxxxo      ", "oxxxxo     ",
    "oxxxxxo    ", "oxxxxxxo   ", "oxxxxxxxo  ", "oxxxxxxxxo ", "oxxxxxxxxxo", "oxxxxxoooo ",
    "oxxoxxo    ", "oxo oxxo   ", "oo  oxxo   ", "o    oxxo  ", "     oxxo  ", "      oo   ",
};
constexpr int kPointerWidth = 11;
constexpr int kPointerHeight = sizeof(kPointerShape) / sizeof(kPointerShape[0]);

// A change of the mouse as the host reported it: a move, or a button change
// (with the place where it happened).
struct MouseChange {
  bool isButton = false;
  int x = 0, y = 0;
  bool left = false, right = false;
};

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;
  SDL_Texture* pointer = nullptr;
  Uint32 refreshMs = kDefaultRefreshMs;
  Uint32 lastPresent = 0;
  Uint32 lastChange = 0;
  bool mustPresent = true;  // the host lost the picture (exposed, resized)
  uint32_t presentedVersion = 0;
  bool presentedPointer = false;
  int presentedX = -1, presentedY = -1;
  // Button changes wait here so that a press and release within one pass of
  // host events are both seen; moves between them are merged.
  MouseChange queue[kMouseQueueSize];
  int first = 0, count = 0;
  bool hostLeft = false, hostRight = false;
  bool dropInput = false;    // while a shell command runs
  bool quitFollows = false;  // a window close was reported; its quit event is the same close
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
  c.x = std::clamp(x, 0, kScreenWidth - 1);
  c.y = std::clamp(y, 0, kScreenHeight - 1);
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
    MoveMouseTo(c.x, c.y);
    w.first = (w.first + 1) % kMouseQueueSize;
    w.count--;
    if (c.isButton) {
      SetMouseButtons(c.left, c.right);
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
    return PushCharacter(static_cast<uint8_t>(key - SDLK_a + 1));
  switch (key) {
    case SDLK_BACKSPACE:
      return PushCharacter(kBackspace);
    case SDLK_TAB:
      return PushCharacter(kTab);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return PushCharacter(kEnter);
    case SDLK_ESCAPE:
      return PushCharacter(kEscape);
    case SDLK_UP:
      return PushScanKey(scan::kUp);
    case SDLK_DOWN:
      return PushScanKey(scan::kDown);
    case SDLK_LEFT:
      return PushScanKey(scan::kLeft);
    case SDLK_RIGHT:
      return PushScanKey(scan::kRight);
    case SDLK_HOME:
      return PushScanKey(scan::kHome);
    case SDLK_END:
      return PushScanKey(scan::kEnd);
    case SDLK_PAGEUP:
      return PushScanKey(scan::kPageUp);
    case SDLK_PAGEDOWN:
      return PushScanKey(scan::kPageDown);
    case SDLK_INSERT:
      return PushScanKey(scan::kInsert);
    case SDLK_DELETE:
      return PushScanKey(scan::kDelete);
    default:
      if (key >= SDLK_F1 && key <= SDLK_F10)
        PushScanKey(static_cast<uint8_t>(scan::kF1 + (key - SDLK_F1)));
  }
}

// Typed text arrives as UTF-8; the machine's characters are single bytes, so
// only ASCII and the Latin-1 range come through.
void HandleText(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s != 0) {
    if (*s < 0x80) {
      if (*s >= 32 && *s != 127) PushCharacter(*s);
      s++;
    } else if ((*s & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
      unsigned code = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
      if (code >= 0xA0 && code <= 0xFF) PushCharacter(static_cast<uint8_t>(code));
      s += 2;
    } else {
      s++;
      while ((*s & 0xC0) == 0x80) s++;
    }
  }
}

void HandleButton(const SDL_MouseButtonEvent& e) {
  if (w.dropInput || (e.button != SDL_BUTTON_LEFT && e.button != SDL_BUTTON_RIGHT)) return;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  (e.button == SDL_BUTTON_LEFT ? w.hostLeft : w.hostRight) = down;
  MouseChange c = ChangeAt(e.x, e.y);
  c.isButton = true;
  Queue(c);
}

void Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Closing the last window comes as its own event and then this one:
      // one close, not two.
      if (!std::exchange(w.quitFollows, false)) CloseHostWindow();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        w.quitFollows = true;
        CloseHostWindow();
        break;
      }
      w.mustPresent = true;
      break;
    case SDL_MOUSEMOTION:
      Queue(ChangeAt(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(e.button);
      break;
    case SDL_KEYDOWN:
      if (!w.dropInput) HandleKey(e.key.keysym.sym, e.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      if (!w.dropInput) HandleText(e.text.text);
      break;
    default:
      return;
  }
  w.lastChange = SDL_GetTicks();
}

void Present(Uint32 now) {
  const DisplayState& display = Display();
  const MouseDriverState& mouse = MouseDriver();
  uint32_t shade[kColourRegisters];
  for (int i = 0; i < kColourRegisters; i++) {
    const uint8_t* p = display.palette[i];
    shade[i] = 0xFF000000u | static_cast<uint32_t>(HostShade(p[0]) << 16) |
               static_cast<uint32_t>(HostShade(p[1]) << 8) | static_cast<uint32_t>(HostShade(p[2]));
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(w.screen, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < kScreenHeight; y++) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < kScreenWidth; x++) row[x] = shade[display.pixel[y][x]];
    }
    SDL_UnlockTexture(w.screen);
  }
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  SDL_RenderCopy(w.renderer, w.screen, nullptr, nullptr);
  bool visible = mouse.visibility == 0;
  if (visible) {
    SDL_Rect at{mouse.x, mouse.y, kPointerWidth, kPointerHeight};
    SDL_RenderCopy(w.renderer, w.pointer, nullptr, &at);
  }
  SDL_RenderPresent(w.renderer);
  w.lastPresent = now;
  w.mustPresent = false;
  w.presentedVersion = display.version;
  w.presentedPointer = visible;
  w.presentedX = mouse.x;
  w.presentedY = mouse.y;
}

// Presents when the surface or the pointer changed, at most once a refresh.
// Returns how many milliseconds a waiting present still has to wait (0: none waits).
Uint32 PresentIfDue(Uint32 now) {
  const MouseDriverState& mouse = MouseDriver();
  bool visible = mouse.visibility == 0;
  bool changed = w.mustPresent || Display().version != w.presentedVersion ||
                 visible != w.presentedPointer ||
                 (visible && (mouse.x != w.presentedX || mouse.y != w.presentedY));
  if (!changed) return 0;
  w.lastChange = now;
  Uint32 since = now - w.lastPresent;
  if (since < w.refreshMs) return w.refreshMs - since;
  Present(now);
  return 0;
}

void Pump(int waitMs) {
  Uint32 now = SDL_GetTicks();
  Uint32 presentWait = PresentIfDue(now);
  SDL_Event e;
  bool idle = now - w.lastChange >= kIdleAfterMs;
  if (waitMs > 0 && (idle || w.dropInput)) {
    int timeout = presentWait > 0 ? std::min(waitMs, static_cast<int>(presentWait)) : waitMs;
    if (SDL_WaitEventTimeout(&e, timeout) == 1) Handle(e);
  }
  while (SDL_PollEvent(&e) == 1) Handle(e);
}

void PollMouse() {
  Pump(w.count > 0 ? 0 : kIdleWaitMs);  // a waiting change is handed out at once
  HandOutMouse(true);
}

void PollKeyboard() {
  Pump(kIdleWaitMs);
  HandOutMouse(false);
}

void KeepAlive() {
  w.dropInput = true;
  try {
    Pump(kKeepAliveWaitMs);
  } catch (...) {
    w.dropInput = false;
    throw;
  }
  w.dropInput = false;
  HandOutMouse(false);
}

// Without a window manager nobody hands the focus back when a command's
// window closes, and the keys would go nowhere.
void RegainFocus() {
  SDL_RaiseWindow(w.window);
  SDL_SetWindowInputFocus(w.window);
  w.mustPresent = true;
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
  constexpr Uint32 kLongestBacklog = static_cast<Uint32>(kAudioRate * 2 * kLongestToneSeconds);
  if (SDL_GetQueuedAudioSize(w.audio) > kLongestBacklog) return;
  std::vector<int16_t> samples;
  AppendSquareWave(frequency, ticks, kAudioRate, kToneAmplitude, samples);
  if (samples.empty()) return;
  SDL_QueueAudio(w.audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(w.audio, 0);
}

SDL_Texture* MakePointer() {
  SDL_Texture* t = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     kPointerWidth, kPointerHeight);
  if (t == nullptr) return nullptr;
  uint32_t pixels[kPointerHeight][kPointerWidth] = {};
  for (int y = 0; y < kPointerHeight; y++) {
    for (int x = 0; x < kPointerWidth && kPointerShape[y][x] != 0; x++) {
      char c = kPointerShape[y][x];
      pixels[y][x] = c == 'o' ? 0xFFFFFFFFu : c == 'x' ? 0xFF000000u : 0;
    }
  }
  SDL_UpdateTexture(t, nullptr, pixels, kPointerWidth * sizeof(uint32_t));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

int FittingScale() {
  SDL_Rect desk{};
  if (SDL_GetDisplayUsableBounds(0, &desk) != 0) return 1;
  int scale = std::min(desk.w / kScreenWidth, (desk.h - kDecorationAllowance) / kScreenHeight);
  return std::max(scale, 1);
}

void Close() {
  if (w.audio != 0) SDL_CloseAudioDevice(w.audio);
  if (w.pointer != nullptr) SDL_DestroyTexture(w.pointer);
  if (w.screen != nullptr) SDL_DestroyTexture(w.screen);
  if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
  if (w.window != nullptr) SDL_DestroyWindow(w.window);
  SDL_Quit();
  w = WindowState{};
}

std::string Open(const MachineOptions& options, std::string_view title) {
  w = WindowState{};
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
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
                              kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (w.window != nullptr) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  if (w.renderer != nullptr) {
    SDL_RenderSetLogicalSize(w.renderer, kScreenWidth, kScreenHeight);
    w.screen = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    w.pointer = MakePointer();
  }
  if (w.screen == nullptr || w.pointer == nullptr) {
    std::string error = SDL_GetError();
    Close();
    return error;
  }
  SDL_SetWindowMinimumSize(w.window, kScreenWidth / 2, kScreenHeight / 2);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(w.window), 0), &mode) == 0 &&
      mode.refresh_rate > 0) {
    w.refreshMs = static_cast<Uint32>(1000 / mode.refresh_rate);
  }
  w.lastChange = SDL_GetTicks();
  return {};
}

void SetTitle(std::string_view title) {
  if (w.window != nullptr) SDL_SetWindowTitle(w.window, std::string(title).c_str());
}

constexpr WindowBackend kSdlWindow = {Open,     Close,     PollMouse,   PollKeyboard,
                                      PlayTone, KeepAlive, RegainFocus, SetTitle};

}  // namespace

const WindowBackend* HostWindowBackend() {
  return &kSdlWindow;
}

}  // namespace platform
