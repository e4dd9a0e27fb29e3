// The show's stops and keys through the input script of a headless run.
#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/run.h"
#include "show/show.h"
#include "tests/show/show_fixture.h"
#include "tests/support/png_file.h"

namespace show_test {
namespace {

// Page 1: blue, a wait, a red box; page 2: green and a wait; page 3: cyan, a
// wait, a yellow box. Its stops, named by what they show: "1", "1+", "2",
// "3", "3+".
class ShowKeysTest : public ShowTest {
 protected:
  void SetUp() override {
    ShowTest::SetUp();
    AddBackdrop(1, 1);
    AddWait(1);
    AddShape(presentation::KindFilledBox, 1, 0, 0, 10, 10, 4);
    AddBackdrop(2, 2);
    AddWait(2);
    AddBackdrop(3, 3);
    AddWait(3);
    AddShape(presentation::KindFilledBox, 3, 0, 0, 10, 10, 14);
  }

  // Plays from `fromPage` with the steps, each followed by a shot; the
  // screens shot, and "ended" when the show ended before the script did.
  std::string Play(const std::vector<std::string>& steps, int fromPage = 1) {
    std::string script;
    for (size_t i = 0; i < steps.size(); ++i) {
      script += steps[i] + "\nshot " + Shot(i) + "\n";
    }
    for (size_t i = 0; i < steps.size(); ++i) std::filesystem::remove(Shot(i));
    machine::ResetMachineHeadless(script);
    std::string seen;
    try {
      if (!show::PlayShow(Pres(), show::ShowSources{}, fromPage)) return "nothing shown";
      seen = "ended";
    } catch (const machine::RunEnded&) {
    }
    std::string screens;
    for (size_t i = 0; i < steps.size(); ++i) {
      testing_support::RgbImage image;
      std::string error;
      if (!testing_support::ReadPng(Shot(i), image, error)) break;
      screens += (screens.empty() ? "" : " ") + Name(image);
    }
    return screens + (screens.empty() || seen.empty() ? "" : " ") + seen;
  }

  static std::string Shot(size_t i) { return "s" + std::to_string(i) + ".png"; }

  static std::string Name(const testing_support::RgbImage& image) {
    const std::string page = image.At(320, 240);
    const std::string box = image.At(5, 5);
    const std::string name = page == "0,0,170"     ? "1"
                             : page == "0,170,0"   ? "2"
                             : page == "0,170,170" ? "3"
                                                   : "?" + page;
    return name + (box == page ? "" : "+");
  }
};

TEST_F(ShowKeysTest, GoOnBackHomeAndEndMoveBetweenTheStops) {
  EXPECT_EQ(Play({"click 100 100", "key space", "key enter", "key right", "key left", "key up",
                  "key pageup", "key down", "key pagedown", "key backspace", "key end", "key home",
                  "key a", "key tab", "key f1", "key end", "key space"}),
            "1+ 2 3 3+ 2 1+ 1+ 2 3 2 3+ 1 1 1 1 3+ ended");
}

TEST_F(ShowKeysTest, EscapeEndsAtOnceAndAPressAloneDoesNotGoOn) {
  EXPECT_EQ(Play({"press", "idle 10", "key escape"}), "1 1 ended");
}

TEST_F(ShowKeysTest, TheShowStartsAtTheFirstShownPageFromTheOneAskedFor) {
  EXPECT_EQ(Play({"key space", "key home"}, 2), "3 1");
  Pres().PageExists[5] = 5;
  EXPECT_EQ(Play({"idle 1", "key escape"}, 4), "?0,0,0 ended") << "page 5, black and empty";
  EXPECT_EQ(Play({"key escape"}, 6), "nothing shown");
}

TEST_F(ShowKeysTest, AHeldCloseOfTheHostWindowEndsTheShowAndStaysForTheProgram) {
  machine::ResetMachineHeadless("idle 100");
  machine::HoldHostWindowClose();
  machine::CloseHostWindow();
  EXPECT_TRUE(show::PlayShow(Pres(), show::ShowSources{}, 1));
  EXPECT_TRUE(machine::HostWindowCloseRequested());
}

}  // namespace
}  // namespace show_test
