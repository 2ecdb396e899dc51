#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace tl {

class Scene;

// What the frame pacer reads of the scene after each step.
struct SceneActivity {
  glm::vec2 screenSize{0.0f};
  // Where the pointer was and whether it was down: a change is the player's input.
  glm::vec2 pointer{0.0f};
  bool pointerDown = false;
  // A screen-filling panel that holds the pointer is shown: a menu, the level-complete or the
  // finished panel covers the board.
  bool covered = false;
  // Something moves that needs every frame to look smooth: a particle effect plays or the camera
  // moved (the opening zoom, a new framing).
  bool lively = false;
  // The game has work spread over the coming frames (a level being made): every frame is
  // stepped, though it need not be drawn.
  bool working = false;
  // The camera's place and size, to see it move.
  glm::vec4 camera{0.0f};
  // A digest of the interface on show (which pieces, their places, texts and colours).
  uint64_t interfaceLook = 0;
};

// Reads `scene` as the pacer needs it; `previous` is the reading of the step before, for the
// camera's movement.
SceneActivity ReadActivity(const Scene& scene, const SceneActivity& previous);

// Decides which stepped frames are drawn, so a game that shows nothing new does not work as hard
// as a busy one: every frame while the player's pointer is in play, for a moment after, and while
// something lively moves; at most `kCalmRate` frames a second when only the sea, the sails and
// the gulls move; and, while a menu or panel covers the board, only when input or a change of
// the interface comes.
class FramePacer {
 public:
  // Frames a second when only calm motions go on.
  static constexpr double kCalmRate = 30.0;
  // Seconds of full rate after the last input, for what a drop or a tap sets moving.
  static constexpr double kAfterInput = 1.0;
  // Seconds between two steps of a covered board, which nothing but input changes.
  static constexpr double kCoveredStep = 0.25;

  // Whether the frame just stepped at `now` (seconds) is to be drawn; counts it drawn if so.
  bool ShouldDraw(double now, const SceneActivity& activity);
  // Seconds to wait (for input, at most) before the next frame is worth stepping.
  double Rest(double now) const;
  // The reading of the last step.
  const SceneActivity& last() const { return last_; }

 private:
  SceneActivity last_;
  bool drawnOnce_ = false;
  // When the next calm frame is due: it moves on by whole calm periods, so a frame let in a
  // little early does not make the next one earlier too.
  double calmTurn_ = 0.0;
  double lastInput_ = -1e9;
};

}  // namespace tl
