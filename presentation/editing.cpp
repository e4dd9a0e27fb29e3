/*
 * Edits objects and pages already placed, by rewriting the place fields in the object tables
 * together with the per-page arrays. An object is tied to its page only by the page number in its
 * record, so renumbering pages has to change both. InsertPage and CopyPageAfter first make a page
 * at the next free number, which becomes CurrentPage, then let MovePage carry it to its place;
 * CurrentPage follows it and gives the result.
 */
#include "presentation/editing.h"

#include <algorithm>

namespace presentation {

namespace {

// The sum is clamped as an int before it is narrowed: 630 moved by 20 with max 640 gives 640.
void Shift(int16_t& value, int by, int max) {
  value = static_cast<int16_t>(std::clamp(value + by, 0, max));
}

void ShiftPoint(int16_t& x, int16_t& y, int dx, int dy) {
  Shift(x, dx, kMaxX);
  Shift(y, dy, kMaxY);
}

bool IsPageKind(int k) {
  return k > KindFont && k <= KindWait;
}

}  // namespace

void MoveObject(Presentation& p, Kind kind, int slot, int dx, int dy) {
  if (slot < 1 || slot > kUsableSlots) return;
  switch (kind) {
    case KindText:
      ShiftPoint(p.PresTextTable[slot].x, p.PresTextTable[slot].y, dx, dy);
      break;
    case KindLine:
    case KindBox:
    case KindFilledBox: {
      ShapeRecord& s = ShapeTable(p, kind)[slot];
      // Each end is clamped by itself, so a shape pushed against an edge shrinks: x 600 and 630
      // moved by 20 become 620 and 640.
      ShiftPoint(s.x1, s.y1, dx, dy);
      ShiftPoint(s.x2, s.y2, dx, dy);
      break;
    }
    case KindBitmap:
      ShiftPoint(p.PresBitmapTable[slot].x, p.PresBitmapTable[slot].y, dx, dy);
      break;
    case KindIcon:
      ShiftPoint(p.PresIconTable[slot].x, p.PresIconTable[slot].y, dx, dy);
      break;
    case KindCircle:
      ShiftPoint(p.PresCircleTable[slot].x, p.PresCircleTable[slot].y, dx, dy);
      break;
    default:
      break;
  }
}

// Trades only the two order numbers: neighbours numbered 3 and 5 become 5 and 3. Two objects
// sharing a number cannot change places this way, so that also returns false.
bool SwapWithNeighbour(Presentation& p, Kind kind, int slot, int direction) {
  const int page = ObjectPage(p, kind, slot);
  if (page < 1 || page > kPages || slot < 1 || slot > kUsableSlots) return false;
  const std::vector<ObjectRef> objects = ObjectsInPageOrder(p);
  auto at = std::find_if(objects.begin(), objects.end(),
                         [&](const ObjectRef& o) { return o.kind == kind && o.slot == slot; });
  if (at == objects.end()) return false;
  const auto neighbour = at + (direction < 0 ? -1 : 1);
  if (neighbour < objects.begin() || neighbour >= objects.end() || neighbour->page != page) {
    return false;
  }
  const int16_t mine = at->order, theirs = neighbour->order;
  if (mine == theirs) return false;
  SetObjectPlace(p, kind, slot, theirs, static_cast<int16_t>(page));
  SetObjectPlace(p, neighbour->kind, neighbour->slot, mine, static_cast<int16_t>(page));
  return true;
}

void DeletePage(Presentation& p, int page) {
  if (page < 1 || page > kPages) return;
  for (int k = KindText; k <= KindWait; ++k) {
    const Kind kind = static_cast<Kind>(k);
    for (int slot = 1; slot <= kUsableSlots; ++slot) {
      // The page is read once per slot, before any change, so an object moved from page 4 to page
      // 3 is not then deleted as one of page 3.
      const int on = ObjectPage(p, kind, slot);
      if (on == page) {
        DeleteObject(p, kind, slot);
      } else if (on > page && on <= kPages) {
        SetObjectPlace(p, kind, slot, ObjectOrder(p, kind, slot), static_cast<int16_t>(on - 1));
      }
    }
  }
  // The only page stays, empty; its numbers are not given out again.
  if (p.PageCount <= 1 && page == 1) return;
  for (int q = page; q < kPages; ++q) {
    // A set entry holds the page's own number, so it is rewritten as q, not copied down.
    p.PageExists[q] = p.PageExists[q + 1] != 0 ? static_cast<int16_t>(q) : int16_t{0};
    p.PageNextOrder[q] = p.PageNextOrder[q + 1];
    p.PageWriteOrder[q] = p.PageWriteOrder[q + 1];
  }
  p.PageExists[kPages] = 0;
  p.PageNextOrder[kPages] = 0;
  p.PageWriteOrder[kPages] = 0;
  if (p.PageCount > 1) --p.PageCount;
  if (p.NextPageNumber > 2) --p.NextPageNumber;
  // The page that took the deleted one's place, or the new last page.
  if (p.CurrentPage > page) --p.CurrentPage;
  if (p.CurrentPage > p.PageCount) p.CurrentPage = p.PageCount;
}

void MovePage(Presentation& p, int from, int to) {
  if (from < 1 || from > kPages || to < 1 || to > kPages || from == to) return;
  // Where page q goes.
  auto moved = [from, to](int q) {
    // Moving 2 to 5 sends 3 to 2, 4 to 3 and 5 to 4; moving 5 to 2 sends 2 to 3, 3 to 4 and 4 to
    // 5. No two pages get the same number.
    if (q == from) return to;
    if (from < to && q > from && q <= to) return q - 1;
    if (from > to && q >= to && q < from) return q + 1;
    return q;
  };
  for (int k = KindText; k <= KindWait; ++k) {
    const Kind kind = static_cast<Kind>(k);
    for (int slot = 1; slot <= kUsableSlots; ++slot) {
      const int on = ObjectPage(p, kind, slot);
      if (on >= 1 && on <= kPages && moved(on) != on)
        SetObjectPlace(p, kind, slot, ObjectOrder(p, kind, slot), static_cast<int16_t>(moved(on)));
    }
  }
  // As moved is one-to-one over 1..50, entries 1 and up are all filled. Writing straight into the
  // page arrays would overwrite entries still to be read.
  int16_t exists[kPages + 1], nextOrder[kPages + 1], writeOrder[kPages + 1];
  for (int q = 1; q <= kPages; ++q) {
    const int n = moved(q);
    exists[n] = p.PageExists[q] != 0 ? static_cast<int16_t>(n) : int16_t{0};
    nextOrder[n] = p.PageNextOrder[q];
    writeOrder[n] = p.PageWriteOrder[q];
  }
  std::copy(exists + 1, exists + kPages + 1, p.PageExists + 1);
  std::copy(nextOrder + 1, nextOrder + kPages + 1, p.PageNextOrder + 1);
  std::copy(writeOrder + 1, writeOrder + kPages + 1, p.PageWriteOrder + 1);
  if (p.CurrentPage >= 1 && p.CurrentPage <= kPages)
    p.CurrentPage = static_cast<int16_t>(moved(p.CurrentPage));
}

int InsertPage(Presentation& p, int after) {
  if (after < 0 || after > p.PageCount || !CreatePage(p)) return 0;
  // With three pages and next number 4, after = 1 makes page 4 and moves it to 2; the old 2 and 3
  // become 3 and 4.
  MovePage(p, p.CurrentPage, after + 1);
  return p.CurrentPage;
}

int CopyPageAfter(Presentation& p, int page) {
  const int copy = CopyPage(p, page);
  if (copy == 0) return 0;
  MovePage(p, copy, page + 1);
  return p.CurrentPage;
}

int ObjectsOnPage(const Presentation& p, Kind kind, int page) {
  int count = 0;
  for (int slot = 1; slot <= kUsableSlots; ++slot) {
    if (ObjectPage(p, kind, slot) == page) ++count;
  }
  return count;
}

int PageCopyBlocker(const Presentation& p, int page) {
  if (p.NextPageNumber < 1 || p.NextPageNumber > kPages) return KindPage;
  for (int k = KindText; k <= KindWait; ++k) {
    const Kind kind = static_cast<Kind>(k);
    // Counted from NextSlot upward, without the gaps deletions leave: NextSlot 98 leaves slots 98,
    // 99 and 100, so 3; 101 leaves 0.
    const int free = std::max(0, kUsableSlots - p.NextSlot[kind] + 1);
    if (ObjectsOnPage(p, kind, page) > free) return kind;
  }
  return 0;
}

int CopyPage(Presentation& p, int page) {
  if (page < 1 || page > kPages || PageCopyBlocker(p, page) != 0) return 0;
  const std::vector<ObjectRef> objects = ObjectsInPageOrder(p);
  if (!CreatePage(p)) return 0;
  const int copy = p.CurrentPage;
  for (const ObjectRef& o : objects) {
    if (o.page != page || !IsPageKind(o.kind)) continue;
    const int slot = p.NextSlot[o.kind]++;
    CopyObject(p, o.kind, o.slot, slot);
    // CopyObject brings the source's page number along with the record, so the place must be set
    // after it, or the copy would lie on the original page.
    SetObjectPlace(p, o.kind, slot, o.order, static_cast<int16_t>(copy));
  }
  // The same numbers, so the next object added follows the copies.
  p.PageNextOrder[copy] = std::max<int16_t>(p.PageNextOrder[page], 1);
  return copy;
}

}  // namespace presentation
