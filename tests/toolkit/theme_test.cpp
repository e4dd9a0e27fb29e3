#include <filesystem>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/paint.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

class ThemeTest : public ToolkitTest {};

TEST_F(ThemeTest, LayoutsOfTheFourItems) {
  struct Case {
    const char* file;
    const char* text;
  };
  for (const Case c : {Case{"\"Blue\"\n9\n8\n7\n", "Blue"}, Case{"Blue,9,8,7", "Blue"},
                       Case{"\"Blue, dark\",9,8,7\r\n", "Blue, dark"},
                       Case{"Blue\r\n9,8\r\n7\r\nextra,lines,are,never,read\n", "Blue"},
                       Case{"Blue\n 9 , 8 ,7", "Blue"}}) {
    SCOPED_TRACE(c.file);
    ws_.Write("SYSTEM/THEME.INI", c.file);
    const ThemeSettings theme = ReadTheme();
    EXPECT_EQ(theme.ThemeText, c.text);
    EXPECT_EQ(theme.TitleColor, 9);
    EXPECT_EQ(theme.ShadowColor, 8);
    EXPECT_EQ(theme.WindowColor, 7);
  }
}

TEST_F(ThemeTest, TheSharedDefaultThemeReads) {
  testing_support::Workspace shipped;
  const ThemeSettings theme = ReadTheme();
  for (int colour : {theme.TitleColor, theme.ShadowColor, theme.WindowColor}) {
    EXPECT_GE(colour, 0);
    EXPECT_LE(colour, 15);
  }
}

TEST_F(ThemeTest, BadFilesEndTheRunWithAReport) {
  struct Case {
    const char* file;
    const char* report;
  };
  for (const Case c : {
           Case{"", "Input past end of file: SYSTEM\\THEME.INI"},
           Case{"Blue,9,8\n", "Input past end of file: SYSTEM\\THEME.INI"},
           Case{"Blue,9,grey,7", "Type mismatch: SYSTEM\\THEME.INI, item 3 \"grey\""},
           Case{"Blue,9,8,16", "Illegal function call: SYSTEM\\THEME.INI, item 4 \"16\""},
           Case{"Blue,-1,8,7", "Illegal function call: SYSTEM\\THEME.INI, item 2 \"-1\""},
           Case{"Blue,99999,8,7", "Overflow: SYSTEM\\THEME.INI, item 2 \"99999\""},
       }) {
    SCOPED_TRACE(c.file);
    ws_.Write("SYSTEM/THEME.INI", c.file);
    EXPECT_EQ(RunEndReport([] { ReadTheme(); }), c.report);
  }
  std::filesystem::remove(ws_.Dir() / "SYSTEM" / "THEME.INI");
  EXPECT_EQ(RunEndReport([] { ReadTheme(); }), "File not found: SYSTEM\\THEME.INI");
}

}  // namespace
}  // namespace toolkit_test
