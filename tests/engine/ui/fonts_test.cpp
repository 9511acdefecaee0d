// The interface font covers the text the game shows: every character gathered from content and the
// game's sources has a glyph of its own (not the stand-in). Built on the CPU; no window needed.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UIFonts.h"

namespace eng {
extern const char* const kInterfaceGlyphText;

namespace {

class FontsTest : public ::testing::Test {
 protected:
  void TearDown() override { UIFonts::Forget(); }
};

TEST_F(FontsTest, TheGatheredTextHoldsTheGamesCharacters) {
  std::string text = kInterfaceGlyphText;
  EXPECT_GT(text.size(), 100u);
  EXPECT_NE(text.find("舰"), std::string::npos);
}

TEST_F(FontsTest, EveryCharacterTheGameShowsHasAGlyph) {
  if (UIFonts::FindFontFile().empty()) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
  ImFontAtlas atlas;
  ASSERT_TRUE(UIFonts::Build(&atlas, 0.5f));  // small sizes: coverage does not depend on size
  ImFont* font = UIFonts::Pick(12);
  ASSERT_TRUE(font);
  std::string text = kInterfaceGlyphText;
  text += "帧";  // outside the common range, and shown by the developer panel
  std::string missing;
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    uint32_t cp = DecodeUtf8(text, i);
    if (cp < 0x20 || cp > 0xFFFF || cp == 0xFE0F) continue;
    if (!font->FindGlyphNoFallback((ImWchar)cp)) missing.append(text, start, i - start);
  }
  EXPECT_TRUE(missing.empty()) << "no glyph for: " << missing;
  EXPECT_TRUE(font->FindGlyphNoFallback(0xFFFD)) << "the stand-in should be the replacement character";
}

TEST_F(FontsTest, TheNearestSizeIsPickedByRatio) {
  ImFontAtlas atlas;
  UIFonts::Build(&atlas, 1.0f);
  ASSERT_EQ(atlas.Fonts.Size, 3);
  EXPECT_EQ(UIFonts::Pick(12), atlas.Fonts[0]);
  EXPECT_EQ(UIFonts::Pick(20.5f), atlas.Fonts[0]);
  EXPECT_EQ(UIFonts::Pick(21.5f), atlas.Fonts[1]);
  EXPECT_EQ(UIFonts::Pick(60), atlas.Fonts[2]);
}

}  // namespace
}  // namespace eng
