// The sample presentation a new workspace starts with: the designer opens it,
// it holds every kind of object, its pictures are shipped beside it, and it
// is in the form the designer writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/files.h"
#include "presentation/script.h"

namespace {

const std::filesystem::path kSamples = std::filesystem::path(NORVANE_SHARE_DIR) / "samples";

TEST(SamplePresentation, HoldsEveryKindAndReadsBackToItself) {
  const auto bytes = platform::ReadWholeFile((kSamples / "sample.prs").string());
  ASSERT_TRUE(bytes.has_value());
  auto p = std::make_unique<designer::Presentation>();
  designer::SetStartUpState(*p);
  designer::ScriptResult read = designer::ReadPresentationText(*p, *bytes);
  ASSERT_TRUE(read.ok) << read.Message();

  for (int kind = designer::KindFont; kind <= designer::KindWait; ++kind) {
    EXPECT_GT(p->NextSlot[kind], 1) << "no object of kind " << kind;
  }
  for (int slot = 1; slot < p->NextSlot[designer::KindBitmap]; ++slot) {
    EXPECT_TRUE(std::filesystem::exists(kSamples / p->PresBitmapFiles[slot])) << slot;
  }
  for (int slot = 1; slot < p->NextSlot[designer::KindIcon]; ++slot) {
    EXPECT_TRUE(std::filesystem::exists(kSamples / p->PresIconFiles[slot])) << slot;
  }

  std::string written;
  ASSERT_TRUE(designer::WritePresentation(*p, written).ok);
  EXPECT_EQ(written, *bytes);
}

}  // namespace
