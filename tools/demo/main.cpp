// Shows the machine working: each drawing primitive, and a pointer that
// follows the mouse. The left button paints on the lower half, the right
// button beeps and changes the paint colour, Enter starts a second demo
// through the shell and waits for it, Escape ends the program. Each key read
// is printed as its codes.
#include <string>

#include "platform/display.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/run.h"

namespace {

using platform::DrawLine;
using platform::LineKind;

constexpr int kCanvasTop = 250;
constexpr int kBrush = 2;

void DrawScene() {
  DrawLine(0, 0, 639, 19, 1, LineKind::FilledBox);
  DrawLine(0, 0, 639, 19, 15, LineKind::Box);
  for (int c = 0; c < 16; c++) {
    int x = 20 + c * 38;
    DrawLine(x, 30, x + 30, 60, c, LineKind::FilledBox);
    DrawLine(x, 30, x + 30, 60, 7, LineKind::Box);
  }
  for (int i = 0; i <= 8; i++) DrawLine(20, 230, 20 + i * 20, 80, 9 + i % 7);
  for (int r = 0; r < 6; r++) platform::DrawCircle(300, 155, 12.5 + r * 12, 10 + r % 6);
  platform::RunTurtle("BM430,200 C14 U60 E30 F30 D60 L60 BM460,190 P4,14");
  platform::RunTurtle("BM530,120 C11 R60 D60 L60 U60 BF10 C12 R40 D40 L40 U40");
  for (int y = 80; y < 230; y += 6) {
    for (int x = 610; x < 636; x += 6) platform::SetPixel(x, y, 15);
  }
  DrawLine(0, kCanvasTop - 1, 639, 479, 8, LineKind::Box);
}

void PrintKey(const std::string& key) {
  std::string line = "key";
  for (unsigned char c : key) line += " " + std::to_string(c);
  platform::PrintLine(line);
}

void Body() {
  platform::SetGraphicsMode();
  DrawScene();
  platform::ShowMouse();
  int colour = 15;
  bool rightWasDown = false;
  for (;;) {
    int left = 0, right = 0, x = 0, y = 0;
    platform::ReadMouse(left, right, x, y);
    if (left != 0 && y >= kCanvasTop + kBrush && y <= 478 - kBrush && x >= 1 + kBrush &&
        x <= 638 - kBrush) {
      platform::HideMouse();
      DrawLine(x - kBrush, y - kBrush, x + kBrush, y + kBrush, colour, LineKind::FilledBox);
      platform::ShowMouse();
    }
    if (right != 0 && !rightWasDown) {
      platform::PlayTone(440 + 40 * colour, 2);
      colour = colour % 15 + 1;
    }
    rightWasDown = right != 0;
    std::string key = platform::ReadKey();
    if (!key.empty()) PrintKey(key);
    if (key == "\r") platform::RunShellCommand("norvane-demo --scale 1");
    if (key == "\x1b") platform::EndProgram();
  }
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, "norvane-demo [options]", Body);
}
