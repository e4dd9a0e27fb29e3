// The sample presentation a new workspace starts with: the designer opens it,
// it holds every kind of object, its pictures are shipped beside it, and it
// is in the form the designer writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "files/files.h"
#include "presentation/script.h"

namespace {

const std::filesystem::path kSamples = std::filesystem::path(NORVANE_SHARE_DIR) / "samples";

TEST(SamplePresentation, HoldsEveryKindAndReadsBackToItself) {
  const auto bytes = files::ReadWholeFile((kSamples / "sample.prs").string());
  ASSERT_TRUE(bytes.has_value());
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  presentation::ScriptResult read = presentation::ReadPresentationText(*p, *bytes);
  ASSERT_TRUE(read.ok) << read.Message();

  for (int kind = presentation::KindFont; kind <= presentation::KindWait; ++kind) {
    EXPECT_GT(p->NextSlot[kind], 1) << "no object of kind " << kind;
  }
  for (int slot = 1; slot < p->NextSlot[presentation::KindBitmap]; ++slot) {
    EXPECT_TRUE(std::filesystem::exists(kSamples / p->PresBitmapFiles[slot])) << slot;
  }
  for (int slot = 1; slot < p->NextSlot[presentation::KindIcon]; ++slot) {
    EXPECT_TRUE(std::filesystem::exists(kSamples / p->PresIconFiles[slot])) << slot;
  }

  std::string written;
  ASSERT_TRUE(presentation::WritePresentation(*p, written).ok);
  EXPECT_EQ(written, *bytes);
}

}  // namespace
