/*
 * Checks the state kept for each key and mouse button, the typed text, and the conversion between
 * key codes and names. BeginFrame clears what lasts one frame, the down and up marks and the text,
 * while held keys stay held. Simulated events take effect at once, so a test can read the result
 * before the frame ends.
 */
#include <string>

#include "engine/input/KeyCode.h"
#include "input_fixture.h"

using namespace eng;

using Keys = InputTest;

TEST_F(Keys, DownAndUpShowOnlyInTheFrameTheyHappen) {
  struct Step { bool press, release, down, held, up; };
  // One key passes through all four rows in order, so each row relies on the state left by the one
  // before.
  const Step steps[] = {
      {true, false, true, true, false},    // pressed
      {false, false, false, true, false},  // still held
      {false, true, false, false, true},   // released
      {false, false, false, false, false}, // gone
  };
  for (const Step& s : steps) {
    Input::BeginFrame();
    if (s.press) Input::SimulateKeyDown(KeyCode::F2);
    if (s.release) Input::SimulateKeyUp(KeyCode::F2);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::F2), s.down);
    EXPECT_EQ(Input::GetKey(KeyCode::F2), s.held);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::F2), s.up);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F7));
  }
}

TEST_F(Keys, ATapWithinOneFrameReportsBothDownAndUp) {
  Input::BeginFrame();
  Input::SimulateKeyDown(KeyCode::Escape);
  // The release must not erase the press, or a tap shorter than a frame would be lost to code that
  // polls GetKeyDown.
  Input::SimulateKeyUp(KeyCode::Escape);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(Keys, ADownWhileHeldIsNotANewPress) {
  Input::BeginFrame();
  Input::SimulateKeyDown(KeyCode::I);
  // The new frame clears the down mark of the first press; without it the check below could not
  // tell a repeated down from that press.
  Input::BeginFrame();
  Input::SimulateKeyDown(KeyCode::I);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::I));
  EXPECT_TRUE(Input::GetKey(KeyCode::I));
  // And an up for a key never pressed reports nothing.
  Input::SimulateKeyUp(KeyCode::J);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::J));
}

TEST_F(Keys, MouseButtonsAreKeysAndOutOfRangeButtonsReadFalse) {
  Input::BeginFrame();
  Input::SimulateMouseButtonDown(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Valid buttons run from 0 to 4, so these lie just below, just above and far outside the range.
  for (int bad : {-1, 5, 1000}) {
    Input::SimulateMouseButtonDown(bad);
    EXPECT_FALSE(Input::GetMouseButton(bad)) << bad;
    EXPECT_FALSE(Input::GetMouseButtonDown(bad)) << bad;
  }
  // Codes cast from arbitrary integers must also read false, both below zero and past the end of
  // the range.
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-5)));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(kKeyCodeCount + 10)));
}

TEST_F(Keys, AnyKeyCoversKeysAndButtons) {
  Input::BeginFrame();
  EXPECT_FALSE(Input::anyKey());
  Input::SimulateMouseButtonDown(0);
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
  Input::BeginFrame();
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  // anyKey follows the held state, so it turns false within the frame of the release.
  Input::SimulateMouseButtonUp(0);
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(Keys, ReleaseAllReportsEveryHeldKeyAsUp) {
  Input::BeginFrame();
  Input::SimulateKeyDown(KeyCode::W);
  Input::SimulateMouseButtonDown(1);
  Input::BeginFrame();
  // The keys went down a frame earlier, so the up marks can only come from this call.
  Input::ReleaseAll();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(Keys, TypedTextLastsOneFrameWithEditingKeysAsControlCharacters) {
  Input::BeginFrame();
  Input::SimulateText("舰");
  Input::SimulateKeyDown(KeyCode::Backspace);
  Input::SimulateText("a");
  Input::SimulateKeyDown(KeyCode::Return);
  // Text and editing keys share one string in order of arrival: Backspace adds \b and Return adds
  // \n.
  EXPECT_EQ(Input::inputString(), "舰\ba\n");
  Input::BeginFrame();
  EXPECT_EQ(Input::inputString(), "");
}

TEST(KeyCodeNames, EveryNamedKeyRoundTrips) {
  int named = 0;
  for (int v = 1; v < kKeyCodeCount; ++v) {
    // Numbers that name no key must give an empty name, so gaps in the range are allowed.
    if (!IsValidKeyCode(v)) {
      EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(v)), "") << v;
      continue;
    }
    ++named;
    auto key = static_cast<KeyCode>(v);
    std::string name(KeyCodeName(key));
    ASSERT_FALSE(name.empty()) << v;
    EXPECT_EQ(KeyCodeFromName(name), key) << name;
  }
  // letters, digits, F keys, arrows, editing keys, navigation, modifiers, mouse buttons
  EXPECT_EQ(named, 26 + 10 + 12 + 4 + 6 + 5 + 6 + 5);
}

TEST(KeyCodeNames, NamesIgnoreCaseAndUnknownNamesAreNone) {
  EXPECT_EQ(KeyCodeFromName("Left Shift"), KeyCode::LeftShift);
  EXPECT_EQ(KeyCodeFromName("W"), KeyCode::W);
  EXPECT_EQ(KeyCodeFromName("f13"), KeyCode::None);
  EXPECT_EQ(KeyCodeFromName("?"), KeyCode::None);
  EXPECT_EQ(KeyCodeFromName(""), KeyCode::None);
}
