/*
 * Keeps the tables of a presentation: a record array for each kind of object, string arrays beside
 * some of them, and counters that hand out slots, page numbers and order numbers. The accessors
 * check the slot and go through WithRecord, which turns a kind and slot into the typed record.
 * SetStartUpState sets the counters that CreateObject and CreatePage then advance. An object
 * belongs to a page through the number in its record, and ObjectsInPageOrder works out the
 * sequence from those numbers afresh on each call.
 */
#include "presentation/presentation.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace presentation {
namespace {

const char* const kTypeNames[KindPage + 1] = {
    "",         "Font",   "Text", "Line",   "Box",         "Filled Box",
    "Backdrop", "Bitmap", "Icon", "Circle", "Action Wait", "Page",
};

bool IsObjectKind(Kind kind) {
  return kind >= KindFont && kind <= KindWait;
}
bool IsUsableSlot(int slot) {
  return slot >= 1 && slot <= kUsableSlots;
}

// Visits the record of one object (slot 0..110).
template <typename Pres, typename Visit>
void WithRecord(Pres& p, Kind kind, int slot, Visit visit) {
  // The visitor is compiled for every record type, whatever the kind at run time, so it must be
  // generic, and a field that some records lack needs an if constexpr. The slot is not checked
  // here; callers do that first. For KindPage the visitor is not called.
  switch (kind) {
    case KindFont:
      visit(p.PresFontTable[slot]);
      break;
    case KindText:
      visit(p.PresTextTable[slot]);
      break;
    case KindLine:
    case KindBox:
    case KindFilledBox:
      visit(ShapeTable(p, kind)[slot]);
      break;
    case KindBackdrop:
      visit(p.PresBackdropTable[slot]);
      break;
    case KindBitmap:
      visit(p.PresBitmapTable[slot]);
      break;
    case KindIcon:
      visit(p.PresIconTable[slot]);
      break;
    case KindCircle:
      visit(p.PresCircleTable[slot]);
      break;
    case KindWait:
      visit(p.PresWaitTable[slot]);
      break;
    case KindPage:
      break;
  }
}

// The string of one object, as const as the presentation.
template <typename Pres>
auto StringOf(Pres& p, Kind kind, int slot) -> decltype(&p.PresFontFiles[0]) {
  if (slot < 0 || slot > kSlots) return nullptr;
  switch (kind) {
    case KindFont:
      return &p.PresFontFiles[slot];
    case KindText:
      return &p.PresTextStrings[slot];
    case KindBitmap:
      return &p.PresBitmapFiles[slot];
    case KindIcon:
      return &p.PresIconFiles[slot];
    default:
      return nullptr;
  }
}

bool IsSlot(int slot) {
  return slot >= 0 && slot <= kSlots;
}

}  // namespace

void SetStartUpState(Presentation& p) {
  // Clearing has to come first: it resets PageExists and PageNextOrder and would wipe the entries
  // set for page 1 below.
  ClearPresentation(p);
  for (int k = 0; k <= KindPage; ++k) p.TypeNames[k] = kTypeNames[k];
  for (std::string& entry : p.DeleteList) entry.clear();
  std::fill(std::begin(p.PageWriteOrder), std::end(p.PageWriteOrder), int16_t{0});
  p.PageExists[1] = 1;
  p.PageNextOrder[1] = 1;
  p.PageWriteOrder[1] = 1;
  std::fill(std::begin(p.NextSlot), std::end(p.NextSlot), int16_t{1});
  p.NextSlot[0] = 0;
  p.CurrentPage = 1;
  p.PageCount = 1;
  p.NextPageNumber = 2;
}

// Empties the objects, their strings and two of the page arrays. PageWriteOrder, NextSlot,
// CurrentPage, PageCount and NextPageNumber keep their values; a fresh start needs them reset too,
// as SetStartUpState does.
void ClearPresentation(Presentation& p) {
  std::fill(std::begin(p.PresFontTable), std::end(p.PresFontTable), FontRecord{});
  std::fill(std::begin(p.PresTextTable), std::end(p.PresTextTable), TextRecord{});
  std::fill(std::begin(p.PresLineTable), std::end(p.PresLineTable), ShapeRecord{});
  std::fill(std::begin(p.PresBoxTable), std::end(p.PresBoxTable), ShapeRecord{});
  std::fill(std::begin(p.PresFilledBoxTable), std::end(p.PresFilledBoxTable), ShapeRecord{});
  std::fill(std::begin(p.PresBackdropTable), std::end(p.PresBackdropTable), BackdropRecord{});
  std::fill(std::begin(p.PresBitmapTable), std::end(p.PresBitmapTable), BitmapRecord{});
  std::fill(std::begin(p.PresIconTable), std::end(p.PresIconTable), IconRecord{});
  std::fill(std::begin(p.PresCircleTable), std::end(p.PresCircleTable), CircleRecord{});
  std::fill(std::begin(p.PresWaitTable), std::end(p.PresWaitTable), WaitRecord{});
  for (int s = 0; s <= kSlots; ++s) {
    p.PresFontFiles[s].clear();
    p.PresTextStrings[s].clear();
    p.PresBitmapFiles[s].clear();
    p.PresIconFiles[s].clear();
  }
  std::fill(std::begin(p.PageExists), std::end(p.PageExists), int16_t{0});
  std::fill(std::begin(p.PageNextOrder), std::end(p.PageNextOrder), int16_t{0});
}

int CreateObject(Presentation& p, Kind kind) {
  if (!IsObjectKind(kind)) return 0;
  // Slots are handed out upwards, and at 101 creation is refused. The checks come before the first
  // change, so a result of 0 leaves the counters as they were.
  const int slot = p.NextSlot[kind];
  const int page = p.CurrentPage;
  if (!IsUsableSlot(slot) || page < 1 || page > kPages) return 0;
  // A page never handed a number yet (a page the navigation reaches but no
  // file declared) starts at 1 like every new page.
  if (p.PageNextOrder[page] < 1) p.PageNextOrder[page] = 1;
  const int16_t order = p.PageNextOrder[page];
  SetObjectPlace(p, kind, slot, order, static_cast<int16_t>(page));
  ++p.NextSlot[kind];
  ++p.PageNextOrder[page];
  return slot;
}

bool CreatePage(Presentation& p) {
  const int n = p.NextPageNumber;
  if (n < 1 || n > kPages) return false;
  p.PageExists[n] = static_cast<int16_t>(n);
  p.CurrentPage = static_cast<int16_t>(n);
  ++p.PageCount;
  ++p.NextPageNumber;
  p.PageNextOrder[n] = 1;
  return true;
}

// The slot is blanked in place and NextSlot stays, so CreateObject does not hand it out again and
// no other object's slot number changes.
void DeleteObject(Presentation& p, Kind kind, int slot) {
  if (!IsUsableSlot(slot)) return;
  WithRecord(p, kind, slot, [](auto& record) { record = {}; });
  if (std::string* s = ObjectString(p, kind, slot)) s->clear();
}

void CopyObject(Presentation& p, Kind kind, int from, int to) {
  if (!IsSlot(from) || !IsSlot(to) || from == 0 || to == 0) return;
  WithRecord(p, kind, from, [&](const auto& record) {
    // Both calls get the same kind, so the two types match at run time. The compiler still builds
    // the inner visitor for every pairing of record types, and the type test keeps out assignments
    // that would not compile.
    WithRecord(p, kind, to, [&](auto& target) {
      if constexpr (std::is_same_v<std::decay_t<decltype(target)>,
                                   std::decay_t<decltype(record)>>) {
        target = record;
      }
    });
  });
  if (std::string* s = ObjectString(p, kind, to)) *s = *ObjectString(p, kind, from);
}

void SetObjectPlace(PresentationTables& p, Kind kind, int slot, int16_t order, int16_t page) {
  if (!IsSlot(slot)) return;
  WithRecord(p, kind, slot, [&](auto& record) {
    record.order = order;
    if constexpr (requires { record.page; }) record.page = page;
  });
}

int16_t ObjectOrder(const Presentation& p, Kind kind, int slot) {
  int16_t order = 0;
  if (IsSlot(slot)) WithRecord(p, kind, slot, [&](const auto& record) { order = record.order; });
  return order;
}

int16_t ObjectPage(const Presentation& p, Kind kind, int slot) {
  int16_t page = 0;
  if (!IsSlot(slot)) return page;
  WithRecord(p, kind, slot, [&](const auto& record) {
    if constexpr (requires { record.page; }) page = record.page;
  });
  return page;
}

int ObjectFields(const Presentation& p, Kind kind, int slot, int16_t (&fields)[kMostFields]) {
  int count = 0;
  if (!IsSlot(slot)) return count;
  WithRecord(p, kind, slot, [&](const auto& record) {
    // The record is copied out as a run of int16_t, so its size must be a whole number of them: 12
    // bytes would give 6 fields. Entries past the count are left as they were.
    static_assert(sizeof record % sizeof(int16_t) == 0 && sizeof record <= sizeof fields);
    std::memcpy(fields, &record, sizeof record);
    count = static_cast<int>(sizeof record / sizeof(int16_t));
  });
  return count;
}

void SetObjectFields(Presentation& p, Kind kind, int slot, const int16_t (&fields)[kMostFields]) {
  if (!IsSlot(slot)) return;
  WithRecord(p, kind, slot, [&](auto& record) { std::memcpy(&record, fields, sizeof record); });
}

const std::string* ObjectString(const Presentation& p, Kind kind, int slot) {
  return StringOf(p, kind, slot);
}

std::string* ObjectString(Presentation& p, Kind kind, int slot) {
  return StringOf(p, kind, slot);
}

namespace {

// Calls visit(kind, slot, record) for every object of slots 1..100 on a page
// 1..50, kind by kind in the writer's scan order, each kind by slot.
template <typename Visit>
void VisitPlacedObjects(const Presentation& p, Visit visit) {
  auto each = [&](const auto& table, Kind kind) {
    for (int slot = 1; slot <= kUsableSlots; ++slot) {
      const auto& r = table[slot];
      // One comparison for pages 1..50: this runs for every slot of every kind.
      if (static_cast<unsigned>(r.page - 1) < unsigned{kPages}) visit(kind, slot, r);
    }
  };
  // This sequence decides between objects of one page that share an order number: a text in slot 9
  // comes before a line in slot 1.
  each(p.PresTextTable, KindText);
  each(p.PresWaitTable, KindWait);
  each(p.PresBackdropTable, KindBackdrop);
  each(p.PresLineTable, KindLine);
  each(p.PresBoxTable, KindBox);
  each(p.PresFilledBoxTable, KindFilledBox);
  each(p.PresBitmapTable, KindBitmap);
  each(p.PresIconTable, KindIcon);
  each(p.PresCircleTable, KindCircle);
}

// The objects of one page into order-number sequence, stable: objects
// sharing a number keep the scan order. A few go by insertion; more, whose
// numbers lie close together as the designer and the reader give them, by
// counting through `room`; others by merging.
void SortByOrder(ObjectRef* first, ObjectRef* last, ObjectRef* room) {
  auto byOrder = [](const ObjectRef& a, const ObjectRef& b) { return a.order < b.order; };
  const auto count = static_cast<int>(last - first);
  if (count <= 32) {
    for (ObjectRef* i = first + 1; i < last; ++i) {
      const ObjectRef moving = *i;
      ObjectRef* j = i;
      // The strict comparison stops at an equal number, so objects sharing one never pass each
      // other.
      for (; j > first && byOrder(moving, *(j - 1)); --j) *j = *(j - 1);
      *j = moving;
    }
    return;
  }
  int low = first->order, high = first->order;
  for (const ObjectRef* o = first; o < last; ++o) {
    low = std::min<int>(low, o->order);
    high = std::max<int>(high, o->order);
  }
  constexpr int kMostCounted = 4096;
  const int numbers = high - low + 1;
  if (numbers > kMostCounted) {
    std::stable_sort(first, last, byOrder);
    return;
  }
  // at[n]: where the first object numbered low + n goes.
  int at[kMostCounted + 1];
  std::fill(at, at + numbers + 1, 0);
  // Counts go one entry high so that the running sum turns them into start positions. Orders 5, 7,
  // 5 would give counts 0, 2, 0, 1 and sums 0, 2, 2, 3: the 5s go to places 0 and 1, the 7 to
  // place 2.
  for (const ObjectRef* o = first; o < last; ++o) ++at[o->order - low + 1];
  for (int n = 1; n <= numbers; ++n) at[n] += at[n - 1];
  for (const ObjectRef* o = first; o < last; ++o) room[at[o->order - low]++] = *o;
  std::copy(room, room + count, first);
}

}  // namespace

std::vector<ObjectRef> ObjectsInPageOrder(const Presentation& p) {
  // One scan into a table of every placed object, then into page sequence by
  // counting, keeping the scan order within a page.
  constexpr int kPlacedKinds = 9;
  // Room for 9 kinds of 100 slots, the most VisitPlacedObjects can report. Another kind visited
  // there needs kPlacedKinds raised, or the writes run past the end.
  ObjectRef scanned[kPlacedKinds * kUsableSlots];
  int count = 0;
  int start[kPages + 2] = {};
  VisitPlacedObjects(p, [&](Kind kind, int slot, const auto& r) {
    scanned[count++] = {kind, static_cast<int16_t>(slot), r.order, r.page};
    ++start[r.page + 1];
  });
  // Counts become start positions: 3 objects on page 1 and 2 on page 2 make start[1] 0, start[2] 3
  // and start[3] 5. Each page ends where the next starts, hence the entry beyond page 50.
  for (int page = 1; page <= kPages + 1; ++page) start[page] += start[page - 1];
  std::vector<ObjectRef> objects(static_cast<size_t>(count));
  // Placing objects advances these positions, while start must keep the page bounds for the
  // sorting below.
  int fill[kPages + 1];
  std::copy(start, start + kPages + 1, fill);
  for (int i = 0; i < count; ++i)
    objects[static_cast<size_t>(fill[scanned[i].page]++)] = scanned[i];

  // Then by order number within each page; the scanned table is room enough.
  for (int page = 1; page <= kPages; ++page) {
    if (start[page + 1] - start[page] < 2) continue;
    SortByOrder(objects.data() + start[page], objects.data() + start[page + 1], scanned);
  }
  return objects;
}

}  // namespace presentation
