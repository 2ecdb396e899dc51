#include "render/mesh_pass.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "render/mesh_layout.h"

namespace tl {
namespace {

// The light is worked out per vertex: the meshes are flat-shaded (every corner of a face carries
// the face's normal), so this gives the same colours as per pixel for a fraction of the work of a
// software rasteriser, and the fragment shader only passes the colour on.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 vColour;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // Normals go through the inverse transpose, here as the cofactor matrix (its direction is
  // the same), so scaled and mirrored objects keep correct faces.
  vec3 c0 = aModel0.xyz;
  vec3 c1 = aModel1.xyz;
  vec3 c2 = aModel2.xyz;
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float mirrored = dot(c0, cofactor[0]) < 0.0 ? -1.0 : 1.0;
  vec3 normal = cofactor * aNormal * mirrored;
  float length2 = dot(normal, normal);
  vec3 n = length2 > 1e-12 ? normal * inversesqrt(length2) : vec3(0.0, 1.0, 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 light = ambient + uSunColour * max(dot(n, uToSun), 0.0);
  vec4 colour = aColour * aTint;
  vColour = vec4(colour.rgb * light, colour.a);
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColour;
void main() {
  fragColour = vColour;
}
)";

}  // namespace

void OrderSolidMeshes(std::vector<MeshItem>& items, std::vector<MeshRun>& runs) {
  std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
    return std::tie(a.gpu, a.mirrored, a.depth) < std::tie(b.gpu, b.mirrored, b.depth);
  });
  runs.clear();
  for (size_t i = 0; i < items.size();) {
    MeshRun run;
    run.begin = i;
    float sum = 0.0f;
    while (i < items.size() && items[i].gpu == items[run.begin].gpu &&
           items[i].mirrored == items[run.begin].mirrored)
      sum += items[i++].depth;
    run.end = i;
    run.depth = sum / static_cast<float>(run.end - run.begin);
    runs.push_back(run);
  }
  std::stable_sort(runs.begin(), runs.end(),
                   [](const MeshRun& a, const MeshRun& b) { return a.depth < b.depth; });
}

MeshPass::MeshPass() : program_("mesh", kVertexShader, kFragmentShader) {
  viewProjection_ = program_.Uniform("uViewProjection");
  toSun_ = program_.Uniform("uToSun");
  sunColour_ = program_.Uniform("uSunColour");
  skyAmbient_ = program_.Uniform("uSkyAmbient");
  groundAmbient_ = program_.Uniform("uGroundAmbient");
  glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() {
  glDeleteBuffers(1, &instanceBuffer_);
}

void MeshPass::PutInstance(const MeshItem& item) {
  const float* m = glm::value_ptr(item.model);
  instances_.insert(instances_.end(), m, m + 16);
  instances_.insert(instances_.end(), {item.tint.r, item.tint.g, item.tint.b, item.tint.a});
}

int MeshPass::Draw(std::vector<MeshItem>& opaque, std::vector<MeshItem>& seeThrough,
                   const glm::mat4& viewProjection, const Lighting& lighting) {
  if (opaque.empty() && seeThrough.empty()) return 0;
  OrderSolidMeshes(opaque, runs_);
  std::sort(seeThrough.begin(), seeThrough.end(),
            [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });

  // The instances go in drawing order: the solid runs, then the see-through items.
  instances_.clear();
  for (const MeshRun& run : runs_)
    for (size_t i = run.begin; i < run.end; ++i) PutInstance(opaque[i]);
  for (const MeshItem& item : seeThrough) PutInstance(item);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(float));
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  // A fresh store each frame, so the GPU may still read last frame's while this one is written.
  glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());

  program_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(toSun_, 1, glm::value_ptr(lighting.toSun));
  glUniform3fv(sunColour_, 1, glm::value_ptr(lighting.sunColour));
  glUniform3fv(skyAmbient_, 1, glm::value_ptr(lighting.skyAmbient));
  glUniform3fv(groundAmbient_, 1, glm::value_ptr(lighting.groundAmbient));

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Only front faces are drawn: the meshes are closed solids wound counter-clockwise, so their
  // back faces are always hidden, and skipping them halves what the rasteriser fills.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  GLsizei first = 0;
  for (const MeshRun& run : runs_) {
    const auto count = static_cast<GLsizei>(run.end - run.begin);
    glFrontFace(opaque[run.begin].mirrored ? GL_CW : GL_CCW);
    DrawInstances(*opaque[run.begin].gpu, first, count);
    first += count;
  }
  if (!seeThrough.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshItem& item : seeThrough) {
      glFrontFace(item.mirrored ? GL_CW : GL_CCW);
      DrawInstances(*item.gpu, first++, 1);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  return static_cast<int>(runs_.size() + seeThrough.size());
}

void MeshPass::DrawInstances(const GpuMesh& gpu, GLsizei first, GLsizei count) {
  glBindVertexArray(gpu.vertexArray);
  // The instance attributes read from the shared buffer, at this run's first instance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  BindMeshInstanceAttributes(first);
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace tl
