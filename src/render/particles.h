#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

// One drawn particle: a round soft dot facing the camera.
struct Particle {
  glm::vec3 position{0.0f};
  float radius = 0.0f;
  glm::vec4 colour{1.0f};
};

// What a burst looks like at one moment.
struct BurstState {
  std::string_view kind;
  int count = 0;
  float lifetime = 1.0f;
  float age = 0.0f;
  glm::vec3 origin{0.0f};
  // World units per unit of the burst's own size (its object's scale).
  float scale = 1.0f;
  glm::vec4 colour{1.0f};
  // Picks the particles' directions; the same seed gives the same burst.
  uint32_t seed = 0;
};

// The most particles one burst draws.
inline constexpr int kMaxBurstParticles = 2000;

// Appends the particles of a burst `age` seconds in: "firework" flies out in a sphere and falls,
// "splash" throws droplets up and out in a ring, "fade" holds still sparks in a ball that only fade
// (a firework without motion), any other kind is a puff that drifts up and spreads. Particles fade
// out toward the end of the lifetime; none are left after it.
void SimulateBurst(const BurstState& burst, std::vector<Particle>& out);

}  // namespace tl
