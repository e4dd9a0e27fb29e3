/*
 * Holds the waiting keys in a ring: `first` marks the oldest, PushKey writes `count` places after
 * it and TakeKey moves `first` on, both wrapping at kKeyBufferSize.
 */
#include "machine/keyboard.h"

#include <string>

#include "machine/input_poll.h"
#include "machine/machine.h"

namespace machine {

namespace {

KeyboardState keyboard;

}  // namespace

KeyboardState& Keyboard() {
  return keyboard;
}

void ResetKeyboard() {
  keyboard = KeyboardState{};
}

void PushKey(KeyCode key) {
  if (keyboard.count == kKeyBufferSize) return;
  keyboard.keys[(keyboard.first + keyboard.count) % kKeyBufferSize] = key;
  keyboard.count++;
}

bool KeyWaiting() {
  return keyboard.count > 0;
}

int KeysWaiting() {
  return keyboard.count;
}

bool TakeKey(KeyCode& key) {
  if (keyboard.count == 0) return false;
  key = keyboard.keys[keyboard.first];
  keyboard.first = (keyboard.first + 1) % kKeyBufferSize;
  keyboard.count--;
  return true;
}

std::string ReadKey() {
  // Polling comes first, so a key the input script pushes on this tick can be returned by this
  // same read.
  PollInput(InputRead::Keyboard);
  KeyCode key;
  if (!TakeKey(key)) return {};
  std::string out(1, static_cast<char>(key.code));
  if (key.code == 0) out += static_cast<char>(key.scan);
  return out;
}

}  // namespace machine
