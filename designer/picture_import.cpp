/*
 * Reads the picture and converts it in memory, then writes the result under the first free
 * numbered name, so a failed read or conversion leaves the disk untouched.
 */
#include "designer/picture_import.h"

#include "files/files.h"
#include "programs/import/picture.h"

namespace designer {

namespace {
constexpr size_t kPictureInputLimit = 256 * files::kMiB;
constexpr int kMostNames = 10000;
}  // namespace

std::string BringPictureIn(std::string_view file, bool icon, std::string& name) {
  name.clear();
  std::string bytes;
  std::string problem = files::ReadFile(file, kPictureInputLimit, bytes);
  std::string out;
  importer::PictureOptions options;
  options.icon = icon;
  if (problem.empty()) {
    problem = importer::ImportPictureBytes(bytes, options, importer::kPictureMaxPixels, out);
  }
  if (!problem.empty()) return std::string(file) + ": " + problem;
  std::string chosen;
  // With the names for 1 and 2 taken and the one for 3 free, 3 is used and the second condition
  // ends the search.
  for (int n = 1; n <= kMostNames && chosen.empty(); ++n) {
    const std::string candidate = importer::ShortPictureName(file, icon ? ".ico" : ".bmp", n);
    if (!files::FileExists(candidate)) chosen = candidate;
  }
  if (chosen.empty()) return std::string(file) + ": no free name is left for it";
  problem = files::WriteFileSafely(chosen, out);
  if (!problem.empty()) return chosen + ": " + problem;
  // Set only after the write succeeds, so name stays empty on every failure.
  name = chosen;
  return "";
}

}  // namespace designer
