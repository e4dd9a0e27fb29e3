/*
 * Checks how the theme file is read: one text followed by three colour numbers, from
 * SYSTEM/THEME.INI in the test's workspace. Good files are compared item by item; bad ones through
 * the message of the exception that ends the run, which RunEndReport catches. The fixture writes a
 * valid theme before each test, so a case has to replace or delete that file to see its own input.
 */
#include <sys/stat.h>

#include <filesystem>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/paint.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

class ThemeTest : public ToolkitTest {};

// Commas and line ends separate items alike, even mixed in one file, and blanks around a number
// are dropped. A comma inside quotes belongs to the text, and whatever follows the fourth item is
// ignored.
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

// This test writes no theme of its own, so it holds the colours to the range 0 to 15 instead of to
// exact values.
TEST_F(ThemeTest, TheSharedDefaultThemeReads) {
  testing_support::Workspace shipped;
  const ThemeSettings theme = ReadTheme();
  for (int colour : {theme.TitleColor, theme.ShadowColor, theme.WindowColor}) {
    EXPECT_GE(colour, 0);
    EXPECT_LE(colour, 15);
  }
}

// Items are counted from 1 with the text as the first, so "grey" in "Blue,9,grey,7" is item 3. A
// number just outside 0 to 15 is an illegal call, while 99999 is already an overflow.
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
           // What reaches the terminal is one readable line.
           Case{"Blue,9,\x1b]0;x\x07\x1b[2J,7",
                "Type mismatch: SYSTEM\\THEME.INI, item 3 \"\\x1B]0;x\\x07\\x1B[2J\""},
           Case{"Blue,9,8,77777777777777777777777777777777777777777777777777",
                "Overflow: SYSTEM\\THEME.INI, item 4 "
                "\"7777777777777777777777777777777777777777...\""},
       }) {
    SCOPED_TRACE(c.file);
    ws_.Write("SYSTEM/THEME.INI", c.file);
    EXPECT_EQ(RunEndReport([] { ReadTheme(); }), c.report);
  }
  const std::filesystem::path theme = ws_.Dir() / "SYSTEM" / "THEME.INI";
  // Each step below puts another kind of thing at the same path, so the previous one has to go
  // first: mkfifo, for one, fails on an existing name.
  std::filesystem::remove(theme);
  EXPECT_EQ(RunEndReport([] { ReadTheme(); }), "File not found: SYSTEM\\THEME.INI");
  ASSERT_EQ(mkfifo(theme.c_str(), 0644), 0);  // read, it would wait for a writer
  EXPECT_EQ(RunEndReport([] { ReadTheme(); }),
            "SYSTEM\\THEME.INI: it is a FIFO, not a regular file");
  std::filesystem::remove(theme);
  std::filesystem::create_directory(theme);
  EXPECT_EQ(RunEndReport([] { ReadTheme(); }), "SYSTEM\\THEME.INI: it is a folder");
  std::filesystem::remove(theme);
  ws_.Write("SYSTEM/THEME.INI", "");
  // resize_file needs an existing file, hence the empty write before it; 1 << 20 gives the 1048576
  // bytes named in the report.
  std::filesystem::resize_file(theme, 1 << 20);
  EXPECT_EQ(RunEndReport([] { ReadTheme(); }),
            "SYSTEM\\THEME.INI: it is too large (1048576 bytes; the limit is 64 KiB)");
}

}  // namespace
}  // namespace toolkit_test
