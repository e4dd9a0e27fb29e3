// The keyboard buffer: keys wait here in order until ReadKey takes them.
#pragma once

#include <cstdint>

namespace machine {

constexpr int kKeyBufferSize = 1024;

// A key: a character code, or code 0 and a scan code for keys without a character.
struct KeyCode {
  uint8_t code = 0;
  uint8_t scan = 0;
};

namespace scan {
constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr uint8_t kHome = 71, kEnd = 79, kPageUp = 73, kPageDown = 81;
constexpr uint8_t kInsert = 82, kDelete = 83, kF1 = 59;  // F1..F10: 59..68
constexpr uint8_t kShiftTab = 15;
// The arrows held with Shift: the arrow's code with the top bit set.
constexpr uint8_t kShiftUp = kUp | 0x80, kShiftDown = kDown | 0x80;
constexpr uint8_t kShiftLeft = kLeft | 0x80, kShiftRight = kRight | 0x80;
}  // namespace scan

constexpr uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27;

struct KeyboardState {
  KeyCode keys[kKeyBufferSize];
  int first = 0;  // the oldest waiting key
  int count = 0;
};
KeyboardState& Keyboard();

void ResetKeyboard();
// How many keys wait; the oldest taken out (false when none waits).
int KeysWaiting();
bool TakeKey(KeyCode& key);
// A key into the buffer; a full buffer drops it.
void PushKey(KeyCode key);
inline void PushCharacter(uint8_t c) {
  PushKey({c, 0});
}
inline void PushScanKey(uint8_t scanCode) {
  PushKey({0, scanCode});
}

}  // namespace machine
