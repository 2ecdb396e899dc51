#include "render/sea_pass.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace tl {
namespace {

// Grid cells along each side of the drawn sea square.
constexpr int kCells = 40;
// The finest grid spacing in world units; coarser views double it as often as needed.
constexpr float kFinestSpacing = 0.5f;
constexpr float kLargestHalfExtent = 4000.0f;

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCell;
uniform mat4 uViewProjection;
uniform vec2 uOrigin;
uniform float uSpacing;
uniform float uTime;
out vec3 vWorld;
out float vWave;
// Four slow swells from different directions, so no single stripe pattern shows.
float Wave(vec2 p, float t) {
  return 0.012 * sin(dot(p, vec2(0.52, 0.17)) + 0.9 * t)
       + 0.010 * sin(dot(p, vec2(-0.19, 0.49)) - 0.7 * t + 1.3)
       + 0.008 * sin(dot(p, vec2(0.37, -0.41)) + 1.1 * t + 2.1)
       + 0.006 * sin(dot(p, vec2(0.83, 0.64)) + 1.6 * t + 0.4);
}
void main() {
  vec2 p = uOrigin + aCell * uSpacing;
  float h = Wave(p, uTime);
  vWave = h / 0.036;
  vWorld = vec3(p.x, -0.05 + h, p.y);
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform vec3 uToSun;
in vec3 vWorld;
in float vWave;
out vec4 fragColour;
void main() {
  // The facet normal from the screen-space slopes of the surface, with the waves steepened so
  // the facets read at this gentle height.
  vec3 steep = vec3(vWorld.x, vWorld.y * 10.0, vWorld.z);
  vec3 n = normalize(cross(dFdx(steep), dFdy(steep)));
  if (n.y < 0.0) n = -n;
  vec3 deep = vec3(0.12, 0.48, 0.60);
  vec3 crest = vec3(0.30, 0.68, 0.73);
  vec3 colour = mix(deep, crest, clamp(vWave * 0.5 + 0.5, 0.0, 1.0));
  float light = 0.82 + 0.25 * max(dot(n, uToSun), 0.0);
  fragColour = vec4(colour * light, 1.0);
}
)";

}  // namespace

SeaArea SeaAreaInView(const glm::mat4& cameraToWorld, glm::vec2 halfSize) {
  glm::vec3 forward = -glm::normalize(glm::vec3(cameraToWorld[2]));
  if (std::fabs(forward.y) < 0.02f) return {};
  glm::vec3 right(cameraToWorld[0]);
  glm::vec3 up(cameraToWorld[1]);
  glm::vec3 eye(cameraToWorld[3]);
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      glm::vec3 start = eye + right * (sx * halfSize.x) + up * (sy * halfSize.y);
      float t = (kSeaLevel - start.y) / forward.y;
      glm::vec3 hit = start + forward * t;
      low = glm::min(low, glm::vec2(hit.x, hit.z));
      high = glm::max(high, glm::vec2(hit.x, hit.z));
    }
  SeaArea area;
  area.centre = (low + high) * 0.5f;
  // A margin so the waves and the grid snapping never show an edge.
  area.halfExtent =
      std::min(glm::max(high.x - low.x, high.y - low.y) * 0.5f + 1.0f, kLargestHalfExtent);
  return area;
}

SeaPass::SeaPass() : program_("sea", kVertexShader, kFragmentShader) {
  viewProjection_ = program_.Uniform("uViewProjection");
  origin_ = program_.Uniform("uOrigin");
  spacing_ = program_.Uniform("uSpacing");
  time_ = program_.Uniform("uTime");
  toSun_ = program_.Uniform("uToSun");

  std::vector<float> cells;
  cells.reserve((kCells + 1) * (kCells + 1) * 2);
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) cells.insert(cells.end(), {float(x), float(z)});
  std::vector<uint16_t> indices;
  indices.reserve(kCells * kCells * 6);
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      auto at = [](int cx, int cz) { return static_cast<uint16_t>(cz * (kCells + 1) + cx); };
      indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                     at(x, z + 1), at(x + 1, z + 1)});
    }
  indexCount_ = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(float)), cells.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

SeaPass::~SeaPass() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void SeaPass::Draw(const SeaArea& area, float time, const glm::mat4& viewProjection,
                   const Lighting& lighting) {
  if (area.halfExtent <= 0.0f) return;
  // The spacing steps by powers of two and the grid snaps to it, so vertices stay put in the
  // world while the camera moves or zooms a little and the waves do not shimmer.
  float spacing = kFinestSpacing;
  while (spacing * (kCells - 1) < 2.0f * area.halfExtent) spacing *= 2.0f;
  glm::vec2 origin = glm::floor((area.centre - area.halfExtent) / spacing) * spacing;
  // Time wraps after a long session so the float stays precise; every wave's period divides it.
  float wrapped = static_cast<float>(std::fmod(static_cast<double>(time), 36000.0 * 6.28318530718));

  program_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform2fv(origin_, 1, glm::value_ptr(origin));
  glUniform1f(spacing_, spacing);
  glUniform1f(time_, wrapped);
  glUniform3fv(toSun_, 1, glm::value_ptr(lighting.toSun));
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(vertexArray_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
}

}  // namespace tl
