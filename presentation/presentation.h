// The presentation being edited: one fixed table per object kind (slots
// 0..110, scans over 1..100), the page tables (pages 1..50) and the counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace presentation {

constexpr int kSlots = 110;        // last slot of every object table
constexpr int kUsableSlots = 100;  // every scan covers slots 1..100
constexpr int kPages = 50;
constexpr int kDeleteListSize = 200;

// Object kinds; the number is also the index of the kind's name in TypeNames.
enum Kind : int {
  KindFont = 1,
  KindText = 2,
  KindLine = 3,
  KindBox = 4,
  KindFilledBox = 5,
  KindBackdrop = 6,
  KindBitmap = 7,
  KindIcon = 8,
  KindCircle = 9,
  KindWait = 10,
  KindPage = 11,
};

struct FontRecord {
  int16_t order, port;
};
struct TextRecord {
  int16_t order, font, x, y, colour, page;
};
struct ShapeRecord {
  int16_t order, x1, y1, x2, y2, colour, page;
};
struct BackdropRecord {
  int16_t order, colour, page;
};
struct WaitRecord {
  int16_t order, page;
};
struct BitmapRecord {
  int16_t order, x, y, page;
};
struct IconRecord {
  int16_t order, x, y, extra, page;
};
struct CircleRecord {
  int16_t order, x, y, radius, colour, page;
};

// The tables of a presentation's objects and pages: plain values only, so
// that a reader can build them aside and copy them in whole.
struct PresentationTables {
  FontRecord PresFontTable[kSlots + 1];
  TextRecord PresTextTable[kSlots + 1];
  ShapeRecord PresLineTable[kSlots + 1];
  ShapeRecord PresBoxTable[kSlots + 1];
  ShapeRecord PresFilledBoxTable[kSlots + 1];
  BackdropRecord PresBackdropTable[kSlots + 1];
  BitmapRecord PresBitmapTable[kSlots + 1];
  IconRecord PresIconTable[kSlots + 1];
  CircleRecord PresCircleTable[kSlots + 1];
  WaitRecord PresWaitTable[kSlots + 1];

  int16_t PageExists[kPages + 1];
  int16_t PageNextOrder[kPages + 1];

  int16_t NextSlot[KindWait + 1];  // indexed by kind 1..10
  int16_t CurrentPage;
  int16_t PageCount;
  int16_t NextPageNumber;
};

// The tables with the objects' strings, and the lists the designer and the
// writer build from them.
struct Presentation : PresentationTables {
  std::string PresFontFiles[kSlots + 1];
  std::string PresTextStrings[kSlots + 1];
  std::string PresBitmapFiles[kSlots + 1];
  std::string PresIconFiles[kSlots + 1];

  int16_t PageWriteOrder[kPages + 1];

  std::string TypeNames[KindPage + 1];
  std::string DeleteList[kDeleteListSize + 1];
};

// The start-up state: empty tables, TypeNames filled, page 1 declared with
// PageNextOrder and PageWriteOrder 1, CurrentPage = PageCount = 1,
// NextPageNumber = 2, every NextSlot = 1.
void SetStartUpState(Presentation& p);

// Empties the object tables, their strings, PageExists and PageNextOrder.
void ClearPresentation(Presentation& p);

// Creates an object of kind 1..10 on CurrentPage: takes NextSlot of the kind
// and PageNextOrder of the page, sets its order number and page (fonts have no
// page), and advances both counters. Returns the slot, or 0 when the kind
// already has 100 objects or CurrentPage is not a page 1..50 (nothing is
// created). The caller fills the values.
int CreateObject(Presentation& p, Kind kind);

// Creates page NextPageNumber and makes it current. Returns false, creating
// nothing, when it would be beyond page 50.
bool CreatePage(Presentation& p);

// Clears every field and the string of one object (slots 1..100; other slots
// delete nothing).
void DeleteObject(Presentation& p, Kind kind, int slot);

// Copies the record and the string of one object into another slot of its
// kind (slots 1..110), order number and page included.
void CopyObject(Presentation& p, Kind kind, int from, int to);

// The order number and page of any object (fonts report page 0), for scans
// over all kinds.
int16_t ObjectOrder(const Presentation& p, Kind kind, int slot);
int16_t ObjectPage(const Presentation& p, Kind kind, int slot);
// Sets both (a font keeps only the order number).
void SetObjectPlace(PresentationTables& p, Kind kind, int slot, int16_t order, int16_t page);
// The string of a font, text, bitmap or icon; nullptr for other kinds.
const std::string* ObjectString(const Presentation& p, Kind kind, int slot);
std::string* ObjectString(Presentation& p, Kind kind, int slot);

// The fields of one object's record (slots 0..110) in declaration order, for
// code that treats every kind alike (the undo history): ObjectFields copies
// them out and returns how many there are (0 for other slots and kinds).
constexpr int kMostFields = 7;
int ObjectFields(const Presentation& p, Kind kind, int slot, int16_t (&fields)[kMostFields]);
void SetObjectFields(Presentation& p, Kind kind, int slot, const int16_t (&fields)[kMostFields]);

// The table of a shape kind: KindLine, KindBox or KindFilledBox.
inline ShapeRecord* ShapeTable(PresentationTables& p, Kind kind) {
  return kind == KindLine  ? p.PresLineTable
         : kind == KindBox ? p.PresBoxTable
                           : p.PresFilledBoxTable;
}
inline const ShapeRecord* ShapeTable(const PresentationTables& p, Kind kind) {
  return kind == KindLine  ? p.PresLineTable
         : kind == KindBox ? p.PresBoxTable
                           : p.PresFilledBoxTable;
}

struct ObjectRef {
  Kind kind;
  int16_t slot, order, page;
};

// Every object of slots 1..100 whose page is 1..50, by page and then by order
// number; objects sharing a number come in the writer's scan order of kinds
// (texts, waits, backdrops, lines, boxes, filled boxes, bitmaps, icons,
// circles), then by slot.
std::vector<ObjectRef> ObjectsInPageOrder(const Presentation& p);

}  // namespace presentation
