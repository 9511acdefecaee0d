/*
 * Writes small images under a temporary content root and reads them back through Texture2D and
 * Sprite, to check row order, lookup by resource name and the white fallback. TwoRows gives the
 * pixels top row first, while a loaded texture counts rows from the bottom, so the picture is
 * turned over on its way through. The fixture redirects the process-wide content root and restores
 * it after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/TempDir.h"

namespace eng {
namespace {

// A 4×2 picture as a file stores it: the top row first. Top row red, bottom row blue.
std::vector<uint8_t> TwoRows() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t r = y == 0 ? 255 : 0, b = y == 0 ? 0 : 255;
      // Green grows by 60 a column, so a pixel also shows its x: column 3 holds 180.
      px.insert(px.end(), {r, (uint8_t)(x * 60), b, 255});
    }
  return px;
}

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempPath("render_textures");
    std::filesystem::create_directories(dir_ / "resources" / "ui");
    saved_ = ResourcePath::contentRoot();
    ResourcePath::SetContentRoot(dir_.string());
  }
  void TearDown() override {
    ResourcePath::SetContentRoot(saved_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string saved_;
};

TEST_F(TextureTest, LoadedImagesKeepTheBottomRowFirstAsGlSamplesThem) {
  std::string file = (dir_ / "resources" / "ui" / "stripes.png").string();
  ASSERT_TRUE(Screenshot::WritePng(file, 4, 2, TwoRows()));
  auto tex = Texture2D::LoadFile(file);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->GetPixel(0, 0), Color::blue()) << "row 0 is the bottom";
  EXPECT_EQ(tex->GetPixel(0, 1), Color::red());
  EXPECT_NEAR(tex->GetPixel(3, 1).g, 180 / 255.0f, 1e-3);
}

TEST_F(TextureTest, SpritesLoadByResourceNameAndCoverTheirTexture) {
  ASSERT_TRUE(Screenshot::WritePng((dir_ / "resources" / "ui" / "icon.png").string(), 4, 2, TwoRows()));
  auto s = Sprite::Load("ui/icon");
  ASSERT_TRUE(s);
  EXPECT_EQ(Sprite::Load("ui/icon"), s);
  EXPECT_FLOAT_EQ(s->rect.width, 4);
  EXPECT_FLOAT_EQ(s->rect.height, 2);
  EXPECT_EQ(s->uvMin(), Vector2(0, 0));
  EXPECT_EQ(s->uvMax(), Vector2(1, 1));
  // Two pixels wide from x = 2 in a 4×2 texture: u runs from 2/4 to 4/4 and v from 0 to 1/2.
  auto part = Sprite::Create(s->texture, {2, 0, 2, 1}, {0, 0});
  EXPECT_EQ(part->uvMin(), Vector2(0.5f, 0));
  EXPECT_EQ(part->uvMax(), Vector2(1, 0.5f));
  EXPECT_FALSE(Sprite::Load("ui/nothing"));
}

TEST_F(TextureTest, ABrokenImageIsReportedAndReadsAsWhite) {
  std::string file = (dir_ / "resources" / "broken.png").string();
  FILE* f = std::fopen(file.c_str(), "wb");
  std::fputs("not a png", f);
  std::fclose(f);
  // Loaded before the capture opens, so this failure's message is not among the two counted below.
  EXPECT_FALSE(Texture2D::LoadFile(file));
  LogCapture log;
  EXPECT_EQ(Texture2D::Find("broken"), Texture2D::white());
  // The repeat must add no message.
  EXPECT_EQ(Texture2D::Find("broken"), Texture2D::white());
  EXPECT_EQ(log.count(LogLevel::Error), 2) << "the file's fault and the name, once";
}

}  // namespace
}  // namespace eng
