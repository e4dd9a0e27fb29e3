// Keyboard entry into text fields and number fields. An entry is a modal loop
// that reads the keys and the presses of the left button: Enter ends it and
// keeps what was typed, Escape ends it and keeps what the field held before,
// and Tab, Shift+Tab or a click into another field of the window end it as
// Enter does and start the entry of that field. A press anywhere else ends it
// as Enter does and is left to the next input pass, which takes it even when
// the button is up again by then.
#pragma once

#include <string_view>

namespace toolkit {

// The most characters a text field holds.
constexpr int kTextLimit = 120;

// The entry of text field fieldId of window windowId (and of the fields that
// Tab, Shift+Tab and clicks lead to). The caret starts at the character
// boundary nearest the screen column caretX, or at the end for caretX -1.
void EditTextField(int fieldId, int windowId, int caretX);
// The entry of number field fieldId of window windowId, and of those it leads to.
void EditNumberField(int fieldId, int windowId);
// Tab outside an entry starts the entry of the active window's first field,
// Shift+Tab that of its last, in the order the fields were added. Whether the
// key was taken so: false for other keys and in a window without fields.
bool EditFieldOnTab(std::string_view key);

}  // namespace toolkit
