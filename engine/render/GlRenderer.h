// The OpenGL 3.3 core back end: compiles shaders, uploads meshes and textures when they change, makes
// render-texture framebuffers, and draws RenderList's items for every camera (gathered once a frame;
// neighbouring items with one mesh and one material as a single instanced call). The platform's window
// (which owns the context) brings it up and attaches backEnd() to RenderSystem; nothing here runs
// headless.
//
// Engine uniforms every shader may declare: u_Model, u_View, u_Proj, u_NormalMatrix, u_CameraPos,
// u_Time (t/20, t, 2t, 3t in game seconds), u_InvViewProj (sky), u_Ambient, and the light arrays
// u_DirCount/u_DirDir[4]/u_DirColor[4], u_PointCount/u_PointPos[8]/u_PointColor[8]/u_PointRange[8].
// Every other active uniform is a material property of the same name.
//
// After a frame the default framebuffer is bound with the whole window as viewport, blending off, depth
// test off and the vertex array unbound, ready for the interface to draw over.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Camera;
class RenderBackEnd;

class GlRenderer {
 public:
  // After the context is current and GLEW is loaded; false (with a message) when GL 3.3 is missing.
  static bool Init();
  // Before the context goes away.
  static void Shutdown();
  static void RenderFrame();
  // One camera with the renderers as they are now (RenderFrame gathers them once for every camera).
  static void RenderCamera(Camera& camera);
  // The default framebuffer, RGBA8, top row first.
  static bool ReadWindow(int& width, int& height, std::vector<uint8_t>& rgba);
  static std::string deviceName();
  // The GL texture that shows `t` (uploaded first if it changed; a render texture's colour buffer), for
  // the interface's draw lists; 0 when there is no GL back end. Null reads as the white texture.
  static unsigned TextureName(const class Texture* t);
  static int drawCalls();
  // Whether runs of items with the same mesh and material draw as one instanced call (on; off draws
  // them one by one, the same picture: for tests).
  static void SetInstancing(bool on);
  // This renderer as RenderSystem sees it.
  static RenderBackEnd* backEnd();

 private:
  static void DrawCamera(Camera& camera);
};

}  // namespace eng
