// One machine, one screen: a program started through the command interpreter
// shares its parent's display memory and host window through a screen link, a
// block of memory both programs map. The parent's display lives in the block
// from the first command on, so the child starts on the parent's pixels,
// colour registers and pointer position and leaves its own picture behind.
// While the child runs, the parent's window shows the block with the pointer
// the child publishes and forwards the host's input into it; the child's
// machine (window_linked.cpp) reads that input as if it had the window itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "machine/display.h"
#include "machine/keyboard.h"

namespace machine {

constexpr int kLinkInputs = 256;
constexpr int kLinkKeys = 256;
constexpr int kLinkTones = 16;

enum class LinkInputKind : uint8_t { Move, Button };

// One change of the host's mouse on its way to the child.
struct LinkInput {
  LinkInputKind kind = LinkInputKind::Move;
  int16_t x = 0, y = 0;
  bool left = false, right = false;
};

struct LinkTone {
  double frequency = 0;
  double ticks = 0;
};

// The shared block. Each ring has one writer: the parent writes the mouse and
// key rings, the running child the tone ring. Counters only grow.
struct ScreenLink {
  DisplayState display;
  // The pointer of the program that runs on the link, for the window to show.
  std::atomic<int32_t> pointerX, pointerY, pointerShown;
  LinkInput inputs[kLinkInputs];
  std::atomic<uint32_t> inputsWritten, inputsRead;
  KeyCode keys[kLinkKeys];
  std::atomic<uint32_t> keysWritten, keysRead;
  LinkTone tones[kLinkTones];
  std::atomic<uint32_t> tonesWritten, tonesRead;
  // Bumped with every input and with the close; the child waits on it.
  std::atomic<uint32_t> wake;
  // The host window was closed: the programs on the link end, innermost first.
  std::atomic<uint32_t> closed;
  // The program that made the link (the one with the host window): when it
  // is gone, nobody shows the screen or sends input, and the others end.
  std::atomic<int32_t> owner;
};

// The link of this run: nullptr until the run starts a command (as a parent)
// or when it was started on its parent's screen (as a child).
ScreenLink* CurrentScreenLink();
// True when this run was started by another program on that program's screen.
bool StartedOnParentScreen();

// Parent: the link to hand to a command, made at the first command (the
// display moves into it); nullptr when shared memory cannot be had, and the
// command then starts on a screen of its own. The environment entry that
// names it to the child ("NAME=VALUE"), empty when there is none.
ScreenLink* ProvideScreenLink();
std::string ScreenLinkEnvironment();

// Child: takes the link the environment names, if any (at the start of a run).
// The display is the link's, the pointer starts where the parent's was, and
// screen saves go to a scratch folder of this run.
void JoinParentScreen();
// Ends this run's part in the link (unmaps it; removes the scratch folder).
void LeaveScreenLink();

// Parent side: a mouse change (dropped when the ring is full, unless it is a
// move that merges into the last one still waiting), a key (dropped when
// full), the tones the child asked for.
void SendLinkInput(ScreenLink& link, const LinkInput& input);
void SendLinkKey(ScreenLink& link, KeyCode key);
bool TakeLinkTone(ScreenLink& link, LinkTone& tone);
// Wakes a child waiting on the link.
void WakeLink(ScreenLink& link);

// Child side: the next mouse change and key, without taking them away
// (PeekLinkInput) or taking them; a tone for the window (dropped when full).
bool PeekLinkInput(const ScreenLink& link, LinkInput& input);
void DropLinkInput(ScreenLink& link);
bool TakeLinkKey(ScreenLink& link, KeyCode& key);
void SendLinkTone(ScreenLink& link, const LinkTone& tone);
// Waits until `wake` differs from `seen`, at most `timeoutMs`.
void WaitOnLink(ScreenLink& link, uint32_t seen, int timeoutMs);
// False once the program that made the link has ended.
bool LinkOwnerAlive(const ScreenLink& link);

}  // namespace machine
