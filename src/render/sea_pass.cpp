#include "render/sea_pass.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace tl {
namespace {

// Grid cells along each side of the drawn sea square.
constexpr int kCells = 40;
// The finest grid spacing in world units; coarser views double it as often as needed.
constexpr float kFinestSpacing = 0.5f;
constexpr float kLargestHalfExtent = 4000.0f;

// Each corner of a triangle knows the other two, so the vertex shader finds the facet's normal
// and lights it there; the fragment shader only blends the corner colours. Per pixel that is the
// same picture as lighting each pixel (the light is constant on a flat facet and the colour is
// linear in the wave height), at a fraction of a software rasteriser's work.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCell;
layout(location = 1) in vec2 aNext;
layout(location = 2) in vec2 aLast;
uniform mat4 uViewProjection;
uniform vec2 uOrigin;
uniform float uSpacing;
uniform float uTime;
uniform vec3 uToSun;
out vec3 vColour;
// Four slow swells from different directions, so no single stripe pattern shows.
float Wave(vec2 p, float t) {
  return 0.012 * sin(dot(p, vec2(0.52, 0.17)) + 0.9 * t)
       + 0.010 * sin(dot(p, vec2(-0.19, 0.49)) - 0.7 * t + 1.3)
       + 0.008 * sin(dot(p, vec2(0.37, -0.41)) + 1.1 * t + 2.1)
       + 0.006 * sin(dot(p, vec2(0.83, 0.64)) + 1.6 * t + 0.4);
}
// A corner of the surface, with the waves steepened so the facets read at this gentle height.
vec3 Steep(vec2 p, float h) {
  return vec3(p.x, h * 10.0, p.y);
}
void main() {
  vec2 p = uOrigin + aCell * uSpacing;
  vec2 next = uOrigin + aNext * uSpacing;
  vec2 last = uOrigin + aLast * uSpacing;
  float h = Wave(p, uTime);
  vec3 corner = Steep(p, h);
  vec3 n = normalize(cross(Steep(next, Wave(next, uTime)) - corner,
                           Steep(last, Wave(last, uTime)) - corner));
  if (n.y < 0.0) n = -n;
  vec3 deep = vec3(0.12, 0.48, 0.60);
  vec3 crest = vec3(0.30, 0.68, 0.73);
  vec3 colour = mix(deep, crest, clamp(h / 0.036 * 0.5 + 0.5, 0.0, 1.0));
  float light = 0.82 + 0.25 * max(dot(n, uToSun), 0.0);
  vColour = colour * light;
  gl_Position = uViewProjection * vec4(p.x, -0.05 + h, p.y, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vColour;
out vec4 fragColour;
void main() {
  fragColour = vec4(vColour, 1.0);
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
  const float wanted = glm::max(high.x - low.x, high.y - low.y) * 0.5f + 1.0f;
  area.halfExtent = std::min(wanted, kLargestHalfExtent);
  area.coversView = wanted <= kLargestHalfExtent;
  return area;
}

SeaPass::SeaPass() : program_("sea", kVertexShader, kFragmentShader) {
  viewProjection_ = program_.Uniform("uViewProjection");
  origin_ = program_.Uniform("uOrigin");
  spacing_ = program_.Uniform("uSpacing");
  time_ = program_.Uniform("uTime");
  toSun_ = program_.Uniform("uToSun");

  // Every triangle has corners of its own: each carries its cell and the next two corners
  // counter-clockwise, so all three find the same facet.
  std::vector<float> corners;
  corners.reserve(kCells * kCells * 6 * 6);
  auto triangle = [&corners](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    for (const auto& [self, next, last] :
         {std::array{a, b, c}, std::array{b, c, a}, std::array{c, a, b}})
      corners.insert(corners.end(), {self.x, self.y, next.x, next.y, last.x, last.y});
  };
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const glm::vec2 at(static_cast<float>(x), static_cast<float>(z));
      triangle(at, at + glm::vec2(0, 1), at + glm::vec2(1, 0));
      triangle(at + glm::vec2(1, 0), at + glm::vec2(0, 1), at + glm::vec2(1, 1));
    }
  vertexCount_ = static_cast<GLsizei>(corners.size() / 6);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
               corners.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = 6 * sizeof(float);
  for (GLuint slot = 0; slot < 3; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(slot * 2 * sizeof(float)));
  }
  glBindVertexArray(0);
}

SeaPass::~SeaPass() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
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
  glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
  glBindVertexArray(0);
}

}  // namespace tl
