// What the designer shows of the document outside the machine's screen: the
// host window's title with the file name and the unsaved mark, and the
// recovery copy in the workspace.
#pragma once

#include <string>

namespace designer {

// The name the designer calls the presentation by: the file name without its
// directory, or "the new presentation" when it has none.
std::string DocumentName();
// "talk.prs * - Norvane OS Presentations" (the mark only with unsaved changes).
std::string DocumentTitle();

// The host window's title for the document as it stands.
void ShowDocumentTitle();
// After every change of the document, of its file name or of its saved
// state: the title and the recovery copy follow.
void DocumentChanged();

}  // namespace designer
