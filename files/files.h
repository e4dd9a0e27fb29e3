// Files as the system names them: relative DOS-style paths with backslashes
// ("SYSTEM\THEME.INI"), mapped to host paths. Host paths work as they are.
//
// Only regular files are read or replaced: a folder, a FIFO or a device is
// refused with its own reason, without being opened (so nothing blocks).
// Reasons are short lower-case phrases that follow the file's name in a
// message ("talk.prs: it is a folder").
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// Backslashes become slashes; each component that does not exist under its
// exact name is matched without regard to case. A name with no match maps to
// the name as given (so new files are created under the name as given).
std::string HostPath(std::string_view name);

// Where a font or picture that a presentation names is read from: only from
// the presentation's folder (`folder`, empty for the current one) and the
// folders below it. An absolute name, a drive letter, or a name that leaves
// the folder by ".." or, once links are resolved, by a link is refused with
// kOutsideFolder (and `path` empty); else `path` is its host path (the file
// may be missing) and the result is empty.
std::string ConfinedPath(std::string_view folder, std::string_view name, std::string& path);
inline constexpr std::string_view kOutsideFolder = "outside the presentation's folder, not read";

inline constexpr size_t kKiB = 1024;
inline constexpr size_t kMiB = 1024 * kKiB;
// What a reader that names no limit of its own takes at most.
inline constexpr size_t kDefaultReadLimit = 64 * kMiB;

// Reads the whole regular file into `bytes`, refusing one larger than `limit`
// before reading it. Memory grows with what has been read, never with the
// size the file reports. Returns an empty string, or the reason it was not
// read (then `bytes` is empty): kMissing, kFolder, a FIFO or device, kDenied,
// too large (naming the limit), a read error, not enough memory.
std::string ReadFile(std::string_view name, size_t limit, std::string& bytes);

// The same for a file the program keeps for itself in the workspace (screen
// saves, the selector's exchange): a link at its name is not followed and
// another owner's file is not read (kLink, kOtherOwner).
std::string ReadOwnFile(std::string_view name, size_t limit, std::string& bytes);
inline constexpr std::string_view kLink = "it is a symbolic link, not read";
inline constexpr std::string_view kOtherOwner = "it belongs to another user, not read";

// The same for readers that need no reason: nullopt when not read.
std::optional<std::string> ReadWholeFile(std::string_view name, size_t limit = kDefaultReadLimit);

inline constexpr std::string_view kMissing = "the file does not exist";
inline constexpr std::string_view kFolder = "it is a folder";
inline constexpr std::string_view kDenied = "permission denied";
inline constexpr std::string_view kDiskFull = "the disk is full";

// Replaces the file with `bytes`, safely: the new contents go to a file
// without a name (or, where the file system has none, to the target's one
// fixed temporary name ".NAME.new", which the next save clears) that is
// renamed over the target only when it is complete and on disk. The target is
// then always the whole old or the whole new file, and a save that fails or
// is killed leaves no temporary file. The new file keeps the old one's owner,
// group and permission bits (as far as the process may set them). A link is
// followed to its file. Returns an empty string on success, else the reason;
// a reason from the middle of the save names the step ("the disk is full
// (while writing the new file)"). Refused before anything is written: a
// read-only file (kReadOnlyFile) or folder (kReadOnlyFolder), whoever the
// process is; a folder, a FIFO or a device as the target.
std::string WriteFileSafely(std::string_view name, std::string_view bytes);
// The same for a file the program keeps for itself in the workspace (the
// screen saves and the selector's exchange, through WriteScratchFile): a link
// at its name is replaced, never followed, and so is another owner's or a
// read-only file, by a new file of this process (a folder or a device at the
// name is refused).
std::string WriteOwnFile(std::string_view name, std::string_view bytes);
inline constexpr std::string_view kReadOnlyFile = "the file is read-only";
inline constexpr std::string_view kReadOnlyFolder = "the folder is read-only";

// Whether a regular file of that name exists.
bool FileExists(std::string_view name);

// A scratch file, one whose contents matter only while the run lasts (the
// screen saves): written straight over the old one, without waiting for the
// disk. Returns an empty string on success, else the reason; like a save, it
// replaces nothing but a regular file. A file written over in place keeps the
// room it had on the disk, so a write that fits in it needs no free space.
std::string WriteScratchFile(std::string_view name, std::string_view bytes);
// Makes the scratch file (empty) where it is missing, and has the disk keep
// room for `bytes` of it beyond its end: writes of up to that many bytes then
// succeed on a full disk. Empty, or the reason.
std::string ReserveScratchRoom(std::string_view name, size_t bytes);

// Fault injection for tests: the operations of a save, in the order they run.
// Setting `failing` makes the `occurrence`-th run of that operation fail with
// `error` as if the system had refused it. The saves of `target` (a name as
// given to WriteFileSafely; empty: every save) count the runs of each
// operation in `runs`.
enum class SaveStep { Create, Mode, Write, Sync, Link, Close, Rename, None };
inline constexpr int kSaveSteps = static_cast<int>(SaveStep::None);
struct FileFaults {
  std::string target;
  SaveStep failing = SaveStep::None;
  int occurrence = 1;
  int error = 0;
  int runs[kSaveSteps] = {};
};
FileFaults& InjectedFileFaults();
// The words a save's reason uses for the step ("writing the new file").
std::string_view SaveStepName(SaveStep step);
// The largest piece one write call of a save hands over.
inline constexpr size_t kSaveWriteBytes = 256 * kKiB;

// The same save with its bytes handed over piece by piece as they are made:
// BeginSafeWrite, then AddToSafeWrite for each piece, then FinishSafeWrite,
// which gives the result WriteFileSafely would have (a refusal or a failed
// step is kept until then, and later pieces are dropped). AbandonSafeWrite
// instead leaves the target as it was.
struct SafeWrite {
  std::string path;      // the file replaced
  std::string folder;    // its folder, "." for the current one
  std::string stem;      // the start of its temporary names: "folder/.NAME."
  std::string temp;      // this save's temporary name, once it has one
  bool ownFile = false;  // a file the program keeps for itself (WriteOwnFile)
  bool exists = false;
  struct stat old = {};  // the replaced file's owner and mode, when it exists
  std::string refusal;   // why it may not be replaced
  int fd = -1;           // the new file
  bool named = false;    // whether the new file has the temporary name yet
  SaveStep failed = SaveStep::None;
  int error = 0;
  bool counted = false;  // whether the faults injected are for this save
  bool flush = true;     // whether the new file and its folder go to the disk before it is done
};
void BeginSafeWrite(std::string_view name, SafeWrite& w);
void AddToSafeWrite(SafeWrite& w, std::string_view bytes);
std::string FinishSafeWrite(SafeWrite& w);
void AbandonSafeWrite(SafeWrite& w);

// WriteFileSafely without waiting for the disk: the new file is complete and
// renamed over the target at once, so a killed process leaves the old or the
// new file whole (the kernel keeps what was written), but a power cut before
// the host writes it out may lose it until FlushFile has run.
std::string WriteFileAtOnce(std::string_view name, std::string_view bytes);
// The file and its folder written out to the disk; empty, or the reason.
std::string FlushFile(std::string_view name);

}  // namespace files
