// The picture in the host window: the display converted into the window's own
// pixels (no renderer, no texture: the window's framebuffer), at the largest
// size of the surface's shape that fits the window. A present converts only the
// display rows changed since the last one and the pointer's old and new
// places, and hands the host only those rectangles.
#pragma once

#include <SDL.h>

#include <string>

namespace host {

struct PointerView {
  int x = 0, y = 0;
  bool shown = false;
  bool operator==(const PointerView&) const = default;
};

// Empty, or why the window's framebuffer cannot be drawn in.
std::string OpenFrame(SDL_Window* window);
void CloseFrame();
// The host lost what the window showed (exposed): hand it everything again.
void FrameExposed();
// True when a present would show anything new.
bool FrameOutdated(const PointerView& pointer);
void PresentFrame(const PointerView& pointer);
// A point of the window as a point of the surface, held to the surface.
void SurfacePoint(int windowX, int windowY, int& x, int& y);

}  // namespace host
