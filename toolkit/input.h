// The input pass: reads the mouse once and, with the left button down, handles
// what lies under the pointer in the active window.
#pragma once

namespace toolkit {

void ProcessInput();
void ClearFocus();

}  // namespace toolkit
