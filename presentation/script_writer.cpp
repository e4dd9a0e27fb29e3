// The written form of a presentation script: lower-case keyword lines, value
// lines with commas and no blanks, CR LF after every line.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

#include "presentation/script.h"

namespace presentation {
namespace {

// Room that one object's lines take besides its string: the longest keyword
// line ("fillbox" and CR LF), five numbers of six characters each with a comma
// or the CR LF after it.
constexpr size_t kObjectRoom = 9 + 5 * 7 + 1;

enum class Quoting { Quoted, Bare, None };

// Anything without a line end can go inside double quotes; a string holding
// a double quote is written bare, which needs no comma in it and no blank or
// quote at its start.
Quoting QuotingOf(std::string_view s) {
  if (s.find('\n') != std::string_view::npos) return Quoting::None;
  if (s.find('"') == std::string_view::npos) return Quoting::Quoted;
  const bool bare = s.find(',') == std::string_view::npos && s.front() != ' ' &&
                    s.front() != '\t' && s.front() != '"';
  return bare ? Quoting::Bare : Quoting::None;
}

// Writes into room reserved up front (the writer runs over every object of
// the largest presentations, so each piece is a plain copy).
struct Output {
  char* at;

  void Put(std::string_view s) {
    std::memcpy(at, s.data(), s.size());
    at += s.size();
  }
  void Line(std::string_view s) {
    Put(s);
    End();
  }
  void End() { Put("\r\n"); }
  void Number(int value) { at = std::to_chars(at, at + 6, value).ptr; }
  void Comma() { *at++ = ','; }
  // A string holding a double quote cannot go inside quotes; it is written
  // bare, which reads back the same where ScriptStringWritable allows it.
  // False, writing nothing, for a string that cannot be written.
  bool String(std::string_view s) {
    const Quoting quoting = QuotingOf(s);
    if (quoting == Quoting::None) return false;
    const bool quoted = quoting == Quoting::Quoted;
    if (quoted) *at++ = '"';
    Put(s);
    if (quoted) *at++ = '"';
    return true;
  }
  // Numbers separated by commas, then the line end.
  void Numbers(std::initializer_list<int> values) {
    bool first = true;
    for (int v : values) {
      if (!first) Comma();
      first = false;
      Number(v);
    }
    End();
  }
};

// False when the object's string cannot be written.
bool WriteObject(Output& out, const Presentation& p, Kind kind, int slot) {
  switch (kind) {
    case KindText: {
      const TextRecord& t = p.PresTextTable[slot];
      out.Line("text");
      out.Number(t.x), out.Comma(), out.Number(t.y), out.Comma();
      if (!out.String(p.PresTextStrings[slot])) return false;
      out.Comma();
      out.Numbers({t.colour, t.font});
      break;
    }
    case KindWait:
      out.Line("wait");
      break;
    case KindBackdrop:
      out.Line("screen");
      out.Numbers({p.PresBackdropTable[slot].colour});
      break;
    case KindLine:
    case KindBox:
    case KindFilledBox: {
      const ShapeRecord& s = ShapeTable(p, kind)[slot];
      out.Line(kind == KindLine ? "line" : kind == KindBox ? "box" : "fillbox");
      out.Numbers({s.x1, s.y1, s.x2, s.y2, s.colour});
      break;
    }
    case KindBitmap: {
      const BitmapRecord& b = p.PresBitmapTable[slot];
      out.Line("bitmap");
      out.Number(b.x), out.Comma(), out.Number(b.y), out.Comma();
      if (!out.String(p.PresBitmapFiles[slot])) return false;
      out.End();
      break;
    }
    case KindIcon: {
      const IconRecord& i = p.PresIconTable[slot];
      out.Line("icon");
      out.Number(i.x), out.Comma(), out.Number(i.y), out.Comma();
      if (!out.String(p.PresIconFiles[slot])) return false;
      out.Comma();
      out.Numbers({i.extra});
      break;
    }
    case KindCircle: {
      const CircleRecord& c = p.PresCircleTable[slot];
      out.Line("circle");
      out.Numbers({c.x, c.y, c.radius, c.colour});
      break;
    }
    case KindFont:
    case KindPage:
      break;
  }
  return true;
}

ScriptResult Unwritable(const Presentation& p, Kind kind, int slot) {
  return {false, 0,
          p.TypeNames[kind] + " " + std::to_string(slot) +
              " holds a double quote together with a comma, a line end or a leading blank or "
              "quote; such a string cannot be saved"};
}

bool FontWritten(const Presentation& p, int slot) {
  return p.PresFontTable[slot].port != 0;
}

}  // namespace

bool ScriptStringWritable(std::string_view s) {
  return QuotingOf(s) != Quoting::None;
}

ScriptResult WritePresentation(Presentation& p, std::string& bytes) {
  bytes.clear();
  std::fill(std::begin(p.PageWriteOrder), std::end(p.PageWriteOrder), int16_t{0});
  const std::vector<ObjectRef> objects = ObjectsInPageOrder(p);

  // Room for every font, object and page, and every string whether written
  // or not.
  size_t room = (kPages + 2 + kUsableSlots + objects.size()) * kObjectRoom;
  for (int slot = 1; slot <= kUsableSlots; ++slot) {
    room += p.PresFontFiles[slot].size() + p.PresTextStrings[slot].size() +
            p.PresBitmapFiles[slot].size() + p.PresIconFiles[slot].size();
  }

  const std::unique_ptr<char[]> text(new char[room]);  // left unset: every byte used is written
  Output out{text.get()};
  out.Line("usemouse");
  out.Line("page");
  out.Line("1");
  for (int slot = 1; slot <= kUsableSlots; ++slot) {
    if (!FontWritten(p, slot)) continue;
    out.Line("fopen");
    if (!out.String(p.PresFontFiles[slot])) return Unwritable(p, KindFont, slot);
    out.Comma();
    out.Numbers({p.PresFontTable[slot].port});
  }
  // Every page that is declared or holds an object is written, page 1 always;
  // a missing page in between loses nothing after it.
  size_t next = 0;
  for (int page = 1; page <= kPages; ++page) {
    const bool holdsObjects = next < objects.size() && objects[next].page == page;
    if (page != 1) {
      if (!holdsObjects && p.PageExists[page] == 0) continue;
      out.Line("page");
      out.Numbers({page});
    }
    // In increasing order number; numbers held by fonts or deleted objects are
    // stepped over.
    for (; next < objects.size() && objects[next].page == page; ++next) {
      const ObjectRef& o = objects[next];
      if (!WriteObject(out, p, o.kind, o.slot)) return Unwritable(p, o.kind, o.slot);
    }
    out.Line("pagesplit");
  }
  bytes.assign(text.get(), out.at);
  return {};
}

}  // namespace presentation
