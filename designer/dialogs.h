// The Add window (a list of the eleven kinds), the property window of each
// kind, and the Delete window (the current page's objects, the fonts, the page).
#pragma once

#include <string>
#include <string_view>

#include "designer/designer_state.h"
#include "presentation/presentation.h"

namespace designer {

void OpenAddDialog();  // the toolbar's "Add"
void AddChosenKind();  // the Add window's "Add": by the kind chosen in its list
void OpenPropertyWindow(presentation::Kind kind);  // kinds 1..9
// The property window's button 9: "Add", or "Change" in a window that
// OpenChangeWindow opened.
void AddObjectFromProperties();
// The property window of an object (kinds 1..9) as window windowId, filled
// with its values, with "Change" (id 9) in place of "Add".
void OpenChangeWindow(ObjectId id, int windowId);
// "Change": the window's values into the same slot (page and order number
// kept); the window closes (and the Delete window under it) and the canvas
// shows the object at once.
void ChangeObjectFromProperties();
// The values of the window OpenChangeWindow opened into its object, as one
// step; no window closes. False when no window changes an object, or when
// the window stays open for its file name (the object then stays `editing`).
bool TakeChangeWindowValues();
// The Font, Bitmap and Icon windows' "Browse" (button 15): the file selector
// lists what fits the kind; a chosen BMP, ICO or FON fills the file field, a
// PNG, JPEG or GIF is first brought into the workspace as a BMP or ICO.
void BrowseForFile();

void OpenDeleteDialog();   // the toolbar's "Delete"
void DeleteChosenEntry();  // the Delete window's "Delete"
// The Delete window's "Edit": the chosen object's property window, to change it.
void EditChosenEntry();
// "Earlier" (-1) and "Later" (+1): the chosen object swaps places with its
// neighbour in the page's order; the window stays with the list in the new
// order and the entry still chosen.
void MoveChosenEntry(int direction);
// DeleteList: position s names the object with order number s on the current
// page (fonts of every page), then the page itself at the first free position.
void BuildDeleteList(presentation::Presentation& p);
// Deletes what an entry text ("Filled Box 12 10,10 20,20", "Page 2") names
// (a page with its objects, the later pages moving down) and removes the
// chosen row from the list.
void DeleteEntry(std::string_view entry);

// Why page `page` cannot be copied (the line shown); empty when it can.
std::string PageCopyRefusal(const presentation::Presentation& p, int page);
// The one line shown when a kind or the pages are used up.
std::string LimitMessage(const presentation::Presentation& p, presentation::Kind kind);

}  // namespace designer
