#include "engine/render/GlRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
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

// ---- GL objects behind the assets ----

struct GlProgram : GpuResource {
  struct Uniform {
    std::string name;  // "[0]" stripped
    GLenum type;
    GLint size;
    GLint location;
    int unit = -1;     // samplers
    std::string stOf;  // "_MainTex" for "_MainTex_ST"
  };
  GLuint id = 0;
  bool ok = false;
  std::vector<Uniform> material;
  std::map<std::string, GLint> engine;
  uint64_t cameraPass = 0;  // the pass whose camera values are loaded
  ~GlProgram() override {
    if (Owned() && id) glDeleteProgram(id);
  }
  GLint Loc(const char* n) const {
    auto it = engine.find(n);
    return it == engine.end() ? -1 : it->second;
  }
};

struct GlMesh : GpuResource {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  ~GlMesh() override {
    if (!Owned()) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

struct GlTexture : GpuResource {
  GLuint tex = 0;
  ~GlTexture() override {
    if (Owned() && tex) glDeleteTextures(1, &tex);
  }
};

struct GlTarget : GpuResource {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0, depthBits = 0;
  bool ok = false;
  ~GlTarget() override {
    if (!Owned()) return;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
};

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

struct State {
  bool ready = false;
  GLuint emptyVao = 0;
  GlMesh stream;
  std::string device;
  uint64_t pass = 0;
  int drawCalls = 0;
  int lastDrawCalls = 0;
  std::set<std::string> reported;
  // Per camera pass.
  Matrix4x4 view, proj;
  Vector3 eye;
  Vector3 camUp;
  // Lights, gathered once a frame.
  int dirCount = 0, pointCount = 0;
  float dirDir[12], dirColor[12], pointPos[24], pointColor[24], pointRange[8];
  // Cached state.
  const GlProgram* boundProgram = nullptr;
  const Material* lastMaterial = nullptr;
  uint64_t lastMaterialVersion = 0;
  std::vector<float> scratch;
  DynamicGeometry geometry;
};

State& S() {
  static State s;
  return s;
}

void ReportOnce(const std::string& key, const std::string& text) {
  if (S().reported.insert(key).second) Log::Error(text);
}

GLuint Compile(GLenum kind, const std::string& src, const std::string& shaderName, bool& ok) {
  GLuint sh = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(sh, 1, &p, nullptr);
  glCompileShader(sh);
  GLint status = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &status);
  if (!status) {
    char log[2048] = {0};
    glGetShaderInfoLog(sh, sizeof log, nullptr, log);
    ReportOnce("compile:" + shaderName, Format("shader '%s' does not compile: %s", shaderName.c_str(), log));
    ok = false;
  }
  return sh;
}

const GlProgram* ProgramFor(const Shader& shader) {
  auto* prog = dynamic_cast<GlProgram*>(shader.gpu.get());
  if (prog && prog->generation == GpuResource::contextGeneration) return prog->ok ? prog : nullptr;
  auto p = std::make_unique<GlProgram>();
  bool ok = true;
  GLuint vs = Compile(GL_VERTEX_SHADER, shader.vertexSource, shader.name, ok);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.fragmentSource, shader.name, ok);
  p->id = glCreateProgram();
  glAttachShader(p->id, vs);
  glAttachShader(p->id, fs);
  glLinkProgram(p->id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(p->id, GL_LINK_STATUS, &linked);
  if (ok && !linked) {
    char log[2048] = {0};
    glGetProgramInfoLog(p->id, sizeof log, nullptr, log);
    ReportOnce("link:" + shader.name, Format("shader '%s' does not link: %s", shader.name.c_str(), log));
  }
  p->ok = ok && linked;
  if (p->ok) {
    glUseProgram(p->id);
    S().boundProgram = nullptr;
    GLint n = 0;
    glGetProgramiv(p->id, GL_ACTIVE_UNIFORMS, &n);
    int unit = 0;
    for (GLint i = 0; i < n; ++i) {
      char buf[256];
      GLsizei len = 0;
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(p->id, i, sizeof buf, &len, &size, &type, buf);
      std::string name(buf, len);
      if (auto b = name.find('['); b != std::string::npos) name = name.substr(0, b);
      GLint loc = glGetUniformLocation(p->id, name.c_str());
      if (loc < 0) continue;
      if (name.rfind("u_", 0) == 0) {
        p->engine[name] = loc;
        continue;
      }
      GlProgram::Uniform u{name, type, size, loc, -1, ""};
      if (type == GL_SAMPLER_2D) {
        u.unit = unit++;
        glUniform1i(loc, u.unit);
      }
      if (name.size() > 3 && name.compare(name.size() - 3, 3, "_ST") == 0) u.stOf = name.substr(0, name.size() - 3);
      p->material.push_back(u);
    }
  }
  const GlProgram* out = p->ok ? p.get() : nullptr;
  shader.gpu = std::move(p);
  return out;
}

void FillVertex(float* d, const Vector3& pos, const Vector3& n, const Vector2& uv, const Color& c) {
  d[0] = pos.x; d[1] = pos.y; d[2] = pos.z;
  d[3] = n.x; d[4] = n.y; d[5] = n.z;
  d[6] = uv.x; d[7] = uv.y;
  d[8] = c.r; d[9] = c.g; d[10] = c.b; d[11] = c.a;
}

void SetupLayout() {
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)(8 * sizeof(float)));
}

void MakeBuffers(GlMesh& m) {
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  SetupLayout();
}

const GlMesh* MeshFor(const Mesh& mesh) {
  auto* g = dynamic_cast<GlMesh*>(mesh.gpu.get());
  if (g && g->generation != GpuResource::contextGeneration) g = nullptr;
  if (g && mesh.gpuVersion == mesh.version()) return g;
  if (!g) {
    auto made = std::make_unique<GlMesh>();
    MakeBuffers(*made);
    g = made.get();
    mesh.gpu = std::move(made);
  }
  auto& d = S().scratch;
  int n = mesh.vertexCount();
  d.resize((size_t)n * kFloatsPerVertex);
  const auto& v = mesh.vertices();
  const auto& nr = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();
  for (int i = 0; i < n; ++i)
    FillVertex(&d[(size_t)i * kFloatsPerVertex], v[i], i < (int)nr.size() ? nr[i] : Vector3::up(),
               i < (int)uv.size() ? uv[i] : Vector2{}, i < (int)c.size() ? c[i] : Color::white());
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, d.size() * sizeof(float), d.data(), GL_STATIC_DRAW);
  std::vector<uint32_t> idx(mesh.triangles().begin(), mesh.triangles().end());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(), GL_STATIC_DRAW);
  g->count = (GLsizei)idx.size();
  mesh.gpuVersion = mesh.version();
  return g;
}

void ApplySampling(const Texture& t, bool mipmaps) {
  GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  bool point = t.filterMode == FilterMode::Point;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
}

GlTarget* TargetFor(const RenderTexture& rt) {
  auto* t = dynamic_cast<GlTarget*>(rt.gpu.get());
  if (t && t->generation == GpuResource::contextGeneration && t->w == rt.width() && t->h == rt.height() &&
      t->depthBits == rt.depth)
    return t->ok ? t : nullptr;
  GLint previous = 0;  // made mid-frame (a material shows it), so keep the caller's target bound
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  auto made = std::make_unique<GlTarget>();
  made->w = std::max(rt.width(), 1);
  made->h = std::max(rt.height(), 1);
  made->depthBits = rt.depth;
  glGenTextures(1, &made->color);
  glBindTexture(GL_TEXTURE_2D, made->color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, made->w, made->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  ApplySampling(rt, false);
  glGenFramebuffers(1, &made->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, made->fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->color, 0);
  if (rt.depth > 0) {
    glGenRenderbuffers(1, &made->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, made->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, rt.depth > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, made->w, made->h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made->depth);
  }
  made->ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!made->ok) ReportOnce("fbo", Format("render texture %dx%d cannot be drawn into", made->w, made->h));
  glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previous);
  GlTarget* out = made->ok ? made.get() : nullptr;
  rt.gpu = std::move(made);
  return out;
}

GLuint TextureFor(const Texture* t) {
  if (!t) t = Texture2D::white().get();
  if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
    GlTarget* g = TargetFor(*rt);
    return g ? g->color : TextureFor(Texture2D::black().get());
  }
  auto* tex = static_cast<const Texture2D*>(t);
  auto* g = dynamic_cast<GlTexture*>(tex->gpu.get());
  if (g && g->generation != GpuResource::contextGeneration) g = nullptr;
  if (g && tex->gpuVersion == tex->version()) return g->tex;
  if (!g) {
    auto made = std::make_unique<GlTexture>();
    glGenTextures(1, &made->tex);
    g = made.get();
    tex->gpu = std::move(made);
  }
  glBindTexture(GL_TEXTURE_2D, g->tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               tex->pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  ApplySampling(*tex, true);
  tex->gpuVersion = tex->version();
  return g->tex;
}

// ---- uniforms ----

void LoadMaterial(const GlProgram& p, const Material& m) {
  const Shader* sh = m.shader().get();
  float buf[4 * 256];
  for (const auto& u : p.material) {
    const ShaderProperty* prop = m.properties().Find(u.name);
    if (!prop && sh) prop = sh->defaults.Find(u.name);
    if (!u.stOf.empty() && (!prop || prop->kind != ShaderProperty::Kind::Vector)) {
      const ShaderProperty* tp = m.properties().Find(u.stOf);
      if (!tp && sh) tp = sh->defaults.Find(u.stOf);
      Vector2 s = tp ? tp->scale : Vector2{1, 1}, o = tp ? tp->offset : Vector2{0, 0};
      glUniform4f(u.location, s.x, s.y, o.x, o.y);
      continue;
    }
    switch (u.type) {
      case GL_SAMPLER_2D: {
        glActiveTexture(GL_TEXTURE0 + u.unit);
        const Texture* t = prop && prop->kind == ShaderProperty::Kind::Texture ? prop->texture.get() : nullptr;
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
        std::fill(buf, buf + count * 4, 0.0f);
        if (prop && prop->kind == ShaderProperty::Kind::VectorArray) {
          for (int i = 0; i < count && i < (int)prop->array.size(); ++i) {
            const Vector4& v = prop->array[i];
            buf[i * 4] = v.x; buf[i * 4 + 1] = v.y; buf[i * 4 + 2] = v.z; buf[i * 4 + 3] = v.w;
          }
        } else if (prop && prop->kind != ShaderProperty::Kind::Texture) {
          const Vector4 v = prop->kind == ShaderProperty::Kind::Float ? Vector4{prop->f, prop->f, prop->f, prop->f} : prop->vector;
          buf[0] = v.x; buf[1] = v.y; buf[2] = v.z; buf[3] = v.w;
        }
        if (comps == 4) {
          glUniform4fv(u.location, count, buf);
        } else {
          float packed[4 * 256];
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
  if (p.cameraPass == s.pass) return;
  p.cameraPass = s.pass;
  if (GLint l = p.Loc("u_View"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, s.view.m);
  if (GLint l = p.Loc("u_Proj"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, s.proj.m);
  if (GLint l = p.Loc("u_CameraPos"); l >= 0) glUniform3f(l, s.eye.x, s.eye.y, s.eye.z);
  if (GLint l = p.Loc("u_Time"); l >= 0) glUniform4f(l, Time::time / 20, Time::time, Time::time * 2, Time::time * 3);
  if (GLint l = p.Loc("u_InvViewProj"); l >= 0) {
    // The sky turns with the camera but never moves with it.
    Matrix4x4 rotOnly = s.view;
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
    Matrix4x4 n = model.inverse().transpose();
    float m3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
    glUniformMatrix3fv(l, 1, GL_FALSE, m3);
  }
}

void GatherLights() {
  State& s = S();
  std::vector<Light*> lights = Light::live();
  std::stable_sort(lights.begin(), lights.end(), [](Light* a, Light* b) { return a->intensity > b->intensity; });
  s.dirCount = s.pointCount = 0;
  for (Light* l : lights) {
    Color c = l->color * l->intensity;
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
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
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
  glDepthFunc(sh.zTest ? GL_LEQUAL : GL_ALWAYS);
}

// Binds the program and loads camera and material values; null when the material cannot draw.
const GlProgram* Use(const Material& m) {
  State& s = S();
  const Shader* sh = m.shader().get();
  const GlProgram* p = sh ? ProgramFor(*sh) : nullptr;
  if (!p) {
    sh = Material::Missing()->shader().get();
    p = sh ? ProgramFor(*sh) : nullptr;
    if (!p) return nullptr;
  }
  if (s.boundProgram != p) {
    glUseProgram(p->id);
    s.boundProgram = p;
    s.lastMaterial = nullptr;
  }
  LoadCamera(const_cast<GlProgram&>(*p));
  ApplyShaderState(*sh);
  if (s.lastMaterial != &m || s.lastMaterialVersion != m.properties().version()) {
    LoadMaterial(*p, m);
    s.lastMaterial = &m;
    s.lastMaterialVersion = m.properties().version();
  }
  return p;
}

void DrawSky(const Camera&) {
  std::shared_ptr<Material> sky = RenderSettings::skybox();
  if (!sky) return;
  const GlProgram* p = Use(*sky);
  if (!p) return;
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(S().emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++S().drawCalls;
}

void DrawItemNow(const DrawItem& it) {
  State& s = S();
  const GlProgram* p = Use(*it.material);
  if (!p) return;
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
    FillVertex(&d[i * kFloatsPerVertex], v.position, (s.eye - v.position).normalized(), v.uv, v.color);
  }
  LoadModel(*p, Matrix4x4::identity());
  glBindVertexArray(s.stream.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.stream.vbo);
  glBufferData(GL_ARRAY_BUFFER, d.size() * sizeof(float), d.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.stream.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, s.geometry.indices.size() * sizeof(uint32_t), s.geometry.indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, (GLsizei)s.geometry.indices.size(), GL_UNSIGNED_INT, nullptr);
  ++s.drawCalls;
}

}  // namespace

bool GlRenderer::Init() {
  State& s = S();
  const char* version = (const char*)glGetString(GL_VERSION);
  const char* renderer = (const char*)glGetString(GL_RENDERER);
  if (!version || !GLEW_VERSION_3_3) {
    Log::Error(Format("OpenGL 3.3 is not available (driver reports %s)", version ? version : "nothing"));
    return false;
  }
  s.device = Format("%s (OpenGL %s)", renderer ? renderer : "?", version);
  glGenVertexArrays(1, &s.emptyVao);
  s.stream.generation = GpuResource::contextGeneration;
  MakeBuffers(s.stream);
  glBindVertexArray(0);
  glFrontFace(GL_CW);  // our triangles wind clockwise seen from the front
  s.boundProgram = nullptr;
  s.lastMaterial = nullptr;
  s.reported.clear();
  s.ready = true;
  return true;
}

void GlRenderer::Shutdown() {
  State& s = S();
  if (!s.ready) return;
  glDeleteVertexArrays(1, &s.emptyVao);
  glDeleteVertexArrays(1, &s.stream.vao);
  glDeleteBuffers(1, &s.stream.vbo);
  glDeleteBuffers(1, &s.stream.ibo);
  s.stream.vao = s.stream.vbo = s.stream.ibo = 0;
  s.stream.generation = ~0u;  // its destructor must not touch GL again
  s.ready = false;
}

std::string GlRenderer::deviceName() { return S().device; }

unsigned GlRenderer::TextureName(const Texture* t) {
  if (!S().ready) return 0;
  return TextureFor(t);
}
int GlRenderer::drawCalls() { return S().lastDrawCalls; }

void GlRenderer::RenderCamera(Camera& cam) {
  State& s = S();
  if (!s.ready) return;
  ++s.pass;
  Camera::SetCurrent(&cam);
  GLuint fbo = 0;
  if (cam.targetTexture) {
    GlTarget* t = TargetFor(*cam.targetTexture);
    if (!t) return;
    fbo = t->fbo;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  Vector4 r = cam.pixelRect();
  GLint x = (GLint)r.x, y = (GLint)r.y;
  GLsizei w = (GLsizei)std::max(r.z, 1.0f), h = (GLsizei)std::max(r.w, 1.0f);
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  const Color& bg = cam.backgroundColor;
  switch (cam.clearFlags) {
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
  if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam);
  for (const DrawItem& it : RenderList::Build(cam)) DrawItemNow(it);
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
  for (auto& ref : refs)
    if (Camera* c = ref.get()) RenderCamera(*c);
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
  s.boundProgram = nullptr;
  s.lastMaterial = nullptr;
  s.lastDrawCalls = s.drawCalls;
  if (GLenum e = glGetError(); e != GL_NO_ERROR) ReportOnce("glerror", Format("OpenGL error 0x%x while drawing", e));
}

bool GlRenderer::ReadWindow(int& w, int& h, std::vector<uint8_t>& rgba) {
  if (!S().ready) return false;
  w = Screen::width();
  h = Screen::height();
  std::vector<uint8_t> raw((size_t)w * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  for (int y = 0; y < h; ++y)
    std::copy(&raw[(size_t)(h - 1 - y) * w * 4], &raw[(size_t)(h - y) * w * 4], &rgba[(size_t)y * w * 4]);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no meaningful alpha
  return true;
}

}  // namespace eng
