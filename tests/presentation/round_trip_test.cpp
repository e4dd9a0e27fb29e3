// Generated presentations, edited as the designer would (objects of every
// kind with any values, new pages, moves between pages, deletions of objects
// and page entries, loads in between): writing, reading and writing again
// gives the same bytes and the same objects.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "presentation/script.h"
#include "tests/presentation/describe.h"

namespace {

using namespace presentation;

// Draws each random choice from one engine, so a seed fixes the whole editing session and a
// failing seed can be run again.
struct Generator {
  std::mt19937 rng;

  // Both ends are included, and lo must not exceed hi.
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // Mixes four equally likely sources: 0 to 640, the full 16-bit range, its two extremes, and
  // zero. Zero matters for a font, whose line is left out of the script when its port is 0.
  int16_t Value() {
    switch (Between(0, 3)) {
      case 0:
        return static_cast<int16_t>(Between(0, 640));
      case 1:
        return static_cast<int16_t>(Between(-32768, 32767));
      case 2:
        return Between(0, 1) == 0 ? int16_t{-32768} : int16_t{32767};
      default:
        return 0;
    }
  }

  std::string String() {
    // Comma, quote, blank and carriage return are here because they decide whether a string can be
    // written quoted or bare.
    static constexpr std::string_view kChars = "aZ0 ,\"\\.\t\r-";
    // Draws again until the writer can express the string; otherwise Write would fail on the
    // generated input. For example, a quote followed by a comma fits neither form.
    for (;;) {
      std::string s;
      const int length = Between(0, 12);
      for (int i = 0; i < length; ++i) s += kChars[Between(0, kChars.size() - 1)];
      if (Between(0, 20) == 0) s += static_cast<char>(Between(0x80, 0xff));
      if (presentation::ScriptStringWritable(s)) return s;
    }
  }

  // Expects a slot that CreateObject has just returned. The assignments are joined by comma
  // operators, which fix the order of the draws and so keep a seed repeatable.
  void FillObject(presentation::Presentation& p, presentation::Kind kind, int slot) {
    switch (kind) {
      case presentation::KindFont:
        p.PresFontFiles[slot] = String();
        p.PresFontTable[slot].port = Value();
        break;
      case presentation::KindText: {
        presentation::TextRecord& t = p.PresTextTable[slot];
        t.x = Value(), t.y = Value(), t.colour = Value(), t.font = Value();
        p.PresTextStrings[slot] = String();
        break;
      }
      case presentation::KindLine:
      case presentation::KindBox:
      case presentation::KindFilledBox: {
        presentation::ShapeRecord& s = presentation::ShapeTable(p, kind)[slot];
        s.x1 = Value(), s.y1 = Value(), s.x2 = Value(), s.y2 = Value(), s.colour = Value();
        break;
      }
      case presentation::KindBackdrop:
        p.PresBackdropTable[slot].colour = Value();
        break;
      case presentation::KindBitmap:
        p.PresBitmapTable[slot].x = Value(), p.PresBitmapTable[slot].y = Value();
        p.PresBitmapFiles[slot] = String();
        break;
      case presentation::KindIcon:
        p.PresIconTable[slot].x = Value(), p.PresIconTable[slot].y = Value();
        p.PresIconTable[slot].extra = Value();
        p.PresIconFiles[slot] = String();
        break;
      case presentation::KindCircle: {
        presentation::CircleRecord& c = p.PresCircleTable[slot];
        c.x = Value(), c.y = Value(), c.radius = Value(), c.colour = Value();
        break;
      }
      case presentation::KindWait:
      case presentation::KindPage:
        break;
    }
  }

  // Out of 100 draws, about 70 create an object, 8 add a page, 8 change the current page, 12
  // delete an object and 2 lower the page count.
  void Edit(presentation::Presentation& p, int steps) {
    for (int i = 0; i < steps; ++i) {
      const int what = Between(0, 99);
      if (what < 70) {
        const auto kind = static_cast<presentation::Kind>(
            Between(presentation::KindFont, presentation::KindWait));
        // Slot 0 means the kind is full and there is nothing to fill. Long sessions get there:
        // 1500 steps make about 1050 attempts.
        if (const int slot = presentation::CreateObject(p, kind)) FillObject(p, kind, slot);
      } else if (what < 78) {
        presentation::CreatePage(p);
      } else if (what < 86) {
        // The page count can have dropped to 0 through the last branch, and Between(1, 0) would be
        // an invalid range.
        if (p.PageCount >= 1) p.CurrentPage = static_cast<int16_t>(Between(1, p.PageCount));
      } else if (what < 98) {
        presentation::DeleteObject(p,
                                   static_cast<presentation::Kind>(
                                       Between(presentation::KindFont, presentation::KindWait)),
                                   Between(1, 100));
      } else if (p.PageCount > 0) {
        // Lowers the count alone, so the current page and existing objects may now lie on a page
        // above it.
        --p.PageCount;  // the page entry of the delete list
      }
    }
  }
};

std::string Write(presentation::Presentation& p) {
  std::string bytes;
  const presentation::ScriptResult result = presentation::WritePresentation(p, bytes);
  EXPECT_TRUE(result.ok) << result.Message();
  return bytes;
}

TEST(ScriptRoundTrip, WriteReadWriteKeepsBytesAndObjects) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Generator gen{std::mt19937(seed)};
    auto p = std::make_unique<presentation::Presentation>();
    presentation::SetStartUpState(*p);
    // Every third seed may run up to 1500 steps, enough to reach the slot limits; the others stay
    // at 120 or fewer.
    gen.Edit(*p, gen.Between(0, seed % 3 == 0 ? 1500 : 120));
    if (seed % 4 == 0) {
      // Carry on editing a loaded presentation: its counters must stay right.
      ASSERT_TRUE(presentation::ReadPresentationText(*p, Write(*p)).ok) << "seed " << seed;
      gen.Edit(*p, gen.Between(0, 200));
    }

    const std::string first = Write(*p);
    auto back = std::make_unique<presentation::Presentation>();
    presentation::SetStartUpState(*back);
    const presentation::ScriptResult read = presentation::ReadPresentationText(*back, first);
    ASSERT_TRUE(read.ok) << "seed " << seed << ": " << read.Message();
    ASSERT_EQ(Write(*back), first) << "seed " << seed;
    // Equal bytes alone would not show a value that the writer drops both times, so the objects
    // are compared too.
    ASSERT_EQ(script_test::Describe(*back), script_test::Describe(*p)) << "seed " << seed;
  }
}

}  // namespace
