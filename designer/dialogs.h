// The Add window (a list of the eleven kinds), the property window of each
// kind, and the Delete window (the current page's objects, the fonts, the page).
#pragma once

#include <string>
#include <string_view>

#include "presentation/presentation.h"

namespace designer {

void OpenAddDialog();                // the toolbar's "Add"
void AddChosenKind();                // the Add window's "Add": by the kind chosen in its list
void OpenPropertyWindow(Kind kind);  // kinds 1..9
void AddObjectFromProperties();      // the property window's "Add"

void OpenDeleteDialog();   // the toolbar's "Delete"
void DeleteChosenEntry();  // the Delete window's "Delete"
// DeleteList: position s names the object with order number s on the current
// page (fonts of every page), then the page itself at the first free position.
void BuildDeleteList(Presentation& p);
// Deletes what an entry text ("Filled Box 12", "Page 2") names and removes the
// chosen row from the list.
void DeleteEntry(std::string_view entry);

// The one line shown when a kind or the pages are used up.
std::string LimitMessage(const Presentation& p, Kind kind);

}  // namespace designer
