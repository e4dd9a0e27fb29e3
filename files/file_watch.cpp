#include "files/file_watch.h"

#include <string>

#include "files/files.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace files {

namespace {

constexpr int kWatchedFiles = 8;
constexpr int kPlacesPerFile = 8;  // the file and the folders on its way
constexpr uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

struct WatchedFile {
  std::string name;
  std::array<int, kPlacesPerFile> places{};
  int placeCount = 0;
  bool changed = true;
};

// One host watch queue for the run; a place shared by two files (a folder)
// is one host watch and reports to both.
struct WatchTable {
  int queue = -1;
  bool queueTried = false;
  std::array<WatchedFile, kWatchedFiles> files;
  int fileCount = 0;
  bool inRound = false;  // the reports were taken at the round's start
};
WatchTable g_watches;

bool AddPlace(WatchedFile& file, const std::string& path, uint32_t events) {
  if (file.placeCount == kPlacesPerFile) {
    errno = ENAMETOOLONG;
    return false;
  }
  const int wd = ::inotify_add_watch(g_watches.queue, path.c_str(), events);
  if (wd < 0) return false;
  file.places[file.placeCount++] = wd;
  return true;
}

void MarkChanged(int wd) {
  for (int i = 0; i < g_watches.fileCount; ++i) {
    WatchedFile& file = g_watches.files[i];
    for (int p = 0; p < file.placeCount; ++p) {
      if (wd < 0 || file.places[p] == wd) file.changed = true;
    }
  }
}

// Takes every report the host has queued.
void DrainQueue() {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(g_watches.queue, buffer, sizeof buffer);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno != EAGAIN) MarkChanged(-1);
      return;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      MarkChanged((event->mask & IN_Q_OVERFLOW) != 0 ? -1 : event->wd);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace

int WatchFile(std::string_view name) {
  if (!g_watches.queueTried) {
    g_watches.queueTried = true;
    g_watches.queue = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }
  if (g_watches.queue < 0) return -1;
  DrainQueue();
  int id = 0;
  while (id < g_watches.fileCount && g_watches.files[id].name != name) ++id;
  if (id == g_watches.fileCount) {
    if (id == kWatchedFiles) return -1;
    ++g_watches.fileCount;
  }
  WatchedFile& file = g_watches.files[id];
  file.name = std::string(name);
  file.placeCount = 0;
  file.changed = true;
  // The folders from the outermost one named (or the working folder) in, each
  // for its entries; a folder or file missing is reported by the one around it.
  const std::string path = HostPath(name);
  if (path.empty()) return -1;
  bool complete = AddPlace(file, path.front() == '/' ? "/" : ".", kFolderEvents);
  for (size_t slash = path.find('/', 1); complete && slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    complete = AddPlace(file, path.substr(0, slash), kFolderEvents) || errno == ENOENT;
  }
  if (complete && !AddPlace(file, path, kFileEvents) && errno != ENOENT) complete = false;
  if (!complete) return -1;
  file.changed = false;
  return id;
}

bool FileMayHaveChanged(int watch) {
  if (watch < 0 || watch >= g_watches.fileCount) return true;
  if (!g_watches.inRound) DrainQueue();
  return g_watches.files[watch].changed;
}

void BeginFileReportRound() {
  if (g_watches.queue >= 0) DrainQueue();
  g_watches.inRound = true;
}

void EndFileReportRound() {
  g_watches.inRound = false;
}

}  // namespace files

#else

namespace files {

int WatchFile(std::string_view) {
  return -1;
}

bool FileMayHaveChanged(int) {
  return true;
}

void BeginFileReportRound() {}

void EndFileReportRound() {}

}  // namespace files

#endif
