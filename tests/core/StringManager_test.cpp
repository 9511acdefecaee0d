/*
 * Checks the text tables a StringManager holds as soon as it is constructed, and the bounty names
 * it adds later. The table tests use a plain local object, while the bounty test needs a component
 * on a game object and two frames, because that list starts out empty. The last test covers
 * copying a StringM record and needs no engine.
 */
#include "core/StringManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/EngineFixture.h"

class StringManagerTest : public eng::test::EngineFixture {};

TEST_F(StringManagerTest, RankTitlesByIndex) {
  StringManager s;
  ASSERT_EQ(s.junXianLvStringList.size(), 34u);
  const std::vector<std::pair<int, std::string>> rows = {
      {0, "实习*少尉"}, {12, "中校"}, {13, "精英*中校"}, {32, "荣耀*统帅"}, {33, "银河统帅"}};
  for (const auto& [index, title] : rows) EXPECT_EQ(s.junXianLvStringList[index], title) << index;
}

// The promotion screens read a title's step from its prefix: every rank but 12 and 33 is the
// trainee, elite or glory step of its band, in that order, and a band's three steps share a name.
TEST_F(StringManagerTest, RankTitlesRunInBandsOfThreeSteps) {
  StringManager s;
  const std::string steps[3] = {"实习*", "精英*", "荣耀*"};
  std::set<std::string> bands;
  for (int i = 0; i < 33; ++i) {
    if (i == 12) continue;
    const std::string& title = s.junXianLvStringList[i];
    // rfind with position 0 matches at the start of the title only. Index 13 gives 13 % 3 = 1, the
    // elite prefix.
    ASSERT_EQ(title.rfind(steps[i % 3], 0), 0u) << i << " " << title;
    const std::string band = title.substr(steps[i % 3].size());
    bands.insert(band);
    if (i % 3 != 0) {
      const std::string& prev = s.junXianLvStringList[i - 1];
      // Looks for the band name inside the previous title instead of comparing whole strings,
      // because index 13 follows index 12, which has no prefix.
      EXPECT_NE(prev.find(band), std::string::npos) << i << " " << title;
    }
  }
  // Indices 0 to 32 make eleven groups of three; the skipped 12 still leaves 13 and 14 to
  // represent its band.
  EXPECT_EQ(bands.size(), 11u);
  EXPECT_EQ(s.junXianLvStringList[12].find("实习"), std::string::npos);
}

TEST_F(StringManagerTest, ShipNameHalves) {
  StringManager s;
  ASSERT_EQ(s.shipnameA.size(), 15u);
  ASSERT_EQ(s.shipnameB.size(), 9u);
  EXPECT_EQ(s.shipnameA[2], "γ");
  EXPECT_EQ(s.shipnameA[3], "γ");
  // 14 distinct names among 15 entries, because γ appears twice.
  EXPECT_EQ(std::set<std::string>(s.shipnameA.begin(), s.shipnameA.end()).size(), 14u);
  EXPECT_EQ(std::set<std::string>(s.shipnameB.begin(), s.shipnameB.end()).size(), 9u);
}

TEST_F(StringManagerTest, BountyNamesAreAddedWhenItStarts) {
  auto* s = eng::GameObject::Create("StringManager")->AddComponent<StringManager>();
  EXPECT_TRUE(s->shangjincnNameList.empty());
  Frames(2);
  ASSERT_EQ(s->shangjincnNameList.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    const StringM& r = s->shangjincnNameList[i];
    EXPECT_EQ(r.stringLV, 0);
    ASSERT_EQ(r.stringShipCnname.size(), 1u);
    // Entry 0 alone carries text; the other eight hold one empty string each.
    EXPECT_EQ(r.stringShipCnname[0].empty(), i != 0) << i;
  }
}

TEST(StringM, CloneIsAnIndependentCopy) {
  StringM a(3, {"x", "y"});
  StringM b = a.Clone();
  b.stringShipCnname.push_back("z");
  b.stringLV = 4;
  EXPECT_EQ(a.stringLV, 3);
  EXPECT_EQ(a.stringShipCnname.size(), 2u);
}
