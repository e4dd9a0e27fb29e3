// norvane-demo: a small program that shows the machine working in a window.
#include "programs/demo/demo.h"

int main(int argc, char** argv) {
  return demo::DemoProgram(argc, argv);
}
