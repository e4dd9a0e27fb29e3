// Talks built from outlines: pages, titles, wrapping, lists, images, waits,
// continued pages and the designer's limits, seen as the objects of each page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "presentation/presentation.h"
#include "programs/import/outline.h"
#include "toolkit/controls.h"

namespace {

// Every glyph 5 columns wide, so a character takes 6 pixels.
std::string EvenFont() {
  std::string bytes;
  for (int code = 32; code <= 255; ++code) {
    bytes += std::string("\x05\x00", 2);
    bytes += std::string(10, '\x01');
  }
  return bytes;
}

struct Built {
  std::string problem;
  int line = 0;
  std::vector<std::string> objects;  // "2 text 40,40 Title", page first
  std::vector<importer::OutlineImage> images;
};

// The objects of every page in order, fonts and backdrops left out.
Built Build(const std::string& markdown, std::vector<std::pair<int, int>> sizes = {}) {
  toolkit::ResetToolkit();
  Built b;
  b.images = importer::OutlineImages(markdown);
  for (size_t i = 0; i < b.images.size() && i < sizes.size(); ++i) {
    b.images[i].width = sizes[i].first;
    b.images[i].height = sizes[i].second;
  }
  auto p = std::make_unique<presentation::Presentation>();
  b.problem = importer::BuildTalk(markdown, {}, EvenFont(), b.images, *p, b.line);
  for (const presentation::ObjectRef& o : presentation::ObjectsInPageOrder(*p)) {
    const std::string page = std::to_string(o.page) + " ";
    switch (o.kind) {
      case presentation::KindText: {
        const presentation::TextRecord& t = p->PresTextTable[o.slot];
        b.objects.push_back(page + "text " + std::to_string(t.x) + "," + std::to_string(t.y) + " " +
                            p->PresTextStrings[o.slot]);
        break;
      }
      case presentation::KindLine: {
        const presentation::ShapeRecord& r = p->PresLineTable[o.slot];
        b.objects.push_back(page + "line " + std::to_string(r.x1) + "," + std::to_string(r.y1) +
                            "-" + std::to_string(r.x2) + "," + std::to_string(r.y2));
        break;
      }
      case presentation::KindBitmap: {
        const presentation::BitmapRecord& r = p->PresBitmapTable[o.slot];
        b.objects.push_back(page + "bitmap " + std::to_string(r.x) + "," + std::to_string(r.y) +
                            " " + p->PresBitmapFiles[o.slot]);
        break;
      }
      case presentation::KindWait:
        b.objects.push_back(page + "wait");
        break;
      default:
        break;
    }
  }
  return b;
}

using Lines = std::vector<std::string>;

TEST(OutlineImport, HeadingsAndBreaksStartPagesWithTitlesUnderlined) {
  struct Case {
    const char* name;
    std::string markdown;
    Lines objects;
  };
  const Case cases[] = {
      {"what comes first goes on page 1",
       "Hello\n\n# One\n\nBody\n",
       {"1 text 40,90 Hello", "2 text 40,40 One", "2 line 40,58-600,58", "2 text 40,90 Body"}},
      {"a heading at the start leaves no empty page",
       "# One\nBody\n## Two\n### Small\n",
       {"1 text 40,40 One", "1 line 40,58-600,58", "1 text 40,90 Body", "2 text 40,40 Two",
        "2 line 40,58-600,58", "2 text 40,90 Small"}},
      {"a break starts a page without a title; emphasis loses its marks",
       "---\n*a* **b** `c` [d](e)\n\n---\nTwo\n",
       {"1 text 40,90 a b c d", "2 text 40,90 Two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built b = Build(c.markdown);
    EXPECT_EQ("", b.problem);
    EXPECT_EQ(c.objects, b.objects);
  }
}

TEST(OutlineImport, ListItemsAreIndentedByLevelAndNumbered) {
  const Built b = Build("- one\n  - two\n    - three\n\n3. third\n4. fourth\n+\n- back\n");
  EXPECT_EQ((Lines{"1 text 60,90 - one", "1 text 80,110 - two", "1 text 100,130 - three",
                   "1 text 60,150 3. third", "1 text 60,170 4. fourth", "1 wait",
                   "1 text 60,190 - back"}),
            b.objects);
}

TEST(OutlineImport, TextWrapsAtSpacesWithinTheMargins) {
  // 6 pixels a character: 560 pixels hold 93 characters from x 40, 540 hold
  // 90 from x 60, and an item's lines after the first hang under its text.
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word" + std::to_string(i % 10) + " ";
  const Built b = Build(words + "\n\n- " + words + "\n\n" + std::string(100, 'x') + "\n");
  ASSERT_EQ("", b.problem);
  ASSERT_EQ(7u, b.objects.size());
  EXPECT_EQ("1 text 40,90 " + words.substr(0, 89), b.objects[0]);  // 15 words, no blank after
  EXPECT_EQ("1 text 40,110 " + words.substr(90, 89), b.objects[1]);
  EXPECT_EQ("1 text 60,130 - " + words.substr(0, 14 * 6 - 1), b.objects[2]);
  EXPECT_EQ("1 text 72,150 ", b.objects[3].substr(0, 14));
  // A word wider than the line is broken at the edge.
  EXPECT_EQ("1 text 40," + std::to_string(90 + 20 * 5) + " " + std::string(93, 'x'), b.objects[5]);
  EXPECT_EQ("1 text 40," + std::to_string(90 + 20 * 6) + " xxxxxxx", b.objects[6]);
}

TEST(OutlineImport, ContentPastTheBottomGoesOnOnAContinuedPage) {
  std::string markdown = "# Many\n\n";
  for (int i = 1; i <= 20; ++i) markdown += "line " + std::to_string(i) + "\n\n";
  const Built b = Build(markdown);
  ASSERT_EQ("", b.problem);
  // Rows 90, 110, ... 430: 18 lines fit above row 460; the rest go on.
  EXPECT_EQ("1 text 40,430 line 18", b.objects[2 + 17]);
  EXPECT_EQ("2 text 40,40 (continued)", b.objects[2 + 18]);
  EXPECT_EQ("2 line 40,58-600,58", b.objects[2 + 19]);
  EXPECT_EQ("2 text 40,90 line 19", b.objects[2 + 20]);
  EXPECT_EQ("2 text 40,110 line 20", b.objects.back());
}

TEST(OutlineImport, ImagesGoRightOfTheTextsOrUnderThemWhicheverIsLarger) {
  const Built b = Build(
      "# Tall\nshort\n\n![](<pics/Tall Tree.PNG>)\n\n# Wide\nshort\n\n![x](wide.jpg)\n\n"
      "# Two\n![](wide.jpg) ![](a.gif)\n",
      {{300, 900}, {1200, 400}, {1200, 400}, {100, 100}});
  ASSERT_EQ("", b.problem);
  ASSERT_EQ(4u, b.images.size());
  // Tall: at the right of "short" (30 pixels from x 40) the room is
  // 600 - 90 = 510 × 370; it is fitted to 123×370 and set against the
  // right margin.
  EXPECT_EQ("talltree.bmp", b.images[0].fileName);
  EXPECT_EQ(510, b.images[0].fitWidth);
  EXPECT_EQ(370, b.images[0].fitHeight);
  EXPECT_EQ(600 - 123, b.images[0].x);
  EXPECT_EQ(90, b.images[0].y);
  // Wide: under the text, 560 × 350 from row 110, centred.
  EXPECT_EQ(560, b.images[1].fitWidth);
  EXPECT_EQ(350, b.images[1].fitHeight);
  EXPECT_EQ(40, b.images[1].x);
  EXPECT_EQ(110, b.images[1].y);
  // The same name twice gets a number; each picture keeps its own line.
  EXPECT_EQ("wide.bmp", b.images[1].fileName);
  EXPECT_EQ("wide2.bmp", b.images[2].fileName);
  EXPECT_EQ(12, b.images[3].line);
  EXPECT_EQ("3 bitmap 40,90 wide2.bmp", b.objects[b.objects.size() - 2]);
  // The second picture of that page goes under the first (which took
  // 560×187, from row 90), centred, and keeps its 100×100: never scaled up.
  EXPECT_EQ(173, b.images[3].fitHeight);
  EXPECT_EQ("3 bitmap " + std::to_string(40 + (560 - 100) / 2) + ",287 a.bmp", b.objects.back());
}

TEST(OutlineImport, WhatPassesTheDesignersLimitsIsRefusedNamingTheLine) {
  struct Case {
    const char* name;
    std::string markdown;
    int line;
    std::string problem;
  };
  std::string pages, texts, waits;
  for (int i = 1; i <= 51; ++i) pages += "# Page " + std::to_string(i) + "\n";
  // 18 texts a page, and a "(continued)" title on each page after the
  // first: the 101st text is the outline's 96th, on line 191.
  for (int i = 1; i <= 120; ++i) texts += "t\n\n";
  for (int i = 1; i <= 101; ++i) waits += "+\n";
  const Case cases[] = {
      {"pages", pages, 51, "the talk needs more than 50 pages, the most the designer holds"},
      {"texts", texts, 2 * 96 - 1,
       "the talk needs more than 100 texts, the most the designer holds"},
      {"waits", waits, 101, "the talk needs more than 100 waits, the most the designer holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built b = Build(c.markdown);
    EXPECT_EQ(c.problem, b.problem);
    EXPECT_EQ(c.line, b.line);
  }
}

}  // namespace
