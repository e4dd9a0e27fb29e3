// What the designer shows of the document outside the machine's screen: the
// host window's title with the file name and the unsaved mark.
#pragma once

#include <string>

namespace designer {

// The name the designer calls the presentation by: the file name without its
// directory, or "the new presentation" when it has none.
std::string DocumentName();
// "talk.prs * - Norvane OS Presentations" (the mark only with unsaved changes).
std::string DocumentTitle();

// After every change of the document or of its file name: the title follows.
void DocumentChanged();

}  // namespace designer
