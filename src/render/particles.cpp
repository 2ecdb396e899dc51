#include "render/particles.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

constexpr float kTwoPi = 6.28318531f;

// A well-mixed 32-bit hash, for repeatable per-particle random numbers.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// A number in [0, 1) from the seed, the particle and which draw of it this is.
float Draw(uint32_t seed, int particle, int which) {
  uint32_t h =
      Mix(seed ^ Mix(static_cast<uint32_t>(particle) * 7919U + static_cast<uint32_t>(which)));
  return static_cast<float>(h >> 8) / 16777216.0f;
}

glm::vec3 SphereDirection(float a, float b) {
  float z = a * 2.0f - 1.0f;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  float phi = b * kTwoPi;
  return {r * std::cos(phi), z, r * std::sin(phi)};
}

}  // namespace

void SimulateBurst(const BurstState& burst, std::vector<Particle>& out) {
  if (burst.count <= 0 || burst.lifetime <= 0.0f || burst.age < 0.0f || burst.age >= burst.lifetime)
    return;
  const int count = std::min(burst.count, kMaxBurstParticles);
  const float life = burst.age / burst.lifetime;
  const float t = burst.age;
  // Full strength for the first 40 % of the life, then a smooth fade to nothing.
  const float fade = life < 0.4f ? 1.0f : 1.0f - (life - 0.4f) / 0.6f;
  const float s = burst.scale;
  for (int i = 0; i < count; ++i) {
    Particle particle;
    float a = Draw(burst.seed, i, 0), b = Draw(burst.seed, i, 1), c = Draw(burst.seed, i, 2);
    glm::vec3 offset(0.0f);
    float alpha = fade;
    if (burst.kind == "firework") {
      // Fast outward flight slowed by drag, then a fall; the sparks twinkle as they die away.
      float speed = 3.4f + 1.4f * c;
      float drag = 2.2f;
      float travel = speed * (1.0f - std::exp(-drag * t)) / drag;
      offset = SphereDirection(a, b) * travel * s;
      offset.y -= 0.6f * t * t * s;
      particle.radius = (0.24f - 0.14f * life) * s;
      if (life > 0.4f) alpha *= 0.7f + 0.3f * std::sin(38.0f * t + kTwoPi * a);
      glm::vec3 lighten(0.35f * Draw(burst.seed, i, 3));
      particle.colour =
          glm::vec4(glm::min(glm::vec3(burst.colour) + lighten, glm::vec3(1.0f)), burst.colour.a);
    } else if (burst.kind == "fade") {
      // The sparks stand where a firework would have spread them and fade in place.
      offset = SphereDirection(a, b) * (0.6f + 1.0f * c) * s;
      offset.y += 1.0f * s;
      particle.radius = 0.18f * s;
      alpha = 1.0f - life;
      particle.colour = burst.colour;
    } else if (burst.kind == "splash") {
      float angle = a * kTwoPi;
      float out = (0.8f + 0.8f * b) * t;
      float up = (1.6f + 0.8f * c) * t - 4.5f * t * t;
      offset = glm::vec3(std::cos(angle) * out, std::max(up, 0.0f), std::sin(angle) * out) * s;
      particle.radius = (0.07f + 0.03f * c) * s;
      particle.colour = burst.colour;
    } else {
      glm::vec3 direction = SphereDirection(0.5f + 0.5f * a, b);
      offset = direction * (0.4f + 0.3f * c) * std::sqrt(t) * s;
      offset.y += 0.3f * t * s;
      particle.radius = (0.12f + 0.25f * life) * s;
      particle.colour = burst.colour;
      alpha *= 0.8f;
    }
    particle.position = burst.origin + offset;
    particle.colour.a *= std::clamp(alpha, 0.0f, 1.0f);
    out.push_back(particle);
  }
}

}  // namespace tl
