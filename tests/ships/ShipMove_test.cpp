// The flight model: speeds from commands and damping, clamps, the displacement per physics step
// however many commands reach the ship, banking, and the player's control with the travel flags.
#include <SDL.h>

#include <cmath>

#include "core/NewOrLoad.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSdl.h"
#include "ships/PlayerShipContrl.h"
#include "support/ShipFixtures.h"

namespace ships_test {

// Gives a ship commands the way its controls do: the autopilot's in each physics step, the
// player's late in each frame.
class ShipMoveTestCommander : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipMoveTestCommander)
 public:
  Vector3 perStep, perFrame;
  int stepCommands = 0;  // autopilot commands per physics step
  bool frameCommand = false;
  int steps = 0;  // physics steps run
  void FixedUpdate() override {
    ++steps;
    for (int i = 0; i < stepCommands; ++i) GetComponent<ShipMove>()->AIMove(perStep);
  }
  void LateUpdate() override {
    if (frameCommand) GetComponent<ShipMove>()->PlayerMove(perFrame);
  }
};
ENG_REGISTER(ShipMoveTestCommander, eng::MonoBehaviour) {}

namespace {

constexpr float kStep = 0.02f;

class ShipMoveTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    ship = MakeShip("ship", {0, 0, 0}, 8);
    ShipDateX& d = *ship.data;
    d.ShipDateX_maxForwardSpeed = 100;
    d.ShipDateX_forwoardAcc = 10;
    d.ShipDateX_forwardDamp = 5;
    d.ShipDateX_maxUpSpeed = 100;
    d.ShipDateX_upAcc = 10;
    d.ShipDateX_upDamp = 5;
    d.ShipDateX_maxRotateSpeed = 100;
    d.ShipDateX_rotateAcc = 10;
    d.ShipDateX_rotateDamp = 5;
    commander = ship.go->AddComponent<ShipMoveTestCommander>();
    Frames(1);  // Start: the flight values are copied from the record
  }
  // One physics step with one autopilot command.
  void Step(const Vector3& command) {
    commander->perStep = command;
    commander->stepCommands = 1;
    Frames(1, kStep);
    commander->stepCommands = 0;
  }
  Vector3 Position() const { return ship.go->transform()->position(); }
  // A ship already at its top thrust speed of 1 a step, which it keeps under full thrust.
  TestShip CruisingShip(const std::string& name, const Vector3& at) {
    TestShip s = MakeShip(name, at, 8);
    s.data->ShipDateX_maxForwardSpeed = 1;
    s.data->ShipDateX_forwoardAcc = 1000;
    s.go->AddComponent<ShipMoveTestCommander>();
    Frames(1);
    s.move->shipMove_nowForwardSpeed = 1;
    return s;
  }
  TestShip ship;
  ShipMoveTestCommander* commander = nullptr;
};

TEST_F(ShipMoveTest, TheFlightValuesComeFromTheRecordWhenTheShipStarts) {
  EXPECT_FLOAT_EQ(ship.move->shipMove_forwoardAcc, 10);
  ship.data->ShipDateX_forwoardAcc = 99;  // later changes do not reach the flight model
  Frames(3);
  EXPECT_FLOAT_EQ(ship.move->shipMove_forwoardAcc, 10);
}

TEST_F(ShipMoveTest, FullThrustAddsAccTimesStepEachStepAndTheShipMovesByItsSpeed) {
  const float speeds[] = {0.2f, 0.4f, 0.6f};
  for (float expected : speeds) {
    Step({0, 0, 1});
    EXPECT_NEAR(ship.move->shipMove_nowForwardSpeed, expected, 1e-5f);
  }
  EXPECT_NEAR(Position().z, 1.2f, 1e-4f);
  EXPECT_NEAR(Position().x, 0, 1e-5f);
  EXPECT_EQ(ship.move->shipMove_MovePos, Vector3(0, 0, 1));
}

TEST_F(ShipMoveTest, WithoutACommandEachSpeedDampsTowardRest) {
  struct Row {
    const char* axis;
    float ShipMove::*speed;
  };
  const Row rows[] = {{"thrust", &ShipMove::shipMove_nowForwardSpeed},
                      {"climb", &ShipMove::shipMove_nowUpSpeed},
                      {"turn", &ShipMove::shipMove_nowRotateSpeed}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.axis);
    ship.move->*row.speed = 1;
    Step({0, 0, 0});
    EXPECT_NEAR(ship.move->*row.speed, 0.9f, 1e-5f);
    Step({0, 0, 0});
    EXPECT_NEAR(ship.move->*row.speed, 0.81f, 1e-5f);
    ship.move->*row.speed = 0;
  }
}

TEST_F(ShipMoveTest, SpeedsClampAtTheirMaximaInBothDirections) {
  ship.move->shipMove_maxRotateSpeed = 0.5f;
  ship.move->shipMove_maxUpSpeed = 0.3f;
  ship.move->shipMove_maxForwardSpeed = 0.25f;
  for (int i = 0; i < 20; ++i) Step({1, 1, 1});
  EXPECT_FLOAT_EQ(ship.move->shipMove_nowRotateSpeed, 0.5f);
  EXPECT_FLOAT_EQ(ship.move->shipMove_nowUpSpeed, 0.3f);
  EXPECT_FLOAT_EQ(ship.move->shipMove_nowForwardSpeed, 0.25f);
  for (int i = 0; i < 40; ++i) Step({-1, -1, -1});
  EXPECT_FLOAT_EQ(ship.move->shipMove_nowRotateSpeed, -0.5f);
  EXPECT_FLOAT_EQ(ship.move->shipMove_nowUpSpeed, -0.3f);
  EXPECT_FLOAT_EQ(ship.move->shipMove_nowForwardSpeed, -0.25f);
}

TEST_F(ShipMoveTest, TurningAddsToTheYawAndTheBodyFollowsIt) {
  Step({1, 0, 0});
  EXPECT_NEAR(ship.move->shipMove_nowRotateAngle, 0.2f, 1e-5f);
  for (int i = 0; i < 200; ++i) Step({0, 0, 0});
  // At rest the heading settles on the yaw angle the turn left behind.
  EXPECT_NEAR(ship.go->transform()->eulerAngles().y, ship.move->shipMove_nowRotateAngle, 0.01f);
  EXPECT_NEAR(ship.move->shipMove_nowRotateSpeed, 0, 1e-4f);
}

TEST_F(ShipMoveTest, HoweverManyCommandsReachAShipAStepMovesItByItsSpeedsOnce) {
  struct Row {
    const char* commands;
    int perStep;
    bool perFrame;
  };
  const Row rows[] = {{"two autopilot commands a step", 2, false},
                      {"the autopilot's and the player's", 1, true},
                      {"three autopilot commands and the player's", 3, true}};
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.commands);
    TestShip s = CruisingShip(row.commands, {x += 100, 0, 0});
    auto* c = s.go->GetComponent<ShipMoveTestCommander>();
    c->perStep = c->perFrame = {0, 0, 1};
    c->stepCommands = row.perStep;
    c->frameCommand = row.perFrame;
    const float before = s.go->transform()->position().z;
    Frames(1, kStep);
    EXPECT_NEAR(s.go->transform()->position().z - before, 1, 1e-4f);  // one step at speed 1
    EXPECT_NEAR(s.move->moveDirection.z, 1, 1e-5f);
    c->steps = 0;
    Frames(60);  // a second of game time
    EXPECT_EQ(c->steps, 50);
    EXPECT_NEAR(s.go->transform()->position().z - before, 51, 1e-3f);
  }
}

TEST_F(ShipMoveTest, ACommandEveryFrameMovesTheShipAsFastAtAnyFrameRate) {
  const float rates[] = {20, 30, 50, 60, 144, 240};
  float x = 0;
  for (float fps : rates) {
    SCOPED_TRACE(fps);
    TestShip s = CruisingShip("ship", {x += 100, 0, 0});
    auto* c = s.go->GetComponent<ShipMoveTestCommander>();
    c->perFrame = {0, 0, 1};
    c->frameCommand = true;
    const float before = s.go->transform()->position().z;
    Frames(static_cast<int>(2 * fps), 1 / fps);  // two seconds of commands: 100 steps at 1 a step
    c->frameCommand = false;
    Frames(static_cast<int>(fps / 10) + 1, 1 / fps);  // a frame's command moves it during the next frame
    EXPECT_NEAR(s.go->transform()->position().z - before, 100, 0.01f);
    Frames(static_cast<int>(fps), 1 / fps);
    EXPECT_NEAR(s.go->transform()->position().z - before, 100, 0.01f);
  }
}

TEST_F(ShipMoveTest, ThePlayersCommandSetsTheSpeedsForItsFrame) {
  // A frame of 1/100 s carries half the change of a 0.02 s step, so the speed per second of
  // game time is the same at any frame rate.
  commander->perFrame = {1, 1, 1};
  commander->frameCommand = true;
  Frames(1, 0.01f);
  EXPECT_NEAR(ship.move->shipMove_nowForwardSpeed, 0.1f, 1e-5f);
  EXPECT_NEAR(ship.move->shipMove_nowUpSpeed, 0.1f, 1e-5f);
  EXPECT_NEAR(ship.move->shipMove_nowRotateSpeed, 0.1f, 1e-5f);
  Frames(1, 0.01f);
  EXPECT_NEAR(ship.move->shipMove_nowForwardSpeed, 0.2f, 1e-5f);
}

TEST_F(ShipMoveTest, AShipMovedByHandIsMovedOnFromWhereItWasPut) {
  Step({0, 0, 1});
  ship.go->transform()->set_position({50, 0, 0});
  Step({0, 0, 1});
  EXPECT_NEAR(Position().z, 0.4f, 1e-4f);
  EXPECT_NEAR(Position().x, 50, 1e-4f);
}

TEST_F(ShipMoveTest, AShipWithoutARigidBodyIgnoresCommands) {
  eng::World::Destroy(ship.go->GetComponent<eng::Rigidbody>());
  Frames(1);
  ship.move->shipMove__rigidbody = nullptr;
  Step({1, 1, 1});
  EXPECT_EQ(ship.move->shipMove_nowForwardSpeed, 0);
  EXPECT_EQ(Position(), Vector3(0, 0, 0));
}

TEST_F(ShipMoveTest, TheModelBanksIntoTurnsAndClimbs) {
  GameObject* model = GameObject::Create("avatar");
  model->transform()->SetParent(ship.go->transform(), false);
  ship.move->avatar = model->transform();
  ship.move->shipMove_avatarRotateAngle = 30;
  ship.move->shipMove_avatarUpAngle = 14;
  ship.move->shipMove_avatarAngleInterpolation = 1000;  // follows at once
  ship.move->shipMove_nowRotateSpeed = ship.move->shipMove_maxRotateSpeed;  // full turn right
  ship.move->shipMove_nowUpSpeed = ship.move->shipMove_maxUpSpeed / 2;     // half climb
  ship.move->Update();
  const Vector3 e = model->transform()->localEulerAngles();
  EXPECT_NEAR(e.z, 360 - 30, 0.01f);  // rolls to the right (negative roll)
  EXPECT_NEAR(e.x, 360 - 7, 0.01f);   // nose up
}

TEST_F(ShipMoveTest, InitShipstatesClearsTheFourTravelFlags) {
  ship.move->isToTunnel = ship.move->isInStation = ship.move->isLeaveStation = ship.move->isWar = true;
  ship.move->InitShipstates();
  EXPECT_FALSE(ship.move->isToTunnel || ship.move->isInStation || ship.move->isLeaveStation || ship.move->isWar);
}

// The player's control on a desktop build, with the keys read through the input axes.
class PlayerControlTest : public ShipMoveTest {
 protected:
  void SetUp() override {
    ShipMoveTest::SetUp();
    savedPhone = NewOrLoad::phoneOrPc;
    NewOrLoad::phoneOrPc = 0;
    control = ship.go->AddComponent<PlayerShipContrl>();
    eng::Input::Reset();
    hook = eng::Application::AddHook(eng::FramePhase::Input, [] { eng::Input::Update(1.0f / 60); });
  }
  void TearDown() override {
    eng::Application::RemoveHook(hook);
    eng::Input::Reset();
    NewOrLoad::phoneOrPc = savedPhone;
    ShipMoveTest::TearDown();
  }
  PlayerShipContrl* control = nullptr;
  int hook = 0;
  int savedPhone = 1;
};

TEST_F(PlayerControlTest, HeldKeysDriveTheFlagshipEveryFrame) {
  eng::Input::SimulateKeyDown(eng::KeyCode::W);
  Frames(30);
  EXPECT_GT(control->inputVect3.z, 0.9f);
  EXPECT_GT(ship.move->shipMove_nowForwardSpeed, 0);
  EXPECT_GT(Position().z, 0.5f);
}

// The keys as the window delivers them, so the default bindings are what is tested.
TEST_F(PlayerControlTest, QAndSpaceClimbAndCDescends) {
  struct Row {
    SDL_Scancode key;
    float sign;
  };
  const Row rows[] = {{SDL_SCANCODE_Q, 1}, {SDL_SCANCODE_SPACE, 1}, {SDL_SCANCODE_C, -1}};
  auto feed = [](Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    eng::InputSdl::Feed(e);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(SDL_GetScancodeName(row.key));
    ship.move->shipMove_nowUpSpeed = 0;
    const float before = Position().y;
    feed(SDL_KEYDOWN, row.key);
    Frames(30);
    EXPECT_GT(control->inputVect3.y * row.sign, 0.9f);
    EXPECT_GT((Position().y - before) * row.sign, 0.5f);
    feed(SDL_KEYUP, row.key);
    Frames(30);
  }
}

TEST_F(PlayerControlTest, NoCommandMovesAShipThatIsDockedJumpingOrLeaving) {
  struct Row {
    const char* state;
    bool ShipMove::*flag;
  };
  const Row rows[] = {{"docked", &ShipMove::isInStation},
                      {"jumping", &ShipMove::isToTunnel},
                      {"leaving", &ShipMove::isLeaveStation}};
  eng::Input::SimulateKeyDown(eng::KeyCode::W);
  eng::Input::SimulateKeyDown(eng::KeyCode::D);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    ship.move->*row.flag = true;
    const Vector3 before = Position();
    Frames(30);
    EXPECT_EQ(Position(), before);
    EXPECT_EQ(ship.move->shipMove_nowForwardSpeed, 0);
    ship.move->*row.flag = false;
  }
}

TEST_F(PlayerControlTest, OnAPhoneTheFlagshipOnlyDampsUnlessTheJoystickHoldsIt) {
  NewOrLoad::phoneOrPc = 1;
  eng::Input::SimulateKeyDown(eng::KeyCode::W);
  ship.move->shipMove_nowForwardSpeed = 1;
  Frames(1);
  EXPECT_EQ(control->inputVect3, Vector3(0, 0, 0));
  EXPECT_LT(ship.move->shipMove_nowForwardSpeed, 1);
  const std::any on = true;
  control->JoystickStopmove(on);
  EXPECT_TRUE(ship.move->isJoyStickStop);
}

}  // namespace
}  // namespace ships_test
