// Shows the machine working: each drawing primitive, and a pointer that
// follows the mouse. The left button paints on the lower half, the right
// button beeps and changes the paint colour, Enter starts a second demo
// through the shell and waits for it, Escape ends the program. Each key read
// is printed as its codes.
#include "programs/demo/demo.h"

#include <string>

#include "host/program.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/run.h"

namespace {

using machine::DrawLine;
using machine::LineKind;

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
  for (int r = 0; r < 6; r++) machine::DrawCircle(300, 155, 12.5 + r * 12, 10 + r % 6);
  machine::RunTurtle("BM430,200 C14 U60 E30 F30 D60 L60 BM460,190 P4,14");
  machine::RunTurtle("BM530,120 C11 R60 D60 L60 U60 BF10 C12 R40 D40 L40 U40");
  for (int y = 80; y < 230; y += 6) {
    for (int x = 610; x < 636; x += 6) machine::SetPixel(x, y, 15);
  }
  DrawLine(0, kCanvasTop - 1, 639, 479, 8, LineKind::Box);
}

void PrintKey(const std::string& key) {
  std::string line = "key";
  for (unsigned char c : key) line += " " + std::to_string(c);
  machine::PrintLine(line);
}

void Body() {
  machine::SetGraphicsMode();
  DrawScene();
  machine::ShowMouse();
  int colour = 15;
  bool rightWasDown = false;
  for (;;) {
    int left = 0, right = 0, x = 0, y = 0;
    machine::ReadMouse(left, right, x, y);
    if (left != 0 && y >= kCanvasTop + kBrush && y <= 478 - kBrush && x >= 1 + kBrush &&
        x <= 638 - kBrush) {
      machine::HideMouse();
      DrawLine(x - kBrush, y - kBrush, x + kBrush, y + kBrush, colour, LineKind::FilledBox);
      machine::ShowMouse();
    }
    if (right != 0 && !rightWasDown) {
      machine::PlayTone(440 + 40 * colour, 2);
      colour = colour % 15 + 1;
    }
    rightWasDown = right != 0;
    std::string key = machine::ReadKey();
    if (!key.empty()) PrintKey(key);
    if (key == "\r") machine::RunShellCommand("norvane-demo --scale 1");
    if (key == "\x1b") machine::EndProgram();
  }
}

}  // namespace

namespace demo {

int DemoProgram(int argc, char** argv) {
  return host::RunProgram(argc, argv, "norvane-demo [options]", Body);
}

}  // namespace demo
