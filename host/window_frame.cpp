#include "host/window_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/display.h"

namespace host {

namespace {

// The pointer: 'o' white outline, 'x' black body, hot spot at the top left.
constexpr const char* kPointerShape[] = {
    "o          ", "oo         ", "oxo        ", "oxxo       ", "oxxxo      ", "oxxxxo     ",
    "oxxxxxo    ", "oxxxxxxo   ", "oxxxxxxxo  ", "oxxxxxxxxo ", "oxxxxxxxxxo", "oxxxxxoooo ",
    "oxxoxxo    ", "oxo oxxo   ", "oo  oxxo   ", "o    oxxo  ", "     oxxo  ", "      oo   ",
};
constexpr int kPointerWidth = 11;
constexpr int kPointerHeight = sizeof(kPointerShape) / sizeof(kPointerShape[0]);
constexpr int kColours = 16;
// Changed rows closer than this are handed to the host as one rectangle.
constexpr int kRowGap = 8;
constexpr int kMostRectangles = 64;

struct FrameState {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the window's framebuffer as last laid out
  int width = 0, height = 0;       // its size then
  // The picture's place in the window; the bars beside it stay black.
  int left = 0, top = 0, pictureWidth = 0, pictureHeight = 0;
  // Window column or row -> surface column or row, and the first window
  // column or row of each surface column or row (one more at the end).
  std::vector<uint16_t> sourceX, sourceY;
  std::vector<int> firstX, firstY;
  uint8_t palette[kColours][3] = {};
  uint32_t shade[kColours] = {};
  uint32_t presentedVersion = 0;
  bool everything = true;  // convert everything at the next present
  bool exposed = false;    // hand the host everything at the next present
  PointerView presentedPointer;
  SDL_Rect rects[kMostRectangles];
  int rectCount = 0;
};

FrameState f;

uint32_t* WindowRow(int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(f.surface->pixels) +
                                     static_cast<ptrdiff_t>(y) * f.surface->pitch);
}

void Layout() {
  f.width = f.surface->w;
  f.height = f.surface->h;
  // The largest 4:3 picture that fits, in the middle.
  f.pictureWidth = std::min(f.width, f.height * machine::kScreenWidth / machine::kScreenHeight);
  f.pictureHeight = std::min(f.height, f.width * machine::kScreenHeight / machine::kScreenWidth);
  f.pictureWidth = std::max(f.pictureWidth, 1);
  f.pictureHeight = std::max(f.pictureHeight, 1);
  f.left = (f.width - f.pictureWidth) / 2;
  f.top = (f.height - f.pictureHeight) / 2;
  auto map = [](int size, int source, std::vector<uint16_t>& from, std::vector<int>& first) {
    from.resize(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
      from[static_cast<size_t>(i)] =
          static_cast<uint16_t>(static_cast<long long>(i) * source / size);
    }
    first.resize(static_cast<size_t>(source) + 1);
    for (int s = 0; s <= source; ++s) {
      first[static_cast<size_t>(s)] =
          static_cast<int>((static_cast<long long>(s) * size + source - 1) / source);
    }
  };
  map(f.pictureWidth, machine::kScreenWidth, f.sourceX, f.firstX);
  map(f.pictureHeight, machine::kScreenHeight, f.sourceY, f.firstY);
  f.everything = true;
}

void AddRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (f.rectCount == kMostRectangles) {
    // Too many pieces: one rectangle over all of them.
    SDL_Rect& all = f.rects[0];
    SDL_Rect more{x, y, w, h};
    for (int i = 1; i < f.rectCount; ++i) SDL_UnionRect(&all, &f.rects[i], &all);
    SDL_UnionRect(&all, &more, &all);
    f.rectCount = 1;
    return;
  }
  f.rects[f.rectCount++] = SDL_Rect{x, y, w, h};
}

// Surface columns x1..x2 of rows y1..y2, converted into the window.
void Convert(int x1, int y1, int x2, int y2) {
  const machine::DisplayState& display = machine::Display();
  const int wx1 = f.firstX[static_cast<size_t>(x1)], wx2 = f.firstX[static_cast<size_t>(x2) + 1];
  const int wy1 = f.firstY[static_cast<size_t>(y1)], wy2 = f.firstY[static_cast<size_t>(y2) + 1];
  int previous = -1;
  for (int wy = wy1; wy < wy2; ++wy) {
    const int sy = f.sourceY[static_cast<size_t>(wy)];
    uint32_t* out = WindowRow(f.top + wy) + f.left;
    if (sy == previous) {
      // A surface row shown on several window rows is converted once.
      std::memcpy(out + wx1, WindowRow(f.top + wy - 1) + f.left + wx1,
                  static_cast<size_t>(wx2 - wx1) * sizeof(uint32_t));
      continue;
    }
    previous = sy;
    const uint8_t* in = display.pixel[sy];
    for (int wx = wx1; wx < wx2; ++wx)
      out[wx] = f.shade[in[f.sourceX[static_cast<size_t>(wx)]] & 15];
  }
  AddRect(f.left + wx1, f.top + wy1, wx2 - wx1, wy2 - wy1);
}

// The surface rectangle the pointer covers at (x, y), clipped.
bool PointerArea(const PointerView& p, int& x1, int& y1, int& x2, int& y2) {
  x1 = std::clamp(p.x, 0, machine::kScreenWidth - 1);
  y1 = std::clamp(p.y, 0, machine::kScreenHeight - 1);
  x2 = std::min(p.x + kPointerWidth - 1, machine::kScreenWidth - 1);
  y2 = std::min(p.y + kPointerHeight - 1, machine::kScreenHeight - 1);
  return p.shown && x1 <= x2 && y1 <= y2;
}

void DrawPointer(const PointerView& p) {
  int x1, y1, x2, y2;
  if (!PointerArea(p, x1, y1, x2, y2)) return;
  const uint32_t white = SDL_MapRGB(f.surface->format, 255, 255, 255);
  const uint32_t black = SDL_MapRGB(f.surface->format, 0, 0, 0);
  const int wx1 = f.firstX[static_cast<size_t>(x1)], wx2 = f.firstX[static_cast<size_t>(x2) + 1];
  const int wy1 = f.firstY[static_cast<size_t>(y1)], wy2 = f.firstY[static_cast<size_t>(y2) + 1];
  for (int wy = wy1; wy < wy2; ++wy) {
    const char* shape = kPointerShape[f.sourceY[static_cast<size_t>(wy)] - p.y];
    uint32_t* out = WindowRow(f.top + wy) + f.left;
    for (int wx = wx1; wx < wx2; ++wx) {
      const char c = shape[f.sourceX[static_cast<size_t>(wx)] - p.x];
      if (c == 'o') out[wx] = white;
      if (c == 'x') out[wx] = black;
    }
  }
  AddRect(f.left + wx1, f.top + wy1, wx2 - wx1, wy2 - wy1);
}

// Takes the window's framebuffer, which the host renews when the window's
// size changes; false when there is none to draw in.
bool TakeSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(f.window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
  if (surface != f.surface || surface->w != f.width || surface->h != f.height) {
    f.surface = surface;
    Layout();
  }
  return true;
}

bool PaletteChanged() {
  return std::memcmp(f.palette, machine::Display().palette, sizeof f.palette) != 0;
}

}  // namespace

std::string OpenFrame(SDL_Window* window) {
  f = FrameState{};
  f.window = window;
  if (SDL_Surface* s = SDL_GetWindowSurface(window); s == nullptr) return SDL_GetError();
  if (!TakeSurface()) return "the window's pixels are not 32-bit";
  return {};
}

void CloseFrame() {
  f = FrameState{};
}

void FrameExposed() {
  f.exposed = true;
}

bool FrameOutdated(const PointerView& pointer) {
  return f.everything || f.exposed || machine::Display().version != f.presentedVersion ||
         !(pointer == f.presentedPointer) || PaletteChanged();
}

void PresentFrame(const PointerView& pointer) {
  if (!TakeSurface()) return;
  const machine::DisplayState& display = machine::Display();
  const uint32_t version = display.version;
  f.rectCount = 0;
  if (PaletteChanged()) {
    std::memcpy(f.palette, display.palette, sizeof f.palette);
    for (int i = 0; i < kColours; ++i) {
      const uint8_t* p = f.palette[i];
      f.shade[i] = SDL_MapRGB(f.surface->format, static_cast<Uint8>(machine::HostShade(p[0])),
                              static_cast<Uint8>(machine::HostShade(p[1])),
                              static_cast<Uint8>(machine::HostShade(p[2])));
    }
    f.everything = true;
  }
  if (f.everything) {
    SDL_FillRect(f.surface, nullptr, SDL_MapRGB(f.surface->format, 0, 0, 0));
    Convert(0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1);
  } else {
    // The rows stamped after the last present, as runs of nearby rows.
    int first = -1, last = -1;
    for (int y = 0; y < machine::kScreenHeight; ++y) {
      if (static_cast<int32_t>(display.rowVersion[y] - f.presentedVersion) <= 0) continue;
      if (first >= 0 && y - last > kRowGap) {
        Convert(0, first, machine::kScreenWidth - 1, last);
        first = -1;
      }
      if (first < 0) first = y;
      last = y;
    }
    if (first >= 0) Convert(0, first, machine::kScreenWidth - 1, last);
    int x1, y1, x2, y2;
    if (PointerArea(f.presentedPointer, x1, y1, x2, y2)) Convert(x1, y1, x2, y2);
  }
  DrawPointer(pointer);
  if (f.everything || f.exposed) {
    SDL_UpdateWindowSurface(f.window);
  } else if (f.rectCount > 0) {
    SDL_UpdateWindowSurfaceRects(f.window, f.rects, f.rectCount);
  }
  f.everything = false;
  f.exposed = false;
  f.presentedVersion = version;
  f.presentedPointer = pointer;
}

void SurfacePoint(int windowX, int windowY, int& x, int& y) {
  const int w = std::max(f.pictureWidth, 1), h = std::max(f.pictureHeight, 1);
  x = std::clamp(
      static_cast<int>(static_cast<long long>(windowX - f.left) * machine::kScreenWidth / w), 0,
      machine::kScreenWidth - 1);
  y = std::clamp(
      static_cast<int>(static_cast<long long>(windowY - f.top) * machine::kScreenHeight / h), 0,
      machine::kScreenHeight - 1);
}

}  // namespace host
