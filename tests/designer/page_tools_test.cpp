// The page editor's tools through the input script: what each tool writes,
// with and without the grid; which object a press hits; and the changes made
// to a selection, each one step of the undo history.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "designer/designer_state.h"
#include "designer/page_editor.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "machine/machine.h"
#include "presentation/script.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using presentation::Kind;

presentation::Presentation& Pres() {
  return designer::Designer().pres;
}

// The page's part of the script Save writes, lines joined by '|'.
std::string Saved() {
  std::string bytes;
  presentation::WritePresentation(Pres(), bytes);
  std::string lines;
  for (char c : bytes) {
    if (c == '\r') continue;
    lines += c == '\n' ? '|' : c;
  }
  const std::string from = "page|1|";
  const size_t at = lines.find(from);
  return at == std::string::npos ? lines : lines.substr(at + from.size());
}

TEST(PageTools, EachToolWritesItsObjectWithAndWithoutTheGrid) {
  struct Case {
    const char* script;
    const char* saved;
  };
  const Case cases[] = {
      {"key l\ndrag 13 21 101 203", "line|13,21,101,203,15|pagesplit|"},
      {"key b\ndrag 101 203 13 21", "box|13,21,101,203,15|pagesplit|"},
      {"key f\ndrag 101 21 13 203", "fillbox|13,21,101,203,15|pagesplit|"},
      {"key c\ndrag 100 100 103 104", "circle|100,100,5,15|pagesplit|"},
      {"key c\ndrag 100 100 101 101", "circle|100,100,1,15|pagesplit|"},
      {"key t\nclick 50 60\ntype Hi there\nkey backspace\nkey enter",
       "text|50,60,\"Hi ther\",15,10|pagesplit|"},
      // The current colour: 15 at first, [ and ] step round it.
      {"key ]\nkey ]\nkey l\ndrag 1 2 3 4", "line|1,2,3,4,1|pagesplit|"},
      {"key [\nkey b\ndrag 1 2 3 4", "box|1,2,3,4,14|pagesplit|"},
      // A press and release at one point, and an Escaped text, draw nothing.
      {"key b\nclick 40 40", "pagesplit|"},
      {"key t\nclick 50 60\ntype Gone\nkey escape", "pagesplit|"},
      // The grid holds every point to the nearest multiple of 8, a half up.
      {"key g\nkey l\ndrag 12 21 101 203", "line|16,24,104,200,15|pagesplit|"},
      {"key g\nkey b\ndrag 101 203 11 19", "box|8,16,104,200,15|pagesplit|"},
      {"key g\nkey c\ndrag 100 100 130 141", "circle|104,104,47,15|pagesplit|"},
      {"key g\nkey t\nclick 50 60\ntype G\nkey enter", "text|48,64,\"G\",15,10|pagesplit|"},
      {"key g\nkey l\ndrag 100 100 102 102", "pagesplit|"},
  };
  for (const Case& c : cases) {
    DesignerRun run(std::string("key f6\n") + c.script + "\nkey escape\nkey f6");
    EXPECT_EQ(Saved(), c.saved) << c.script;
  }
}

TEST(PageTools, TheNewObjectIsSelectedAndTheToolStays) {
  DesignerRun run("key f6\nkey b\ndrag 10 10 50 50\ndrag 60 60 90 90");
  EXPECT_EQ(Saved(), "box|10,10,50,50,15|box|60,60,90,90,15|pagesplit|");
  EXPECT_EQ(designer::Designer().editor.selection, (designer::ObjectId{presentation::KindBox, 2}));
  EXPECT_EQ(designer::Designer().editor.tool, designer::Tool::Box);
}

TEST(PageTools, TheFontPortIsTheLastTextsElseTheLowestDeclaredElseTen) {
  // A font declares port 30 and another port 20; a text in port 40 changed
  // in place makes 40 the port of the next.
  DesignerRun run(
      "key f6\nkey t\nclick 5 5\ntype A\nkey enter\nclick 101 101\ntype B\nkey enter\n"
      "click 300 300\ntype C\nkey enter",
      [] {
        presentation::Presentation& p = Pres();
        for (int port : {30, 20})
          p.PresFontTable[MakeObject(presentation::KindFont)].port = static_cast<int16_t>(port);
        const int slot = MakeObject(presentation::KindText);
        p.PresTextTable[slot].x = 100, p.PresTextTable[slot].y = 100;
        p.PresTextTable[slot].font = 40, p.PresTextTable[slot].colour = 3;
        p.PresTextStrings[slot] = "Old";
      });
  const presentation::Presentation& p = Pres();
  EXPECT_EQ(p.PresTextStrings[2], "A");
  EXPECT_EQ(p.PresTextTable[2].font, 20);
  EXPECT_EQ(p.PresTextStrings[1], "OldB");
  EXPECT_EQ(p.PresTextTable[1].colour, 3);
  EXPECT_EQ(p.PresTextStrings[3], "C");
  EXPECT_EQ(p.PresTextTable[3].font, 40);
}

// One object of each kind on page 1, in this order (the later ones on top).
void MakeEveryKind() {
  presentation::Presentation& p = Pres();
  auto shape = [&](Kind kind, int x1, int y1, int x2, int y2) {
    presentation::ShapeRecord& r = presentation::ShapeTable(p, kind)[MakeObject(kind)];
    r.x1 = static_cast<int16_t>(x1), r.y1 = static_cast<int16_t>(y1);
    r.x2 = static_cast<int16_t>(x2), r.y2 = static_cast<int16_t>(y2), r.colour = 15;
  };
  p.PresBackdropTable[MakeObject(presentation::KindBackdrop)].colour = 1;
  shape(presentation::KindFilledBox, 100, 100, 200, 200);
  shape(presentation::KindBox, 300, 100, 400, 200);
  shape(presentation::KindLine, 10, 300, 110, 300);
  const int circle = MakeObject(presentation::KindCircle);
  p.PresCircleTable[circle].x = 500, p.PresCircleTable[circle].y = 300;
  p.PresCircleTable[circle].radius = 40, p.PresCircleTable[circle].colour = 15;
  const int text = MakeObject(presentation::KindText);
  p.PresTextTable[text].x = 150, p.PresTextTable[text].y = 150, p.PresTextTable[text].font = 10;
  p.PresTextStrings[text] = "On top";
  const int icon = MakeObject(presentation::KindIcon);
  p.PresIconTable[icon].x = 20, p.PresIconTable[icon].y = 20;
  p.PresIconFiles[icon] = "dot.ico";
  std::filesystem::copy_file(std::string(NORVANE_SHARE_DIR) + "/samples/sample.ico", "dot.ico");
  designer::StartHistory();
}

TEST(PageTools, APressSelectsTheTopmostObjectWhoseHitAreaHoldsIt) {
  struct Case {
    int x, y;
    Kind kind;  // 0: nothing
  };
  const Case cases[] = {
      {98, 150, presentation::KindFilledBox},  // 2 pixels outside a filled box
      {97, 150, Kind{}},
      {120, 120, presentation::KindFilledBox},  // anywhere inside
      {152, 152, presentation::KindText},       // a text lies over the filled box
      {302, 150, presentation::KindBox},        // near the outline
      {350, 150, Kind{}},                       // not inside a box
      {60, 302, presentation::KindLine},
      {60, 303, Kind{}},
      {538, 300, presentation::KindCircle},  // on the ring
      {500, 300, Kind{}},                    // not in the middle
      {21, 21, presentation::KindIcon},      // the icon's picture
      {53, 53, Kind{}},
      {5, 470, Kind{}},  // the backdrop is never hit
  };
  for (const Case& c : cases) {
    DesignerRun run("key f6\nclick " + std::to_string(c.x) + " " + std::to_string(c.y),
                    MakeEveryKind);
    EXPECT_EQ(designer::Designer().editor.selection.kind, c.kind) << c.x << ", " << c.y;
  }
}

TEST(PageTools, EveryChangeOfTheSelectionIsOneStepUndoneAndRedone) {
  // The box at (300, 100)-(400, 200) selected by a press on its outline.
  const std::string select = "key f6\nclick 300 150\n";
  auto page = [](const std::string& box, const std::string& added) {
    return "screen|1|fillbox|100,100,200,200,15|" + box +
           "line|10,300,110,300,15|circle|500,300,40,15|text|150,150,\"On top\",0,10|"
           "icon|20,20,\"dot.ico\",0|" +
           added + "pagesplit|";
  };
  const std::string kBox = "box|300,100,400,200,15|";
  struct Case {
    const char* script;
    std::string box, added;
    int steps;
  };
  const Case cases[] = {
      {"drag 300 150 310 170", "box|310,120,410,220,15|", "", 1},
      {"key g\ndrag 300 150 310 170", "box|312,120,412,220,15|", "", 1},
      // Each coordinate is held within the page (the pointer stops at 639).
      {"drag 300 150 700 150", "box|639,100,640,200,15|", "", 1},
      {"key right", "box|301,100,401,200,15|", "", 1},
      {"key up\nkey up", "box|300,98,400,198,15|", "", 2},
      {"key shift+left", "box|292,100,392,200,15|", "", 1},
      {"key shift+down", "box|300,108,400,208,15|", "", 1},
      {"key ]", "box|300,100,400,200,0|", "", 1},
      {"click 388 462", "box|300,100,400,200,4|", "", 1},  // the swatch of colour 4
      {"key ctrl+d", kBox, "box|308,108,408,208,15|", 1},
      {"key ctrl+c\nkey ctrl+v\nkey ctrl+v", kBox, "box|308,108,408,208,15|box|316,116,416,216,15|",
       2},
      {"key delete", "", "", 1},
      // Change in the property window: X one up.
      {"key enter\nclick 145 60\nclick 108 194", "box|301,100,400,200,15|", "", 1},
  };
  for (const Case& c : cases) {
    std::string undo, redo;
    for (int i = 0; i < c.steps; ++i) undo += "\nkey ctrl+z", redo += "\nkey ctrl+y";
    {
      DesignerRun run(select + c.script, MakeEveryKind);
      EXPECT_EQ(Saved(), page(c.box, c.added)) << c.script;
      EXPECT_TRUE(designer::HasUnsavedChanges()) << c.script;
      EXPECT_EQ(designer::UndoableSteps(), c.steps) << c.script;
      // The recovery copy holds the change.
      const std::string& changed = c.added.empty() ? c.box : c.added;
      const std::string values = changed.empty() ? "" : changed.substr(4, changed.find('|', 4) - 4);
      EXPECT_NE(run.Space().Read(designer::kRecoveryFile).find(values), std::string::npos)
          << c.script;
    }
    {
      DesignerRun run(select + c.script + undo, MakeEveryKind);
      EXPECT_EQ(Saved(), page(kBox, "")) << c.script;
    }
    {
      DesignerRun run(select + c.script + undo + redo, MakeEveryKind);
      EXPECT_EQ(Saved(), page(c.box, c.added)) << c.script;
    }
  }
}

TEST(PageTools, EnterOrAClickOnTheSelectionChangesItInItsPropertyWindow) {
  // The box's window over the page: X one up, then "Change"; Escape and the
  // close box leave it as it was.
  const std::string up = Click(NumberUp(50, 25, 640)) + "\n";
  struct Case {
    std::string script;
    const char* box;
  };
  const Case cases[] = {
      {"key enter\n" + up + Click(kAddObject), "box|301,100,400,200,15|"},
      {"click 300 150\n" + up + up + Click(kAddObject), "box|302,100,400,200,15|"},
      {"key enter\n" + up + "key escape", "box|300,100,400,200,15|"},
      {"key enter\n" + up + Click({69, 44}), "box|300,100,400,200,15|"},
  };
  for (const Case& c : cases) {
    DesignerRun run("key f6\nclick 300 150\n" + c.script + "\nkey tab\nshot page.png",
                    MakeEveryKind);
    EXPECT_NE(Saved().find(c.box), std::string::npos) << c.script << ": " << Saved();
    // Afterwards the page alone is on the screen, the window gone.
    EXPECT_EQ(designer::Designer().editor.selection.kind, presentation::KindBox) << c.script;
    EXPECT_EQ(toolkit::ActiveWindow(), designer::kToolsWindow - 1) << c.script;
  }
}

TEST(PageTools, PictureAsksTheSelectorForABitmapOrAnIconAndPlacesItAtTheClick) {
  ProgramsOnPath programs;
  DesignerRun run(
      "key f6\nkey p\nselect sample.bmp\nclick 30 40\nselect sample.ico\nclick 200 100\n"
      "select Shot.PNG\nclick 300 200",
      [] {
        for (const char* name : {"sample.bmp", "sample.ico"})
          std::filesystem::copy_file(std::string(NORVANE_SHARE_DIR) + "/samples/" + name, name);
        // A PNG: the screen as it is, saved as a screenshot.
        ASSERT_TRUE(machine::WriteScreenshot("Shot.PNG"));
      });
  // The PNG was brought in as a bitmap under an 8.3 name of its own.
  EXPECT_EQ(Saved(),
            "bitmap|30,40,\"sample.bmp\"|icon|200,100,\"sample.ico\",0|bitmap|300,200,\"shot.bmp\"|"
            "pagesplit|");
  EXPECT_EQ("BM", run.Space().Read("shot.bmp").substr(0, 2));
  EXPECT_NE(run.Space().Read("FSELECT.INI").find("\"*.bmp;*.ico;*.png;*.jpg;*.jpeg;*.gif\""),
            std::string::npos);
}

}  // namespace
}  // namespace designer_test
