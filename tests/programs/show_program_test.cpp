// norvane-show run from build/bin as a person would run it: playing headless,
// exporting pages as PNG files and as PDF, and what it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RgbImage;

// The tests run the built norvane-show through the shell and judge it by its exit status, its
// messages and the pictures it leaves. Show does the run and Png loads a picture, both by paths
// relative to the current folder, which must be the workspace. Most pictures come from the one
// script kSteps, whose backdrops are plain colours, so a single pixel tells which page and which
// stop was drawn. PDF pages are instead turned back into pixels and compared with the PNG export
// of the same page.
struct ShowRun {
  int status;
  std::string err;
};

// Standard output goes to show.out, which is not read back. Both files are overwritten by the next
// run, so the result carries its own text of the messages.
ShowRun Show(const testing_support::Workspace& ws, const std::string& arguments) {
  const std::string command =
      testing_support::ProgramPath("norvane-show") + " " + arguments + " >show.out 2>show.err";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ws.Read("show.err")};
}

// A file that cannot be read fails the test but does not end it; the caller still gets an image,
// and its own checks run on that.
RgbImage Png(const std::string& file) {
  RgbImage image;
  std::string error;
  EXPECT_TRUE(testing_support::ReadPng(file, image, error)) << file << ": " << error;
  return image;
}

// Page 1 stops twice (blue, then green); page 3 (page 2 is not declared) is
// red with a text in an undeclared port and a missing picture.
constexpr const char* kSteps =
    "page\n1\nscreen\n1\nwait\nscreen\n2\npage\n3\nscreen\n4\ntext\n10,10,\"Hi\",15,6\n"
    "bitmap\n50,50,\"gone.bmp\"\nbitmap\n90,50,\"gone.bmp\"\n";

TEST(ShowProgram, ExportsEveryPageAndWithStepsEveryStopAsPng) {
  testing_support::Workspace ws;
  ws.Write("talks/steps.prs", kSteps);
  // The folder out does not exist yet, so the export has to create both levels of out/deck.
  ShowRun run = Show(ws, "talks/steps.prs --export out/deck --steps");
  EXPECT_EQ(run.status, 0) << run.err;
  // The script names gone.bmp twice, yet the whole of standard error holds one line for it: a
  // missing picture is reported once, and it does not change the status.
  EXPECT_EQ(run.err,
            "show: font port 6 is not declared by any fopen; its texts use the desktop's font\n"
            "show: picture gone.bmp is missing or cannot be drawn; nothing is drawn for it\n");
  std::string files;
  // The iterator gives names in no fixed order, so they are joined and each is searched for.
  for (const auto& entry : fs::directory_iterator("out/deck")) {
    files += entry.path().filename().string() + " ";
  }
  std::string sorted;
  for (const char* name :
       {"page-01-1.png", "page-01-2.png", "page-01.png", "page-03-1.png", "page-03.png"}) {
    EXPECT_NE(files.find(name), std::string::npos) << name << " in " << files;
  }
  // The length rules out extra files: five names of 14 characters with their space make 70, and
  // the two names without a step number are 2 shorter each, which leaves 66.
  EXPECT_EQ(files.size(), std::string("page-01-1.png ").size() * 5 - 2 * 2) << files;
  // Colours 1, 2 and 4 are drawn as 0,0,170, 0,170,0 and 170,0,0. The point 300,300 lies away from
  // the text and the pictures. The file without a step number equals the page's last stop, so
  // page-01.png is green, not blue.
  EXPECT_EQ(Png("out/deck/page-01-1.png").At(300, 300), "0,0,170");
  EXPECT_EQ(Png("out/deck/page-01-2.png").At(300, 300), "0,170,0");
  EXPECT_EQ(Png("out/deck/page-01.png").At(300, 300), "0,170,0");
  EXPECT_EQ(Png("out/deck/page-03.png").At(300, 300), "170,0,0");

  // From page 2 on: page 3 alone; without --steps, the pages alone.
  run = Show(ws, "--from 2 talks/steps.prs --export=only3");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists("only3/page-03.png"));
  EXPECT_FALSE(fs::exists("only3/page-01.png"));
  EXPECT_FALSE(fs::exists("only3/page-03-1.png"));
}

// Outside a workspace the desktop's font comes from the support files.
TEST(ShowProgram, FindsTheDesktopFontAmongTheSupportFiles) {
  testing_support::Workspace bare(false);
  bare.Write("steps.prs", kSteps);
  const ShowRun run = Show(bare, "steps.prs --export out");
  ASSERT_EQ(run.status, 0) << run.err;
  const RgbImage page = Png("out/page-03.png");
  int white = 0;
  // The text starts at 10,10 in colour 15 on a red backdrop, and the pictures begin at 50,50.
  // White pixels in this box of 20 by 13 can therefore only come from the letters, which need the
  // font to have been found.
  for (int y = 10; y < 23; ++y) {
    for (int x = 10; x < 30; ++x) white += page.At(x, y) == "255,255,255" ? 1 : 0;
  }
  EXPECT_GT(white, 10) << "the text \"Hi\" in white";
}

TEST(ShowProgram, ExportsOnePdfPageAPageThatReadsBackPixelForPixel) {
  if (testing_support::RunCommand("command -v pdftoppm >/dev/null") != 0)
    GTEST_SKIP() << "needs poppler's pdftoppm";
  testing_support::Workspace ws;
  for (const char* file : {"sample.prs", "sample.bmp", "sample.ico"}) {
    fs::copy_file(fs::path(NORVANE_SHARE_DIR) / "samples" / file, ws.Dir() / file);
  }
  ws.Write("steps.prs", kSteps);
  struct Deck {
    std::string name;
    std::vector<std::string> pages;  // the numbers of its pages, as the PNG files name them
  };
  for (const Deck& deck : {Deck{"sample", {"01", "02"}}, Deck{"steps", {"01", "03"}}}) {
    SCOPED_TRACE(deck.name);
    const std::string& name = deck.name;
    // The capital extension must select the PDF export just as .pdf does; otherwise a folder of
    // PNG files would be made.
    ShowRun run = Show(ws, name + ".prs --export " + name + ".PDF");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Show(ws, name + ".prs --export " + name + "-png").status, 0);
    // A PDF unit is 1/72 inch, so at 72 dots per inch one unit becomes one pixel, and a page of
    // 640 by 480 comes back at exactly that size.
    ASSERT_EQ(testing_support::RunCommand("pdftoppm -r 72 -png " + name + ".PDF " + name + "-pdf"),
              0);
    for (size_t i = 0; i < deck.pages.size(); ++i) {
      // PDF pages are numbered by position and PNG files by the script's page number. For steps, i
      // = 1 compares steps-pdf-2.png with page-03.png.
      const RgbImage a = Png(name + "-pdf-" + std::to_string(i + 1) + ".png");
      const RgbImage b = Png(name + "-png/page-" + deck.pages[i] + ".png");
      EXPECT_EQ(a.width, 640);
      EXPECT_EQ(a.height, 480);
      // Compared inside EXPECT_TRUE because EXPECT_EQ would print the contents of both images on a
      // failure, 921600 bytes each.
      EXPECT_TRUE(a.rgb == b.rgb) << "page " << deck.pages[i] << " differs from its PNG";
    }
    // One page more than expected would be an extra page in the PDF, such as a blank one for the
    // undeclared page 2.
    EXPECT_FALSE(fs::exists(name + "-pdf-" + std::to_string(deck.pages.size() + 1) + ".png"));
  }
}

// A file manager's thumbnailer runs it anywhere, with the file and the
// picture named by their paths: page 1, 3/4 as high as it is wide.
TEST(ShowProgram, WritesPageOneAsAThumbnailOfTheSizeAsked) {
  testing_support::Workspace anywhere(false);
  anywhere.Write("talks/steps.prs", kSteps);
  const std::string dir = anywhere.Dir().string();
  const ShowRun run =
      Show(anywhere, "--thumbnail 256 " + dir + "/talks/steps.prs " + dir + "/icon.png");
  ASSERT_EQ(run.status, 0) << run.err;
  const RgbImage icon = Png("icon.png");
  EXPECT_EQ(icon.width, 256);
  // 256 * 3 / 4 = 192, so the last pixel checked below is at 255,191.
  EXPECT_EQ(icon.height, 192);
  EXPECT_EQ(icon.At(0, 0), "0,170,0") << "page 1 after its last stop";
  EXPECT_EQ(icon.At(255, 191), "0,170,0");
}

TEST(ShowProgram, PlaysHeadlessFromTheInputScript) {
  testing_support::Workspace ws;
  ws.Write("steps.prs", kSteps);
  // The show begins at the blue stop of page 1. The first space leads to green and the second to
  // page 3, which is red.
  ws.Write("keys.txt", "key space\nkey space\n");
  ShowRun run = Show(ws, "--headless --events keys.txt --screenshot end.png steps.prs");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Png("end.png").At(300, 300), "170,0,0") << "page 3, the last stop";
  ws.Write("escape.txt", "key escape\nkey space\n");
  // Escape ends the show at its first stop, so the space after it has no effect and the picture is
  // still blue.
  EXPECT_EQ(Show(ws, "--headless --events escape.txt --screenshot esc.png steps.prs").status, 0);
  EXPECT_EQ(Png("esc.png").At(300, 300), "0,0,170");
}

TEST(ShowProgram, RefusesWhatItCannotShow) {
  testing_support::Workspace ws;
  ws.Write("steps.prs", kSteps);
  ws.Write("bad.prs", "page\r\n1\r\nline\r\n1,2,3,x,5\r\n");
  struct Case {
    std::string arguments;
    int status;
    std::string err;  // a line of standard error, or its start
  };
  // Status 2 covers wrong arguments, including a --from beyond the last page, which shows only
  // once the script has been read. Status 1 is for files that cannot be read or written. In
  // steps.prs/x.pdf a regular file stands where a folder is needed, so the write fails for any
  // user, the superuser included.
  const Case cases[] = {
      {"", 2, "norvane-show: expected one presentation file (FILE.prs)"},
      {"steps.prs bad.prs", 2, "norvane-show: expected one presentation file"},
      {"steps.prs --from 0", 2, "norvane-show: --from needs a page number from 1 to 50, not \"0\""},
      {"steps.prs --from x", 2, "norvane-show: --from needs a page number"},
      {"steps.prs --from", 2, "norvane-show: --from needs a page number"},
      {"steps.prs --steps", 2, "norvane-show: --steps needs --export"},
      {"steps.prs --export", 2, "norvane-show: --export needs a folder or a .pdf file"},
      {"steps.prs --loop", 2, "norvane-show: unknown option --loop"},
      {"steps.prs --from 4 --export out", 2, "norvane-show: steps.prs has no page 4 or later"},
      {"steps.prs --from 4", 2, "norvane-show: steps.prs has no page 4 or later"},
      {"bad.prs --export out", 1, "norvane-show: bad.prs: line 4: \"x\" is not a whole number\n"},
      {"missing.prs --export out", 1, "norvane-show: missing.prs: "},
      {"steps.prs --export steps.prs/x.pdf", 1, "norvane-show: cannot write steps.prs/x.pdf"},
      {"steps.prs --sheet", 2, "norvane-show: --sheet needs --export"},
      {"steps.prs --handout 2", 2, "norvane-show: --handout needs --export"},
      {"steps.prs --export out.pdf --handout 5", 2,
       "norvane-show: --handout needs 1, 2, 3, 4, 6 or 9 pages a sheet, not \"5\""},
      {"steps.prs --export out.pdf --handout", 2, "norvane-show: --handout needs 1, 2, 3, 4, 6"},
      {"steps.prs --export out --handout 4", 2,
       "norvane-show: --handout needs --export to a .pdf file"},
      {"steps.prs --export out --sheet --steps", 2,
       "norvane-show: --steps, --sheet and --handout cannot be given together"},
      {"steps.prs --export out.pdf --sheet --handout 2", 2, "cannot be given together"},
      {"steps.prs --from 4 --export out --sheet", 2, "norvane-show: steps.prs has no page 4"},
      {"steps.prs --from 4 --export out.pdf --handout 2", 2, "steps.prs has no page 4 or later"},
      {"--thumbnail 128 steps.prs", 2, "--thumbnail expects a presentation file and a PNG file"},
      {"--thumbnail 8 steps.prs out.png", 2, "--thumbnail needs a size from 16 to 1024 pixels"},
      {"--thumbnail 128 steps.prs out.png --export out", 2, "cannot be used together"},
      {"--thumbnail 128 steps.prs steps.prs/out.png", 1, "norvane-show: steps.prs/out.png: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ShowRun run = Show(ws, c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The text may stand anywhere in standard error, which is why some cases give only the middle
    // of a message.
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  // Many cases name out or out.pdf as the target. Neither may exist now, so a refusal has to come
  // before any output is created, also for bad.prs, which fails only while being read.
  EXPECT_FALSE(fs::exists("out"));
  EXPECT_FALSE(fs::exists("out.pdf"));
}

}  // namespace
