// A full disk under the workspace never traps the work: the exchange with the
// file selector needs no free space there, so a Save to another file system
// still works, and the designer says once that the recovery copy cannot be
// kept. The workspace is a small tmpfs filled to the last block (mounting
// one needs the superuser).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/programs/designer_scripts.h"
#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

namespace fs = std::filesystem;
using designer_scripts::kAddWait;

// Mounted for the test's lifetime.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    fs::create_directory(at_);
    if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=1m") != 0) problem_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (problem_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
  }
  const std::string& Problem() const { return problem_; }

 private:
  fs::path at_;
  std::string problem_;
};

TEST(FullDisk, ASaveToAnotherFileSystemWorksAndTheLostProtectionIsSaidOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs the superuser";
  testing_support::Workspace ws;
  const SmallDisk disk(ws.Dir() / "disk");
  if (!disk.Problem().empty()) GTEST_SKIP() << "no tmpfs can be mounted: " << disk.Problem();
  const std::string designer = "PATH=\"" + std::string(NORVANE_BIN_DIR) + ":$PATH\" " +
                               testing_support::ProgramPath("norvane-designer") + " --headless";
  // A first run makes the workspace's own files; then the disk fills up.
  // The second run's two changes find no room for the recovery copy (the
  // message comes once, and OK closes it), then Ctrl+S saves elsewhere.
  ws.Write("second.txt", kAddWait + "click 320 259\n" + kAddWait + "select " +
                             (ws.Dir() / "away.prs").string() + "\nkey ctrl+s\n");
  ws.Write("full.sh", "cd disk && cp -r ../SYSTEM ../fonts . && : >first.txt\n" + designer +
                          " --events first.txt >first.out 2>&1 || exit 1\n"
                          "dd if=/dev/zero of=filler bs=4k >/dev/null 2>&1\n" +
                          designer +
                          " --events ../second.txt >../second.out 2>&1\n"
                          "echo $? >../second.status\n"
                          "df -k . | tail -n 1 >../df.txt\n");
  std::string output;
  testing_support::RunCommand("sh full.sh", &output);
  const std::string log = ws.Read("second.out");
  EXPECT_EQ(ws.Read("second.status"), "0\n") << output << log;
  EXPECT_NE(ws.Read("df.txt").find("100%"), std::string::npos) << ws.Read("df.txt");
  EXPECT_EQ(ws.Read("away.prs"), "usemouse\r\npage\r\n1\r\nwait\r\nwait\r\npagesplit\r\n") << log;
  EXPECT_EQ(ws.Read("disk/FSELECT.INI"), "\"Save\",\"C:\",\"\\\",\"*.prs\",135,115\r\n") << log;
  const std::string message = "Unsaved work is not protected: the disk is full";
  const size_t first = log.find(message);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(message, first + 1), std::string::npos) << "said more than once:\n" << log;
  EXPECT_FALSE(fs::exists(ws.Dir() / "disk" / "RECOVER.DAT"));
}

}  // namespace
