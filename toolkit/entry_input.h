// What an entry reads, and how one field's entry ends. Internal to text entry
// (text_entry.cpp, number_entry.cpp).
#pragma once

#include <string>
#include <string_view>

namespace toolkit::entry {

// A key, or (key empty) a new press of the left button at (x, y).
struct EntryInput {
  std::string key;
  int x = 0, y = 0;
};
// Waits for a key or for the left button going down; `held` is whether the
// button was down at the last read (true at the start of an entry, so that
// the press that started it is not taken again).
EntryInput WaitForInput(bool& held);

bool IsKey(std::string_view key, char c);
bool IsScanKey(std::string_view key, int scanCode);

enum class EntryEnd { Enter, Escape, Next, Previous, Press };
struct EntryOutcome {
  EntryEnd end = EntryEnd::Enter;
  int x = 0, y = 0;  // where the press was
};
// How the key ends an entry, if it does: Enter, Escape, Tab, Shift+Tab.
bool EndsEntry(std::string_view key, EntryOutcome& outcome);

// The tone that says a key was refused.
void Beep();

// Number field fieldId's entry (number_entry.cpp).
EntryOutcome NumberEntry(int fieldId, int windowId);

}  // namespace toolkit::entry
