// The file selector's exchange and its listing of the workspace on arbitrary
// text. The text is read as the request FSELECT.INI, as the answer
// FSELECT.DAT the designer reads, and line by line as the names a folder
// lists: the listing holds the first names in order, each matching the
// pattern, and every listed name, once chosen, comes back from the answer
// file unchanged. The pattern and the names are held to a size a folder and
// a request have, so that each input's work stays small.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "designer/file_selector.h"
#include "programs/fselect/selector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (designer::AnswerName(text).find('\n') != std::string::npos &&
      text.find('"') == std::string_view::npos) {
    std::abort();  // only a quoted name runs over a line end
  }

  fselect::SelectorRequest request;
  if (!fselect::ParseSelectorRequest(text, request).empty()) {
    request = {};
    request.pattern = std::string(text.substr(0, text.find('\n')));
  }
  if (request.pattern.size() > 64) request.pattern.resize(64);

  static fselect::FileListing listing;
  listing = {};
  size_t start = 0;
  for (int line = 0; line < 200 && start < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', start), text.size());
    fselect::AddListedName(listing, std::string(text.substr(start, end - start)), request.pattern);
    start = end + 1;
  }
  if (listing.count != std::min(listing.total, fselect::kMaxFiles)) std::abort();
  for (int i = 0; i < listing.count; ++i) {
    const std::string& name = listing.names[i];
    if (!fselect::MatchesPattern(name, request.pattern) || name.find('"') != std::string::npos) {
      std::abort();
    }
    if (i > 0 && fselect::ListedBefore(name, listing.names[i - 1])) std::abort();
    const std::string chosen = fselect::ChosenName(name, request);
    if (!chosen.empty() && designer::AnswerName(fselect::QuotedAnswer(chosen)) != chosen) {
      std::abort();
    }
  }
  return 0;
}
