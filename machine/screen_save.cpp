#include "machine/screen_save.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/files.h"
#include "machine/display.h"
#include "machine/machine_state.h"

namespace machine {

namespace {

constexpr int kHeaderBytes = 7;
constexpr uint8_t kBlockMarker = 0xFD;
constexpr uint16_t kDisplaySegment = 0xA000;
// A plane file is 38407 bytes; one of many times that is not a plane file.
constexpr size_t kPlaneFileLimit = 64 * files::kKiB;

// The plane files lie in the run's screen-save folder, the current directory
// unless the run was started by another program of the machine.
std::string PlaneFileName(std::string_view prefix, int plane) {
  const std::string& folder = Machine().screenSaveFolder;
  std::string name = folder.empty() ? std::string() : folder + "/";
  name += prefix;
  name += static_cast<char>('0' + plane);
  name += ".BSV";
  return name;
}

void PutWord(char* bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

int Word(std::string_view bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// The plane bytes a plane file holds: false when the bytes are not a plane
// file. The length field says how much to load, but never more than the plane
// holds or the file has; the rest of the plane keeps what it shows.
bool HeldPlane(std::string_view bytes, const uint8_t*& plane, int& count) {
  if (bytes.size() < kHeaderBytes || static_cast<uint8_t>(bytes[0]) != kBlockMarker) return false;
  const size_t held = bytes.size() - kHeaderBytes;
  count = static_cast<int>(
      std::min({static_cast<size_t>(Word(bytes, 5)), held, static_cast<size_t>(kPlaneBytes)}));
  plane = reinterpret_cast<const uint8_t*>(bytes.data()) + kHeaderBytes;
  return true;
}

}  // namespace

void SaveScreen(std::string_view prefix) {
  std::string* files = Machine().planeFiles;
  uint8_t* planes[4];
  for (int plane = 0; plane < 4; ++plane) {
    std::string& file = files[plane];
    file.resize(kPlaneFileBytes);
    file[0] = static_cast<char>(kBlockMarker);
    PutWord(file.data(), 1, kDisplaySegment);
    PutWord(file.data(), 3, 0);
    PutWord(file.data(), 5, kPlaneBytes);
    planes[plane] = reinterpret_cast<uint8_t*>(file.data() + kHeaderBytes);
  }
  ReadDisplayPlanes(planes);
  for (int plane = 0; plane < 4; ++plane) {
    const std::string name = PlaneFileName(prefix, plane);
    const std::string error = files::WriteScratchFile(name, files[plane]);
    // The screen itself is untouched, so the run goes on; only a later restore
    // of this plane will show the older picture.
    if (!error.empty()) std::fprintf(stderr, "Cannot save %s: %s\n", name.c_str(), error.c_str());
  }
}

bool RestorePlane(int p, std::string_view bytes) {
  const uint8_t* plane = nullptr;
  int count = 0;
  if (!HeldPlane(bytes, plane, count)) return false;
  WriteDisplayPlanePart(p, plane, count);
  return true;
}

void RestoreScreen(std::string_view prefix) {
  std::string* bytes = Machine().planeFiles;
  const uint8_t* planes[4] = {};
  int counts[4] = {};
  for (int p = 0; p < 4; ++p) {
    const std::string name = PlaneFileName(prefix, p);
    const std::string problem = files::ReadOwnFile(name, kPlaneFileLimit, bytes[p]);
    if (!problem.empty() || !HeldPlane(bytes[p], planes[p], counts[p])) {
      std::fprintf(stderr, "Cannot restore %s: %s\n", name.c_str(),
                   problem.empty() ? "not a plane file" : problem.c_str());
    }
  }
  WriteDisplayPlanes(planes, counts);
}

std::string MakeScreenSaveFolder() {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "norvane-screens-XXXXXX").string();
  if (error || ::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void SetScreenSaveFolder(const std::string& folder) {
  Machine().screenSaveFolder = folder;
}

}  // namespace machine
