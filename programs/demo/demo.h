// norvane-demo: a small program that shows the machine working in a window.
#pragma once

namespace demo {

int DemoProgram(int argc, char** argv);

}  // namespace demo
