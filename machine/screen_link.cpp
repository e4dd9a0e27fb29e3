/*
 * Shares one block of memory between a program and the commands it starts, so that they draw on
 * the same screen. The parent makes the block and moves its display into it, then names its
 * descriptor in the environment; the child finds it there and maps the same memory. Mouse changes,
 * keys and tones cross in rings of ever-growing counters, and a futex word wakes the waiting side.
 * The state of this run's part is held here until LeaveScreenLink clears it.
 */
#include "machine/screen_link.h"

#include <linux/futex.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>

#include "machine/child_process.h"
#include "machine/machine_state.h"
#include "machine/mouse_driver.h"
#include "machine/screen_save.h"

namespace machine {

namespace {

constexpr const char* kLinkVariable = "NORVANE_SCREEN_LINK";

struct LinkState {
  ScreenLink* link = nullptr;
  int fd = -1;
  bool child = false;          // joined the link of the program that started this one
  std::string scratch;         // this run's screen-save folder
  bool handedScratch = false;  // made by the parent, which removes it
};

LinkState state;

ScreenLink* MapLink(int fd) {
  void* memory = ::mmap(nullptr, sizeof(ScreenLink), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return memory == MAP_FAILED ? nullptr : static_cast<ScreenLink*>(memory);
}

// The kernel compares a plain 32-bit word, so the atomic must have exactly that size.
uint32_t* FutexWord(ScreenLink& link) {
  static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
  return reinterpret_cast<uint32_t*>(&link.wake);
}

}  // namespace

ScreenLink* CurrentScreenLink() {
  return state.link;
}

bool StartedOnParentScreen() {
  return state.child || Machine().insideParent;
}

ScreenLink* ProvideScreenLink() {
  // Later commands reuse the block. A child that starts commands passes on the link it joined,
  // whose owner stays the program that made it.
  if (state.link != nullptr) return state.link;
  // Not closed on exec: the command (and the programs it starts) inherit it.
  const int fd = ::memfd_create("norvane-screen", 0);
  if (fd < 0) return nullptr;
  // A new memfd has length zero; it must be grown before the mapped block can be touched.
  ScreenLink* memory = ::ftruncate(fd, sizeof(ScreenLink)) == 0 ? MapLink(fd) : nullptr;
  if (memory == nullptr) {
    ::close(fd);
    return nullptr;
  }
  // Only the maker constructs the block. A child maps it as it stands, since constructing it again
  // would wipe the display and counters.
  state.link = new (memory) ScreenLink();
  state.link->owner.store(static_cast<int32_t>(::getpid()));
  state.fd = fd;
  // The picture is copied in before drawing switches to the block, so the screen carries over.
  state.link->display = Display();
  UseDisplayMemory(&state.link->display);
  return state.link;
}

std::string ScreenLinkEnvironment() {
  if (state.link == nullptr) return {};
  return std::string(kLinkVariable) + "=" + std::to_string(state.fd);
}

void JoinParentScreen() {
  const char* named = std::getenv(kLinkVariable);
  if (named == nullptr) return;
  const std::string_view text = named;
  int fd = -1;
  // The whole text must be a non-negative number: "7" passes, while "7x", "-1" and an empty value
  // leave this run on its own screen.
  if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
      error != std::errc() || end != text.data() + text.size() || fd < 0) {
    return;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(sizeof(ScreenLink))) return;
  ScreenLink* link = MapLink(fd);
  if (link == nullptr) return;
  state.link = link;
  state.fd = fd;
  state.child = true;
  UseDisplayMemory(&link->display);
  MoveMouseTo(link->pointerX.load(), link->pointerY.load());
  EndWithParent();
  state.scratch = FolderFromParent();
  state.handedScratch = !state.scratch.empty();
  if (!state.handedScratch) state.scratch = MakeScreenSaveFolder();
  // Without a folder of its own the saves would replace the parent's; they
  // go nowhere then, and a restore keeps the screen as it is.
  Machine().screenSaveFolder = state.scratch.empty() ? "/nonexistent" : state.scratch;
}

void LeaveScreenLink() {
  // A folder the parent made is the parent's to remove, unless the parent
  // is gone.
  bool removeScratch = !state.scratch.empty();
  if (state.handedScratch && state.link != nullptr) {
    removeScratch = ParentHasEnded() || !LinkOwnerAlive(*state.link);
  }
  if (state.link != nullptr) {
    // This refers into the block, so the copy back to the run's own display has to come before the
    // unmapping.
    const DisplayState& shared = state.link->display;
    UseDisplayMemory(nullptr);
    Display() = shared;
    ::munmap(state.link, sizeof(ScreenLink));
    ::close(state.fd);
  }
  if (removeScratch) {
    std::error_code ignored;
    std::filesystem::remove_all(state.scratch, ignored);
  }
  // With the state cleared, a second call finds no link and no folder and does nothing.
  state = LinkState{};
}

void SendLinkInput(ScreenLink& link, const LinkInput& input) {
  const uint32_t written = link.inputsWritten.load();
  // Unsigned subtraction stays right when the counters wrap: written 2 and read 4294967295 give 3
  // waiting. The ring sizes divide 2^32, so the slots also follow on across the wrap.
  const uint32_t waiting = written - link.inputsRead.load();
  // A move merges into a move behind the one the child may be reading now.
  if (input.kind == LinkInputKind::Move && waiting >= 2) {
    LinkInput& last = link.inputs[(written - 1) % kLinkInputs];
    if (last.kind == LinkInputKind::Move) {
      // Merging takes no new slot and leaves the counter alone, so it works on a full ring too.
      last = input;
      return;
    }
  }
  if (waiting >= kLinkInputs) return;
  link.inputs[written % kLinkInputs] = input;
  // The counter moves after the entry is stored, so a reader that sees the new count also sees the
  // entry.
  link.inputsWritten.store(written + 1);
}

void SendLinkKey(ScreenLink& link, KeyCode key) {
  const uint32_t written = link.keysWritten.load();
  if (written - link.keysRead.load() >= kLinkKeys) return;
  link.keys[written % kLinkKeys] = key;
  link.keysWritten.store(written + 1);
}

bool TakeLinkTone(ScreenLink& link, LinkTone& tone) {
  const uint32_t read = link.tonesRead.load();
  if (read == link.tonesWritten.load()) return false;
  tone = link.tones[read % kLinkTones];
  link.tonesRead.store(read + 1);
  return true;
}

void WakeLink(ScreenLink& link) {
  // The count changes before the wake, so a child about to sleep on the old value returns at once
  // instead of missing it.
  link.wake.fetch_add(1);
  ::syscall(SYS_futex, FutexWord(link), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

bool PeekLinkInput(const ScreenLink& link, LinkInput& input) {
  const uint32_t read = link.inputsRead.load();
  if (read == link.inputsWritten.load()) return false;
  input = link.inputs[read % kLinkInputs];
  return true;
}

// Call only after a successful PeekLinkInput; until then the entry still counts as waiting and its
// slot is not reused.
void DropLinkInput(ScreenLink& link) {
  link.inputsRead.fetch_add(1);
}

bool TakeLinkKey(ScreenLink& link, KeyCode& key) {
  const uint32_t read = link.keysRead.load();
  if (read == link.keysWritten.load()) return false;
  key = link.keys[read % kLinkKeys];
  link.keysRead.store(read + 1);
  return true;
}

void SendLinkTone(ScreenLink& link, const LinkTone& tone) {
  const uint32_t written = link.tonesWritten.load();
  if (written - link.tonesRead.load() >= kLinkTones) return;
  link.tones[written % kLinkTones] = tone;
  link.tonesWritten.store(written + 1);
}

void WaitOnLink(ScreenLink& link, uint32_t seen, int timeoutMs) {
  // 1500 ms becomes 1 s and 500,000,000 ns. The wait can also end early, so callers look at the
  // rings again afterwards.
  const timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1'000'000};
  ::syscall(SYS_futex, FutexWord(link), FUTEX_WAIT, seen, &timeout, nullptr, 0);
}

bool LinkOwnerAlive(const ScreenLink& link) {
  // Signal 0 only tests for the process; any error but ESRCH, such as EPERM, still means it
  // exists.
  return ::kill(static_cast<pid_t>(link.owner.load()), 0) == 0 || errno != ESRCH;
}

}  // namespace machine
