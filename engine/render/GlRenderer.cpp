/*
 * Draws the cameras' pictures with OpenGL and hands the window over to the interface. RenderFrame
 * gathers lights and renderers once, then DrawCamera, for one camera at a time, picks the target,
 * clears it, draws the sky and draws the items RenderList chose. Items pass through Use, which
 * skips program and material loads that State remembers as done, so code that changes the program
 * behind its back must reset boundProgram and lastMaterial. Init has to succeed before drawing
 * does anything, and Shutdown turns drawing off again. Everything shares the single State behind
 * S() and expects the GL context to be current.
 */
#include "engine/render/GlRenderer.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

using namespace gl;

// Lives as long as the process, so it can outlast a GL context; Init and Shutdown reset the parts
// that would otherwise refer to the old one.
struct State {
  bool ready = false;
  GLuint emptyVao = 0;
  // One set of buffers, refilled for each item that builds its own geometry.
  GlMesh stream;
  std::string device;
  // Raised by DrawCamera before anything is drawn, so the first pass is 1 and a new program, whose
  // cameraPass is 0, counts as not yet loaded.
  uint64_t pass = 0;
  // Counts the frame in progress; drawCalls() reports lastDrawCalls, which changes only once
  // RenderFrame is done.
  int drawCalls = 0;
  int lastDrawCalls = 0;
  // Per camera pass.
  Matrix4x4 view, proj;
  Vector3 eye;
  Vector3 camUp;
  // Lights, gathered once a frame.
  int dirCount = 0, pointCount = 0;
  // Room for 4 directional and 8 point lights at three floats each (12 and 24), the limits
  // GatherLights enforces.
  float dirDir[12], dirColor[12], pointPos[24], pointColor[24], pointRange[8];
  // Cached state.
  const GlProgram* boundProgram = nullptr;
  const Material* lastMaterial = nullptr;
  uint64_t lastMaterialVersion = 0;
  const Texture* lastUnsetMainTexture = nullptr;
  std::vector<float> scratch;
  DynamicGeometry geometry;
  // The camera's picture for shaders that bend what is behind them; copied once a pass.
  GLuint grabTexture = 0;
  int grabWidth = 0, grabHeight = 0;
  uint64_t grabPass = 0;
  GLint viewport[4] = {0, 0, 1, 1};
  // The renderers this frame's cameras choose from, gathered once a frame, and one camera's items.
  RenderList frame;
  std::vector<DrawItem> items;
  std::vector<float> instances;
  bool instancing = true;
};

State& S() {
  static State s;
  return s;
}

// ---- uniforms ----

void LoadMaterial(const GlProgram& p, const Material& m, const Texture* unsetMainTexture) {
  const Shader* sh = m.shader().get();
  float buf[4 * 256];
  for (const auto& u : p.material) {
    const ShaderProperty* prop = m.properties().Find(u.name);
    // The material's own value wins, and the shader's default fills in when it has none.
    if (!prop && sh) prop = sh->defaults.Find(u.name);
    // An "_ST" uniform without a vector of its own takes the tiling stored with its texture: scale
    // (2, 2) and offset (0, 0.5) become (2, 2, 0, 0.5). With no texture property it is (1, 1, 0,
    // 0), which leaves the uvs unchanged.
    if (!u.stOf.empty() && (!prop || prop->kind != ShaderProperty::Kind::Vector)) {
      const ShaderProperty* tp = m.properties().Find(u.stOf);
      if (!tp && sh) tp = sh->defaults.Find(u.stOf);
      Vector2 s = tp ? tp->scale : Vector2{1, 1}, o = tp ? tp->offset : Vector2{0, 0};
      glUniform4f(u.location, s.x, s.y, o.x, o.y);
      continue;
    }
    switch (u.type) {
      case GL_SAMPLER_2D: {
        // The unit is made active before TextureFor runs, since an upload in there binds to the
        // active unit.
        glActiveTexture(GL_TEXTURE0 + u.unit);
        const Texture* t = prop && prop->kind == ShaderProperty::Kind::Texture ? prop->texture.get() : nullptr;
        // If this is null too, TextureFor turns it into white.
        if (!t && u.name == "_MainTex") t = unsetMainTexture;
        glBindTexture(GL_TEXTURE_2D, TextureFor(t));
        break;
      }
      case GL_FLOAT:
        glUniform1f(u.location, prop ? (prop->kind == ShaderProperty::Kind::Float ? prop->f : prop->vector.x) : 0.0f);
        break;
      case GL_INT:
      case GL_BOOL:
        glUniform1i(u.location, prop ? (int)prop->f : 0);
        break;
      case GL_FLOAT_VEC2:
      case GL_FLOAT_VEC3:
      case GL_FLOAT_VEC4: {
        int comps = u.type == GL_FLOAT_VEC2 ? 2 : (u.type == GL_FLOAT_VEC3 ? 3 : 4);
        int count = std::min<int>(u.size, 256);
        // Zeroed first, so elements the property does not supply are sent as 0 rather than as
        // values left from the previous uniform.
        std::fill(buf, buf + count * 4, 0.0f);
        if (prop && prop->kind == ShaderProperty::Kind::VectorArray) {
          for (int i = 0; i < count && i < (int)prop->array.size(); ++i) {
            const Vector4& v = prop->array[i];
            buf[i * 4] = v.x; buf[i * 4 + 1] = v.y; buf[i * 4 + 2] = v.z; buf[i * 4 + 3] = v.w;
          }
        } else if (prop && prop->kind != ShaderProperty::Kind::Texture) {
          // A float is spread over all four components, and a single value fills only the first
          // element of an array.
          const Vector4 v = prop->kind == ShaderProperty::Kind::Float ? Vector4{prop->f, prop->f, prop->f, prop->f} : prop->vector;
          buf[0] = v.x; buf[1] = v.y; buf[2] = v.z; buf[3] = v.w;
        }
        if (comps == 4) {
          glUniform4fv(u.location, count, buf);
        } else {
          float packed[4 * 256];
          // `buf` keeps four floats per element while GL expects vec2 and vec3 arrays without
          // gaps: for vec3, element 1 moves from buf[4..6] to packed[3..5].
          for (int i = 0; i < count; ++i)
            for (int k = 0; k < comps; ++k) packed[i * comps + k] = buf[i * 4 + k];
          if (comps == 3) glUniform3fv(u.location, count, packed);
          else glUniform2fv(u.location, count, packed);
        }
        break;
      }
      default:
        break;
    }
  }
}

void LoadCamera(GlProgram& p) {
  State& s = S();
  // Uniform values stay with their program, so one load per pass is enough however often the
  // program is bound again. An instanced variant is a GlProgram of its own and keeps its own
  // cameraPass.
  if (p.cameraPass == s.pass) return;
  p.cameraPass = s.pass;
  if (GLint l = p.Loc("u_View"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, s.view.m);
  if (GLint l = p.Loc("u_Proj"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, s.proj.m);
  if (GLint l = p.Loc("u_CameraPos"); l >= 0) glUniform3f(l, s.eye.x, s.eye.y, s.eye.z);
  if (GLint l = p.Loc("u_Time"); l >= 0) glUniform4f(l, Time::time / 20, Time::time, Time::time * 2, Time::time * 3);
  if (GLint l = p.Loc("u_InvViewProj"); l >= 0) {
    // The sky turns with the camera but never moves with it.
    Matrix4x4 rotOnly = s.view;
    // Elements 12 to 14 hold the translation, as the matrices are stored column by column.
    rotOnly.m[12] = rotOnly.m[13] = rotOnly.m[14] = 0;
    Matrix4x4 inv = (s.proj * rotOnly).inverse();
    glUniformMatrix4fv(l, 1, GL_FALSE, inv.m);
  }
  const Color& a = RenderSettings::ambientLight;
  if (GLint l = p.Loc("u_Ambient"); l >= 0) glUniform3f(l, a.r, a.g, a.b);
  if (GLint l = p.Loc("u_DirCount"); l >= 0) glUniform1i(l, s.dirCount);
  if (GLint l = p.Loc("u_DirDir"); l >= 0 && s.dirCount) glUniform3fv(l, s.dirCount, s.dirDir);
  if (GLint l = p.Loc("u_DirColor"); l >= 0 && s.dirCount) glUniform3fv(l, s.dirCount, s.dirColor);
  if (GLint l = p.Loc("u_PointCount"); l >= 0) glUniform1i(l, s.pointCount);
  if (GLint l = p.Loc("u_PointPos"); l >= 0 && s.pointCount) glUniform3fv(l, s.pointCount, s.pointPos);
  if (GLint l = p.Loc("u_PointColor"); l >= 0 && s.pointCount) glUniform3fv(l, s.pointCount, s.pointColor);
  if (GLint l = p.Loc("u_PointRange"); l >= 0 && s.pointCount) glUniform1fv(l, s.pointCount, s.pointRange);
}

void LoadModel(const GlProgram& p, const Matrix4x4& model) {
  if (GLint l = p.Loc("u_Model"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, model.m);
  if (GLint l = p.Loc("u_NormalMatrix"); l >= 0) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling: a
    // model scaled by (2, 1, 1) scales its normals by (0.5, 1, 1). The shader has to normalize the
    // result.
    Matrix4x4 n = model.inverse().transpose();
    // The upper left 3x3 part; indices 3, 7 and 11 are the fourth row and are left out.
    float m3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
    glUniformMatrix3fv(l, 1, GL_FALSE, m3);
  }
}

void GatherLights() {
  State& s = S();
  // A copy, so sorting leaves the live list in its own order.
  std::vector<Light*> lights = Light::live();
  // Brightest first, so the limits below drop the dimmest lights. The stable sort keeps equally
  // bright ones in list order, so the choice between them does not change while that order holds.
  std::stable_sort(lights.begin(), lights.end(), [](Light* a, Light* b) { return a->intensity > b->intensity; });
  s.dirCount = s.pointCount = 0;
  for (Light* l : lights) {
    Color c = l->color * l->intensity;
    // Lights beyond 4 directional or 8 point lights match neither branch and are skipped.
    if (l->type == LightType::Directional && s.dirCount < 4) {
      Vector3 d = l->transform()->forward();
      float* dd = &s.dirDir[s.dirCount * 3];
      float* dc = &s.dirColor[s.dirCount * 3];
      dd[0] = d.x; dd[1] = d.y; dd[2] = d.z;
      dc[0] = c.r; dc[1] = c.g; dc[2] = c.b;
      ++s.dirCount;
    } else if (l->type == LightType::Point && s.pointCount < 8) {
      Vector3 p = l->transform()->position();
      float* pp = &s.pointPos[s.pointCount * 3];
      float* pc = &s.pointColor[s.pointCount * 3];
      pp[0] = p.x; pp[1] = p.y; pp[2] = p.z;
      pc[0] = c.r; pc[1] = c.g; pc[2] = c.b;
      s.pointRange[s.pointCount] = l->range;
      ++s.pointCount;
    }
  }
}

// ---- state ----

void ApplyShaderState(const Shader& sh) {
  switch (sh.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
      // 0.5 = 0.75, where the colour factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Additive light brightens the colour and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
  if (sh.cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(sh.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  glDepthMask(sh.zWrite ? GL_TRUE : GL_FALSE);
  // Without a depth test the function is set to always pass instead of disabling GL_DEPTH_TEST,
  // because disabling it would stop depth writes as well.
  glDepthFunc(sh.zTest ? GL_LEQUAL : GL_ALWAYS);
}

// Binds the program and loads camera and material values; null when the material cannot draw.
// `unsetMainTexture` stands in for a "_MainTex" the material does not set; `instanced` asks for the
// shader's instanced form, and null when it has none (nothing is bound).
const GlProgram* Use(const Material& m, const Texture* unsetMainTexture = nullptr, bool instanced = false) {
  State& s = S();
  const Shader* sh = m.shader().get();
  const GlProgram* p = nullptr;
  if (instanced) {
    // Shaders that grab the scene stay on the one-by-one path, since LoadGrab is called only from
    // DrawItemNow.
    p = sh && !sh->grabsScene ? InstancedProgramFor(*sh) : nullptr;
    if (!p) return nullptr;
  } else {
    p = sh ? ProgramFor(*sh) : nullptr;
    if (!p) {
      sh = Material::Missing()->shader().get();
      p = sh ? ProgramFor(*sh) : nullptr;
      if (!p) return nullptr;
    }
  }
  if (s.boundProgram != p) {
    glUseProgram(p->id);
    s.boundProgram = p;
    // The new program has material uniforms of its own, so the comparison below must fail and load
    // them, even for the same material.
    s.lastMaterial = nullptr;
  }
  // Has to follow glUseProgram, as the glUniform calls write to whichever program is current.
  LoadCamera(const_cast<GlProgram&>(*p));
  ApplyShaderState(*sh);
  if (s.lastMaterial != &m || s.lastMaterialVersion != m.properties().version() ||
      s.lastUnsetMainTexture != unsetMainTexture) {
    LoadMaterial(*p, m, unsetMainTexture);
    s.lastMaterial = &m;
    s.lastMaterialVersion = m.properties().version();
    s.lastUnsetMainTexture = unsetMainTexture;
  }
  return p;
}

void DrawSky(const Camera&) {
  std::shared_ptr<Material> sky = RenderSettings::skybox();
  if (!sky) return;
  const GlProgram* p = Use(*sky);
  if (!p) return;
  // Replaces what Use took from the sky's shader: no culling, and no depth written, so the items
  // drawn later cover the sky. Use sets these states again for the next item.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // The depth buffer was cleared to the farthest value, so a sky placed exactly there passes only
  // because equality counts.
  glDepthFunc(GL_LEQUAL);
  // The core profile needs some vertex array bound to draw. This one has no attributes, so the
  // shader can tell the three vertices apart only by gl_VertexID.
  glBindVertexArray(S().emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++S().drawCalls;
}

// The last of the 16 units GL 3.3 guarantees to a fragment shader. Material samplers are numbered
// from 0 up, so they reach this one last.
constexpr int kGrabUnit = 15;

// Copies what the pass has drawn so far into the grab texture (once a pass) and hands it over.
void LoadGrab(const GlProgram& p) {
  State& s = S();
  const GLint* v = s.viewport;
  // The first grabbing item of the pass makes the copy and later ones share it, so they do not see
  // each other in it.
  if (s.grabPass != s.pass) {
    s.grabPass = s.pass;
    if (!s.grabTexture) glGenTextures(1, &s.grabTexture);
    glActiveTexture(GL_TEXTURE0 + kGrabUnit);
    glBindTexture(GL_TEXTURE_2D, s.grabTexture);
    // Storage is made again only when the viewport's size differs, so cameras of equal size reuse
    // it.
    if (s.grabWidth != v[2] || s.grabHeight != v[3]) {
      s.grabWidth = v[2];
      s.grabHeight = v[3];
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, v[2], v[3], 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Reads from the framebuffer DrawCamera bound, putting the viewport's lower left corner at the
    // texture's origin.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, v[0], v[1], v[2], v[3]);
  }
  glActiveTexture(GL_TEXTURE0 + kGrabUnit);
  glBindTexture(GL_TEXTURE_2D, s.grabTexture);
  if (GLint l = p.Loc("u_GrabTexture"); l >= 0) glUniform1i(l, kGrabUnit);
  if (GLint l = p.Loc("u_GrabRect"); l >= 0) glUniform4f(l, (float)v[0], (float)v[1], (float)v[2], (float)v[3]);
}

// An item is either a mesh with a matrix, drawn from its cached buffers, or a renderer that builds
// triangles for this camera, streamed through State's shared buffers.
void DrawItemNow(const DrawItem& it) {
  State& s = S();
  const GlProgram* p = Use(*it.material, it.unsetMainTexture);
  if (!p) return;
  // Comes after Use because it sets uniforms on the bound program.
  if (const Shader* sh = it.material->shader().get(); sh && sh->grabsScene) LoadGrab(*p);
  if (it.mesh) {
    const GlMesh* g = MeshFor(*it.mesh);
    if (!g || g->count == 0) return;
    LoadModel(*p, it.matrix);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    ++s.drawCalls;
    return;
  }
  if (!it.renderer) return;
  s.geometry.Clear();
  it.renderer->BuildGeometry(s.eye, s.camUp, s.geometry);
  if (s.geometry.indices.empty()) return;
  auto& d = s.scratch;
  d.resize(s.geometry.vertices.size() * kFloatsPerVertex);
  for (size_t i = 0; i < s.geometry.vertices.size(); ++i) {
    const DynamicVertex& v = s.geometry.vertices[i];
    // Built geometry carries no normals, so each vertex gets one that points at the eye.
    FillVertex(&d[i * kFloatsPerVertex], v.position, (s.eye - v.position).normalized(), v.uv, v.color);
  }
  // The built positions are already in world space, the same space as `eye`.
  LoadModel(*p, Matrix4x4::identity());
  glBindVertexArray(s.stream.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.stream.vbo);
  // Giving the buffer new storage lets the driver keep the previous item's data for draws still
  // under way instead of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, d.size() * sizeof(float), d.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.stream.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, s.geometry.indices.size() * sizeof(uint32_t), s.geometry.indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, (GLsizei)s.geometry.indices.size(), GL_UNSIGNED_INT, nullptr);
  ++s.drawCalls;
}

// One call for `count` items that share a mesh and a material (RunEnd); false when the material's
// shader has no instanced form, and nothing was drawn.
bool DrawInstanced(const DrawItem* items, int count) {
  State& s = S();
  const GlProgram* p = Use(*items[0].material, items[0].unsetMainTexture, /*instanced=*/true);
  if (!p) return false;
  const GlMesh* g = MeshFor(*items[0].mesh);
  // Reported as handled: an empty mesh has nothing to draw, and false would send the whole run
  // through DrawItemNow for nothing.
  if (!g || g->count == 0) return true;
  s.instances.resize((size_t)count * kFloatsPerInstance);
  float* d = s.instances.data();
  for (int i = 0; i < count; ++i, d += kFloatsPerInstance) {
    const Matrix4x4& model = items[i].matrix;
    // Each instance is the 16 floats of the model matrix followed by the 9 of the normal matrix,
    // the order BindInstances describes to GL.
    std::copy(model.m, model.m + 16, d);
    Matrix4x4 n = model.inverse().transpose();  // as LoadModel does for one item
    const float m3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
    std::copy(m3, m3 + 9, d + 16);
  }
  BindInstances(*g, s.instances.data(), count);
  glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, count);
  // Counts as one call however many items it draws.
  ++s.drawCalls;
  return true;
}

// The end of the run of items from `i` on that draw the same mesh with the same material: one
// instanced call draws them in the same order, so the picture is what drawing them one by one makes.
size_t RunEnd(const std::vector<DrawItem>& items, size_t i) {
  // Only neighbours are joined: meshes A A B A under one material give runs of 2, 1 and 1, and the
  // last A is not pulled forward past B.
  const DrawItem& a = items[i];
  size_t j = i + 1;
  // Items that build their own geometry are always a run of one.
  if (!a.mesh) return j;
  while (j < items.size() && items[j].mesh == a.mesh && items[j].material == a.material) ++j;
  return j;
}

void DrawItems(const std::vector<DrawItem>& items) {
  const bool instancing = S().instancing;
  for (size_t i = 0; i < items.size();) {
    const size_t end = instancing ? RunEnd(items, i) : i + 1;
    // A run of one gains nothing from instancing, and a run whose shader has no instanced form is
    // drawn item by item. RunEnd returns at least i + 1, so the loop always moves on.
    if (end - i < 2 || !DrawInstanced(&items[i], (int)(end - i)))
      for (size_t k = i; k < end; ++k) DrawItemNow(items[k]);
    i = end;
  }
}

}  // namespace

bool GlRenderer::Init() {
  State& s = S();
  const char* version = (const char*)glGetString(GL_VERSION);
  const char* renderer = (const char*)glGetString(GL_RENDERER);
  // glGetString gives null when no context is current. The GLEW flag is filled in by GLEW's own
  // initialisation, which must have happened before this.
  if (!version || !GLEW_VERSION_3_3) {
    Log::Error(Format("OpenGL 3.3 is not available (driver reports %s)", version ? version : "nothing"));
    return false;
  }
  s.device = Format("%s (OpenGL %s)", renderer ? renderer : "?", version);
  glGenVertexArrays(1, &s.emptyVao);
  // `stream` belongs to State and not to an asset, so its generation is set by hand for each new
  // context.
  s.stream.generation = GpuResource::contextGeneration;
  MakeBuffers(s.stream);
  glBindVertexArray(0);
  glFrontFace(GL_CW);  // our triangles wind clockwise seen from the front
  // Pointers remembered from an earlier context would make Use skip loads the new one needs.
  s.boundProgram = nullptr;
  s.lastMaterial = nullptr;
  gl::ForgetReports();
  s.ready = true;
  return true;
}

void GlRenderer::Shutdown() {
  State& s = S();
  if (!s.ready) return;
  glDeleteVertexArrays(1, &s.emptyVao);
  if (s.grabTexture) glDeleteTextures(1, &s.grabTexture);
  // With the name and size at zero, the first grab in a new context makes a texture and gives it
  // storage again.
  s.grabTexture = 0;
  s.grabWidth = s.grabHeight = 0;
  glDeleteVertexArrays(1, &s.stream.vao);
  glDeleteBuffers(1, &s.stream.vbo);
  glDeleteBuffers(1, &s.stream.ibo);
  s.stream.vao = s.stream.vbo = s.stream.ibo = 0;
  s.stream.generation = ~0u;  // its destructor must not touch GL again
  s.ready = false;
}

std::string GlRenderer::deviceName() { return S().device; }

// 0 is GL's name for no texture, returned before Init and after Shutdown.
unsigned GlRenderer::TextureName(const Texture* t) {
  if (!S().ready) return 0;
  return TextureFor(t);
}
int GlRenderer::drawCalls() { return S().lastDrawCalls; }
void GlRenderer::SetInstancing(bool on) { S().instancing = on; }

// Draws one camera outside the frame loop. The renderers are gathered afresh, while the lights are
// those the last RenderFrame collected.
void GlRenderer::RenderCamera(Camera& cam) {
  State& s = S();
  if (!s.ready) return;
  s.frame.Gather();
  DrawCamera(cam);
}

void GlRenderer::DrawCamera(Camera& cam) {
  State& s = S();
  // A new number makes every program reload its camera values and the first grabbing shader copy
  // the scene again.
  ++s.pass;
  Camera::SetCurrent(&cam);
  GLuint fbo = 0;
  if (cam.targetTexture) {
    GlTarget* t = TargetFor(*cam.targetTexture);
    if (!t) return;
    fbo = t->fbo;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  const PixelViewport v = RenderList::ViewportOf(cam);  // the same pixels RenderList culls against
  GLint x = v.x, y = v.y;
  GLsizei w = v.width, h = v.height;
  glViewport(x, y, w, h);
  s.viewport[0] = x;
  s.viewport[1] = y;
  s.viewport[2] = w;
  s.viewport[3] = h;
  // glClear ignores the viewport but respects the scissor, so this keeps a camera that covers part
  // of the target from clearing the rest.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // glClear leaves depth untouched while the depth mask is off, and the last item drawn may have
  // turned it off.
  glDepthMask(GL_TRUE);
  const Color& bg = cam.backgroundColor;
  switch (cam.clearFlags) {
    // The skybox case clears the colour too, so the background shows when no sky is set or it
    // cannot be drawn.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glEnable(GL_DEPTH_TEST);
  s.view = cam.worldToCameraMatrix();
  s.proj = cam.projectionMatrix();
  s.eye = cam.transform()->position();
  s.camUp = cam.transform()->up();
  // Drawn before the items and without writing depth, so it ends up behind all of them.
  if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam);
  s.frame.ItemsFor(cam, s.items);
  DrawItems(s.items);
  glDisable(GL_SCISSOR_TEST);
  Camera::SetCurrent(nullptr);
}

void GlRenderer::RenderFrame() {
  State& s = S();
  if (!s.ready) return;
  s.drawCalls = 0;
  GatherLights();
  std::vector<Camera*> cams = RenderList::CameraOrder();
  std::vector<Ref<Camera>> refs(cams.begin(), cams.end());
  if (cams.empty() || std::none_of(cams.begin(), cams.end(), [](Camera* c) { return !c->targetTexture; })) {
    // Nothing draws to the window: show black rather than last frame's leftovers.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Gathered once for all cameras; ItemsFor then picks one camera's share.
  s.frame.Gather();
  // Each Ref is asked at its turn, and one that gives null is skipped.
  for (auto& ref : refs)
    if (Camera* c = ref.get()) DrawCamera(*c);
  // Hand the window over clean for the interface.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width(), Screen::height());
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  // The program was unbound above without going through Use, and the interface may bind others, so
  // the next frame starts with nothing assumed.
  s.boundProgram = nullptr;
  s.lastMaterial = nullptr;
  s.lastDrawCalls = s.drawCalls;
  // Checked once per frame, so the code may stem from any GL call since the last check. The fixed
  // key means one message until ForgetReports.
  if (GLenum e = glGetError(); e != GL_NO_ERROR) ReportOnce("glerror", Format("OpenGL error 0x%x while drawing", e));
}

namespace {
// Passes the RenderBackEnd interface on to GlRenderer's static functions and holds no state
// itself.
class GlBackEnd final : public RenderBackEnd {
 public:
  void DrawFrame() override { GlRenderer::RenderFrame(); }
  bool ReadWindow(int& w, int& h, std::vector<uint8_t>& rgba) override { return GlRenderer::ReadWindow(w, h, rgba); }
  std::string deviceName() const override { return GlRenderer::deviceName(); }
  int drawCalls() const override { return GlRenderer::drawCalls(); }
  unsigned TextureName(const Texture* t) override { return GlRenderer::TextureName(t); }
};
}  // namespace

// One static object that callers use but do not own, so it must not be deleted.
RenderBackEnd* GlRenderer::backEnd() {
  static GlBackEnd b;
  return &b;
}

bool GlRenderer::ReadWindow(int& w, int& h, std::vector<uint8_t>& rgba) {
  if (!S().ready) return false;
  w = Screen::width();
  h = Screen::height();
  std::vector<uint8_t> raw((size_t)w * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The back buffer is undefined after a buffer swap, so this has to be called after drawing and
  // before the swap.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  // GL delivers the bottom row first and the caller gets the top row first: with h = 3, output row
  // 0 comes from raw row 2.
  for (int y = 0; y < h; ++y)
    std::copy(&raw[(size_t)(h - 1 - y) * w * 4], &raw[(size_t)(h - y) * w * 4], &rgba[(size_t)y * w * 4]);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no meaningful alpha
  return true;
}

}  // namespace eng
