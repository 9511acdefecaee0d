/*
 * Turns shaders, meshes, textures and render textures into OpenGL objects on demand and keeps each
 * result in the asset's own `gpu` pointer. A lookup reuses what it finds there if its generation
 * equals GpuResource::contextGeneration and builds anew otherwise; meshes and 2D textures also
 * compare gpuVersion with version(), so edited contents go into the existing objects. A program
 * that failed to build is stored as well, marked not ok, so later draws do not compile it again.
 * The functions need a current GL context, and MeshFor and TextureFor change bindings when they
 * upload.
 */
#include "engine/render/GlCache.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace eng::gl {

namespace {
// Keys already logged. ReportOnce relies on insert() telling whether the key was new.
std::set<std::string>& Reported() {
  static std::set<std::string> r;
  return r;
}

// Records in the bound vertex array the layout FillVertex writes. Twelve floats make a stride of
// 48 bytes, with the attributes at bytes 0, 12, 24 and 32. glVertexAttribPointer captures the
// GL_ARRAY_BUFFER bound at that moment, so the vertex buffer must be bound before this runs.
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

// Returns the shader object even on failure, so Link can attach and delete it either way. `ok` is
// cleared but never set here, which lets one flag collect the result of both stages.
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

void ApplySampling(const Texture& t, bool mipmaps) {
  GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  bool point = t.filterMode == FilterMode::Point;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  // A mipmap filter on a texture with only level 0 makes it incomplete and it would not sample
  // properly, hence the `mipmaps` flag: render textures pass false, uploaded 2D textures true.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
}

}  // namespace

void ReportOnce(const std::string& key, const std::string& text) {
  if (Reported().insert(key).second) Log::Error(text);
}
void ForgetReports() { Reported().clear(); }

namespace {
// Builds the program, then reads its active uniforms back from GL and sorts them into those the
// renderer fills (`engine`) and those a material fills (`material`).
std::unique_ptr<GlProgram> Link(const std::string& name, const std::string& vertex, const std::string& fragment) {
  auto p = std::make_unique<GlProgram>();
  bool ok = true;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, ok);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, ok);
  p->id = glCreateProgram();
  glAttachShader(p->id, vs);
  glAttachShader(p->id, fs);
  glLinkProgram(p->id);
  // GL only flags an attached shader for deletion, so these two live on until the program itself
  // is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(p->id, GL_LINK_STATUS, &linked);
  // After a failed compile the link fails as a mere consequence, so only the compile log is
  // reported.
  if (ok && !linked) {
    char log[2048] = {0};
    glGetProgramInfoLog(p->id, sizeof log, nullptr, log);
    ReportOnce("link:" + name, Format("shader '%s' does not link: %s", name.c_str(), log));
  }
  p->ok = ok && linked;
  if (p->ok) {
    GLint previous = 0;  // the renderer keeps track of what it bound
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    // glUniform1i writes to the current program, so it has to be bound while sampler units are
    // assigned.
    glUseProgram(p->id);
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
      // GL lists an array as "name[0]"; materials and Loc look it up without the bracket.
      if (auto b = name.find('['); b != std::string::npos) name = name.substr(0, b);
      GLint loc = glGetUniformLocation(p->id, name.c_str());
      // Built-in uniforms and members of uniform blocks are listed as active but have no location
      // to set.
      if (loc < 0) continue;
      if (name.rfind("u_", 0) == 0) {
        p->engine[name] = loc;
        continue;
      }
      GlProgram::Uniform u{name, type, size, loc, -1, ""};
      if (type == GL_SAMPLER_2D) {
        // Units are handed out as 0, 1, 2 in listing order and stored in the program for good, so
        // LoadMaterial only has to bind textures to them.
        u.unit = unit++;
        glUniform1i(loc, u.unit);
      }
      if (name.size() > 3 && name.compare(name.size() - 3, 3, "_ST") == 0) u.stOf = name.substr(0, name.size() - 3);
      p->material.push_back(u);
    }
    glUseProgram((GLuint)previous);
  }
  return p;
}
}  // namespace

const GlProgram* ProgramFor(const Shader& shader) {
  auto* prog = dynamic_cast<GlProgram*>(shader.gpu.get());
  if (prog && prog->generation == GpuResource::contextGeneration) return prog->ok ? prog : nullptr;
  std::unique_ptr<GlProgram> p = Link(shader.name, shader.vertexSource, shader.fragmentSource);
  const GlProgram* out = p->ok ? p.get() : nullptr;
  // The shader owns the program from here on, failed or not. The returned raw pointer lasts until
  // `gpu` is replaced or the shader goes away.
  shader.gpu = std::move(p);
  return out;
}

const GlProgram* InstancedProgramFor(const Shader& shader) {
  auto* base = const_cast<GlProgram*>(ProgramFor(shader));
  if (!base) return nullptr;
  if (!base->instancedTried) {
    // Set before trying, so a shader that is refused below is not examined again on later draws. A
    // base program rebuilt for a new context starts with the flag cleared.
    base->instancedTried = true;
    const std::string& vs = shader.vertexSource;
    const std::string& fs = shader.fragmentSource;
    const size_t head = vs.find('\n');
    if (head != std::string::npos && vs.find("#ifdef INSTANCED") != std::string::npos &&
        fs.find("u_Model") == std::string::npos && fs.find("u_NormalMatrix") == std::string::npos) {
      // #version has to stay ahead of other code, so the define goes in after the first line:
      // "#version X", "in vec3 p;" becomes "#version X", "#define INSTANCED", "in vec3 p;".
      std::string instancedVs = vs.substr(0, head + 1) + "#define INSTANCED\n" + vs.substr(head + 1);
      std::unique_ptr<GlProgram> p = Link(shader.name + " (instanced)", instancedVs, fs);
      if (p->ok) base->instanced = std::move(p);
    }
  }
  return base->instanced.get();
}

// Writes kFloatsPerVertex floats, so `d` needs room for 12. The order must match the offsets in
// SetupLayout.
void FillVertex(float* d, const Vector3& pos, const Vector3& n, const Vector2& uv, const Color& c) {
  d[0] = pos.x; d[1] = pos.y; d[2] = pos.z;
  d[3] = n.x; d[4] = n.y; d[5] = n.z;
  d[6] = uv.x; d[7] = uv.y;
  d[8] = c.r; d[9] = c.g; d[10] = c.b; d[11] = c.a;
}


// The vertex array is bound first because it records both the index buffer binding and the
// attribute pointers that follow.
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
  // An up-to-date mesh returns without binding anything, so callers bind the vertex array
  // themselves.
  if (g && mesh.gpuVersion == mesh.version()) return g;
  if (!g) {
    auto made = std::make_unique<GlMesh>();
    MakeBuffers(*made);
    g = made.get();
    mesh.gpu = std::move(made);
  }
  // Static so that its capacity is reused from one upload to the next.
  static std::vector<float> d;
  int n = mesh.vertexCount();
  d.resize((size_t)n * kFloatsPerVertex);
  const auto& v = mesh.vertices();
  const auto& nr = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();
  // Normals, uvs and colours may be shorter than the vertex list; the missing ones become up, zero
  // and white.
  for (int i = 0; i < n; ++i)
    FillVertex(&d[(size_t)i * kFloatsPerVertex], v[i], i < (int)nr.size() ? nr[i] : Vector3::up(),
               i < (int)uv.size() ? uv[i] : Vector2{}, i < (int)c.size() ? c[i] : Color::white());
  // The index buffer binding belongs to the vertex array, so this mesh's array must be current
  // before `ibo` is bound, or another mesh would end up with these indices.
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

void BindInstances(const GlMesh& mesh, const float* data, int count) {
  auto& g = const_cast<GlMesh&>(mesh);
  // The second vertex array shares `vbo` and `ibo` with the plain one, so an upload in MeshFor
  // serves both.
  if (!g.instancedVao) {
    glGenVertexArrays(1, &g.instancedVao);
    glGenBuffers(1, &g.instances);
    glBindVertexArray(g.instancedVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    SetupLayout();
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    const GLsizei stride = kFloatsPerInstance * sizeof(float);
    for (int c = 0; c < 7; ++c) {  // four columns of the model matrix, three of the normal matrix
      const GLuint at = 4 + c;
      // In floats from the start of an instance: column c = 2 of the model matrix starts at 8, and
      // c = 5, the second normal column, at 16 + 3 = 19.
      const size_t offset = c < 4 ? c * 4 : 16 + (c - 4) * 3;
      glEnableVertexAttribArray(at);
      glVertexAttribPointer(at, c < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, (void*)(offset * sizeof(float)));
      // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
      glVertexAttribDivisor(at, 1);
    }
  } else {
    glBindVertexArray(g.instancedVao);
    // The GL_ARRAY_BUFFER binding is not part of the vertex array, so it is set again for the
    // upload below.
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
  }
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)count * kFloatsPerInstance * sizeof(float), data, GL_STREAM_DRAW);
}

// Size and depth bits are part of the match, so resizing a render texture or changing its depth
// makes a new target, and the old one is released when `gpu` is overwritten.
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

// Binds the texture to the active unit only when it has to upload, so a caller that wants it bound
// must bind the returned name itself.
GLuint TextureFor(const Texture* t) {
  if (!t) t = Texture2D::white().get();
  if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
    GlTarget* g = TargetFor(*rt);
    // A render texture without a usable framebuffer reads as black.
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
  // Built from the level just uploaded, and needed before ApplySampling asks for a mipmap filter.
  glGenerateMipmap(GL_TEXTURE_2D);
  ApplySampling(*tex, true);
  tex->gpuVersion = tex->version();
  return g->tex;
}

}  // namespace eng::gl
