// The GL objects behind the assets: a program per shader, buffers per mesh, a texture object per
// texture and a framebuffer per render texture, made the first time the asset is drawn, remade when
// the asset changed or belongs to an older context, and released with the asset. Internal to the GL
// renderer (GlRenderer and the interface's draw lists through it).
#pragma once
#include <GL/glew.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/GpuResource.h"

namespace eng {

class Mesh;
class RenderTexture;
class Shader;
class Texture;

namespace gl {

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
  // The variant that takes u_Model and u_NormalMatrix per instance (InstancedProgramFor).
  std::unique_ptr<GlProgram> instanced;
  bool instancedTried = false;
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
  // For instanced draws: the mesh's buffers plus per-instance matrices from `instances` (made on first use).
  GLuint instancedVao = 0, instances = 0;
  ~GlMesh() override {
    if (!Owned()) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    if (instancedVao) glDeleteVertexArrays(1, &instancedVao);
    if (instances) glDeleteBuffers(1, &instances);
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
// Per instance: the model matrix (attributes 4-7) and the normal matrix (8-10), column by column.
constexpr int kFloatsPerInstance = 16 + 9;

// Null when the shader does not compile or link (reported once). Leaves the bound program as it was.
const GlProgram* ProgramFor(const Shader& shader);
// The program that draws many copies of a mesh in one call, the model and normal matrices read per
// instance; null when the shader's vertex stage has no instanced form or its fragment stage reads
// those matrices. Leaves the bound program as it was.
const GlProgram* InstancedProgramFor(const Shader& shader);
const GlMesh* MeshFor(const Mesh& mesh);
// Binds the mesh's instanced vertex array with `count` instances of kFloatsPerInstance floats loaded.
void BindInstances(const GlMesh& mesh, const float* data, int count);
// Null when the framebuffer is incomplete (reported once). Leaves the bound framebuffer as it was.
GlTarget* TargetFor(const RenderTexture& rt);
// Null reads as the white texture; a render texture gives its colour buffer.
GLuint TextureFor(const Texture* t);

void FillVertex(float* d, const Vector3& pos, const Vector3& n, const Vector2& uv, const Color& c);
// A vertex array with its two buffers and the vertex layout, left bound.
void MakeBuffers(GlMesh& m);

// Logs an error once per key, until ForgetReports (a new context).
void ReportOnce(const std::string& key, const std::string& text);
void ForgetReports();

}  // namespace gl
}  // namespace eng
