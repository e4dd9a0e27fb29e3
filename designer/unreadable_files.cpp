/*
 * Builds the message that lists the picture and font files a presentation names but which cannot
 * be used. UnreadableFilesMessage walks the slots of the three kinds and asks FileProblem about
 * each name, collecting the failures in a Listed so that a repeated name is reported once.
 */
#include "designer/unreadable_files.h"

#include <optional>

#include "files/files.h"
#include "toolkit/font.h"
#include "toolkit/pictures.h"

namespace designer {

namespace {

// One place for each usable slot of the three kinds, bitmaps, icons and fonts.
constexpr int kMostListed = 3 * presentation::kUsableSlots;

// Holds views, not copies, so the presentation's strings must stay unchanged while the message is
// built.
struct Listed {
  std::string_view name[kMostListed];
  int count = 0;
};

bool AlreadyListed(const Listed& listed, std::string_view name) {
  for (int i = 0; i < listed.count; ++i) {
    if (listed.name[i] == name) return true;
  }
  return false;
}

}  // namespace

// An empty answer means the file is usable. The path is confined before the read, so a name
// leading outside the folder is never opened. Kinds other than font and bitmap are tested as
// icons.
std::string FileProblem(presentation::Kind kind, std::string_view name) {
  std::string path;
  if (!files::ConfinedPath({}, name, path).empty()) return "outside the presentation's folder";
  const std::optional<std::string> bytes = files::ReadWholeFile(path, toolkit::kPictureFileLimit);
  if (!bytes) return "missing";
  if (kind == presentation::KindFont) return toolkit::IsWholeFont(*bytes) ? "" : "not a font";
  const bool picture = kind == presentation::KindBitmap ? toolkit::IsBitmapPicture(*bytes)
                                                        : toolkit::IsIconPicture(*bytes);
  return picture ? "" : "not a picture";
}

std::string UnreadableFilesMessage(const presentation::Presentation& p) {
  Listed listed;
  std::string list;
  auto check = [&](presentation::Kind kind, const std::string& name) {
    // An empty name names no file.
    if (name.empty() || AlreadyListed(listed, name) || listed.count == kMostListed) return;
    const std::string problem = FileProblem(kind, name);
    if (problem.empty()) return;
    // Only failures are listed, so a good file named by two slots is read twice.
    listed.name[listed.count++] = name;
    if (!list.empty()) list += ", ";
    list += name + " (" + problem + ")";
  };
  // The pictures of the pages, then the fonts, in the order of their slots.
  // (A font of port 0 is never written, nor read by the show.)
  for (const presentation::Kind kind :
       {presentation::KindBitmap, presentation::KindIcon, presentation::KindFont}) {
    for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
      // Slots of order 0 are passed over before their string is fetched.
      if (presentation::ObjectOrder(p, kind, slot) == 0) continue;
      if (kind == presentation::KindFont && p.PresFontTable[slot].port == 0) continue;
      check(kind, *presentation::ObjectString(p, kind, slot));
    }
  }
  // An empty message tells the caller there is nothing to report. Two failures read like "2 files
  // this presentation names cannot be read: A (missing), B (not a font)".
  if (listed.count == 0) return {};
  return std::to_string(listed.count) + (listed.count == 1 ? " file" : " files") +
         " this presentation names cannot be read: " + list;
}

}  // namespace designer
