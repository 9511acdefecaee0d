// A window test that draws ship templates: game content, physics, tweens and silent audio, and a
// dark-sky camera with one sun light so hulls read against the background.
#pragma once
#include <filesystem>
#include <string>

#include "core/PoolManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace eng::test {

class ShipScreenshotFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Resources::SetContentRoot("");
    Assets::LoadProjectSettings();
    Physics::Install();
    Tweens::Install();
    Audio::Start(/*headless=*/true);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Physics::Uninstall();
    RenderSettings::Reset();
    Platform::Shutdown();
  }
  // Where a picture is kept: the tests' working folder, any old picture removed.
  static std::string PicturePath(const std::string& file) {
    const std::string path = (std::filesystem::current_path() / file).string();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return path;
  }
  // A 960x540 window that saves itself to `path` after `frames` frames.
  static PlatformOptions PictureWindow(const std::string& path, const std::string& title, int frames = 2) {
    PlatformOptions o;
    o.width = 960;
    o.height = 540;
    o.screenshot = path;
    o.frames = frames;
    o.title = title;
    return o;
  }
  // The pools the guns draw from, and the camera and light of the picture.
  static Camera* MakeStage(const Vector3& cameraAt, const Vector3& lookAt) {
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.01f, 0.01f, 0.03f, 1};
    camObj->transform()->set_position(cameraAt);
    camObj->transform()->LookAt(lookAt);
    GameObject* sun = GameObject::Create("Sun light");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform()->set_eulerAngles({40, 60, 0});
    return cam;
  }
};

}  // namespace eng::test
