// Edits of what has been placed: moving an object, changing its place in its
// page's order, deleting, copying, inserting and moving pages.
#pragma once

#include "presentation/presentation.h"

namespace presentation {

// The ranges the property windows offer for positions.
constexpr int kMaxX = 640;
constexpr int kMaxY = 480;

// Moves every point of an object (texts, shapes, bitmaps, icons, circles) by
// (dx, dy), each coordinate held within 0..640 across and 0..480 down.
void MoveObject(Presentation& p, Kind kind, int slot, int dx, int dy);

// Swaps the object's order number with that of the object before it
// (direction -1) or after it (+1) on its page. False, changing nothing, when
// there is no such neighbour or the object has no page (fonts among them).
bool SwapWithNeighbour(Presentation& p, Kind kind, int slot, int direction);

// Deletes page n: its objects go, every later page moves down by one with its
// objects, and the page count and the next page number drop by one. The only
// page (page 1 of one) is left empty instead. Fonts stay.
void DeletePage(Presentation& p, int page);

// What keeps page n from being copied: 0 when nothing does, KindPage when no
// page number is left, else the first kind whose free slots are fewer than the
// page's objects of that kind.
int PageCopyBlocker(const Presentation& p, int page);

// Copies every object of page n, in the same order, into new slots on a new
// page made as the Add window makes one (it becomes the current page).
// Returns the new page, or 0 and copies nothing when PageCopyBlocker says no.
int CopyPage(Presentation& p, int page);

// Moves page `from` to the place of page `to` (both 1..50): the pages between
// move one place towards where it was, every object goes with its page and
// keeps its order number, and CurrentPage follows its page. Fonts stay.
void MovePage(Presentation& p, int from, int to);

// A new empty page right after page `after` (0..PageCount), the later pages
// moving up by one; it becomes the current page. Returns it, or 0 and changes
// nothing when no page number is left.
int InsertPage(Presentation& p, int after);

// CopyPage, with the copy placed right after the page instead of at the end.
int CopyPageAfter(Presentation& p, int page);

// How many objects of the kind (slots 1..100) lie on the page.
int ObjectsOnPage(const Presentation& p, Kind kind, int page);

}  // namespace presentation
