// The input pass: reads the mouse once and, with the left button down, handles
// what lies under the pointer in the active window.
#pragma once

namespace toolkit {

void ProcessInput();
void ClearFocus();

// The time of a click, for telling a double click: milliseconds in a window,
// ticks of the input script in a headless run.
long long ClickTime();
// Whether two presses at these ClickTimes make a double click: half a second
// apart at most in a window, 25 ticks in a headless run.
bool IsDoubleClick(long long earlier, long long later);

}  // namespace toolkit
