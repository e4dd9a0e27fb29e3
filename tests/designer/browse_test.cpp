// "Browse" in the Font, Bitmap and Icon windows, run from the input script
// through the real launcher and file selector: what the selector is asked
// for, and what the file field holds after each kind of answer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "designer/designer_state.h"
#include "files/files.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;

// "Browse", right of the file field: Font window (55, 30)-(320, 215),
// Bitmap and Icon windows (55, 30)-(620, 215).
constexpr Point kFontBrowse{265, 91};
constexpr Point kPictureBrowse{564, 149};

// A PNG with two standard colours: the screen, saved as a screenshot.
std::string ScreenPng() {
  std::memset(machine::Display().pixel, 1, sizeof machine::Display().pixel);
  for (int x = 0; x < 320; ++x) machine::Display().pixel[10][x] = 14;
  EXPECT_TRUE(machine::WriteScreenshot("screen.png"));
  const std::string png = files::ReadWholeFile("screen.png").value_or("");
  std::filesystem::remove("screen.png");
  return png;
}

TEST(Browse, FillsTheFileFieldWithWhatWasChosenBringingPicturesIn) {
  struct Case {
    const char* name;
    int kind;
    Point browse;
    std::string answer;
    std::string request;  // FSELECT.INI
    std::string field;    // the file field afterwards
    std::string written;  // a picture brought in, "" for none
  };
  const Case cases[] = {
      {"a font", 1, kFontBrowse, "fonts\\serif.fon",
       "\"Browse\",\"C:\",\"\\fonts\",\"*.fon\",135,115\r\n", "fonts\\serif.fon", ""},
      {"a bitmap", 7, kPictureBrowse, "pic.bmp",
       "\"Browse\",\"C:\",\"\\\",\"*.bmp;*.png;*.jpg;*.jpeg;*.gif\",135,115\r\n", "pic.bmp", ""},
      {"a PNG for a bitmap, under a free name", 7, kPictureBrowse, "Photo.png",
       "\"Browse\",\"C:\",\"\\\",\"*.bmp;*.png;*.jpg;*.jpeg;*.gif\",135,115\r\n", "photo2.bmp",
       "photo2.bmp"},
      {"a PNG for an icon", 8, kPictureBrowse, "Photo.png",
       "\"Browse\",\"C:\",\"\\\",\"*.ico;*.png;*.jpg;*.jpeg;*.gif\",135,115\r\n", "photo.ico",
       "photo.ico"},
      {"nothing chosen", 7, kPictureBrowse, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramsOnPath programs;
    std::string field;
    DesignerRun run(OpenKind(c.kind) +
                        (c.answer.empty() ? "select\n" : "select " + c.answer + "\n") +
                        Click(c.browse),
                    [] {
                      const std::string png = ScreenPng();
                      FILE* f = std::fopen("Photo.png", "wb");
                      std::fwrite(png.data(), 1, png.size(), f);
                      std::fclose(f);
                      // Taken already: the bitmap brought in gets the next name.
                      f = std::fopen("photo.bmp", "wb");
                      std::fclose(f);
                    });
    EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;
    if (!c.request.empty()) {
      EXPECT_EQ(c.request, run.Space().Read("FSELECT.INI"));
    }
    EXPECT_EQ(c.field, toolkit::TextFieldValue(1));
    if (!c.written.empty()) {
      const std::string picture = run.Space().Read(c.written);
      ASSERT_GT(picture.size(), 54u);
      // A BMP of the 640×480 screen fitted to 640×480, or a 32×24 icon.
      if (c.kind == 7) {
        EXPECT_EQ("BM", picture.substr(0, 2));
        EXPECT_EQ(640 - 512, static_cast<uint8_t>(picture[18]));
      } else {
        EXPECT_EQ(32, picture[6]);
        EXPECT_EQ(24, picture[7]);
      }
    }
  }
}

TEST(Browse, APictureThatCannotBeBroughtInIsShownAndFillsNothing) {
  ProgramsOnPath programs;
  DesignerRun run(
      OpenKind(7) + "select broken.png\n" + Click(kPictureBrowse),
      [] {
        FILE* f = std::fopen("broken.png", "wb");
        std::fputs("\x89PNG\r\n\x1a\n", f);
        std::fclose(f);
      },
      true);
  EXPECT_EQ("", toolkit::TextFieldValue(1));
  EXPECT_NE(std::string::npos, run.Stderr().find("broken.png: the picture is damaged"))
      << run.Stderr();
  EXPECT_FALSE(std::filesystem::exists(run.Space().Dir() / "broken.bmp"));
}

}  // namespace
}  // namespace designer_test
