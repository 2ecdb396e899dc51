#include "render/mesh_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "render/mesh_layout.h"

namespace tl {
namespace {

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
out vec3 vNormal;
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
  vNormal = cofactor * aNormal * mirrored;
  vColour = aColour * aTint;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
in vec3 vNormal;
in vec4 vColour;
out vec4 fragColour;
void main() {
  float length2 = dot(vNormal, vNormal);
  vec3 n = length2 > 1e-12 ? vNormal * inversesqrt(length2) : vec3(0.0, 1.0, 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 light = ambient + uSunColour * max(dot(n, uToSun), 0.0);
  fragColour = vec4(vColour.rgb * light, vColour.a);
}
)";

}  // namespace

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

void MeshPass::Draw(std::vector<MeshItem>& opaque, std::vector<MeshItem>& seeThrough,
                    const glm::mat4& viewProjection, const Lighting& lighting) {
  if (opaque.empty() && seeThrough.empty()) return;
  std::sort(opaque.begin(), opaque.end(),
            [](const MeshItem& a, const MeshItem& b) { return a.gpu < b.gpu; });
  std::sort(seeThrough.begin(), seeThrough.end(),
            [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });

  instances_.clear();
  for (const auto* list : {&opaque, &seeThrough})
    for (const MeshItem& item : *list) {
      const float* m = glm::value_ptr(item.model);
      instances_.insert(instances_.end(), m, m + 16);
      instances_.insert(instances_.end(), {item.tint.r, item.tint.g, item.tint.b, item.tint.a});
    }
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
  DrawRuns(opaque, 0, false);
  if (!seeThrough.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The far side of a see-through mesh would darken it a second time.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawRuns(seeThrough, static_cast<GLsizei>(opaque.size()), true);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

void MeshPass::DrawRuns(const std::vector<MeshItem>& items, GLsizei firstInstance, bool oneByOne) {
  size_t i = 0;
  while (i < items.size()) {
    size_t end = i + 1;
    if (!oneByOne)
      while (end < items.size() && items[end].gpu == items[i].gpu) ++end;
    const GpuMesh& gpu = *items[i].gpu;
    if (oneByOne) glFrontFace(items[i].mirrored ? GL_CW : GL_CCW);
    glBindVertexArray(gpu.vertexArray);
    // The instance attributes read from the shared buffer, at this run's first instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    BindMeshInstanceAttributes(firstInstance + static_cast<GLsizei>(i));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - i));
    i = end;
  }
}

}  // namespace tl
