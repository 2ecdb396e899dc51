#include "session/pan_zoom.h"

#include <vector>

#include <gtest/gtest.h>

#include "board/hex_grid.h"
#include "content/board_content.h"
#include "content/camera_content.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// The board's cells, as the containers here count them.
constexpr size_t kCells = rules::kBoardCellCount;

constexpr float kSixtieth = 1.0f / 60.0f;

// The game's camera with its opening zoom, run at 60 frames a second.
class PanZoomTest : public ::testing::Test {
 protected:
  void SetUp() override { camera = BuildCamera(scene).Get<Camera>(); }
  // Runs frames until the camera leaves the wide view it took in the first; returns how many ran.
  int FramesUntilItMoves() {
    int frames = 0;
    do {
      scene.Frame(kSixtieth);
      ++frames;
    } while (camera->size == 25.0f && frames < 1000);
    return frames;
  }

  Scene scene;
  Camera* camera = nullptr;
};

TEST_F(PanZoomTest, StaysWideForTwoSecondsThenEasesIn) {
  camera->size = 8.0f;  // whatever the configuration says, the level opens wide
  const int frames = FramesUntilItMoves();
  // The start runs in frame 1, the target changes in frame 121 (2 seconds on), frame 122 eases.
  EXPECT_EQ(frames, 122);
  EXPECT_NEAR(camera->size, 25.0f - 13.0f * 5.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(camera->size, 23.9f, 0.02f);
  const PanZoom& zoom = *camera->object().Get<PanZoom>();
  EXPECT_FALSE(zoom.ZoomEnded());

  float previous = camera->size;
  for (int n = 0; n < 600; ++n) {
    scene.Frame(kSixtieth);
    ASSERT_LT(camera->size, previous + 1e-6f);
    ASSERT_GE(camera->size, 12.0f);
    previous = camera->size;
  }
  EXPECT_NEAR(camera->size, 12.0f, 1e-3f);
  EXPECT_TRUE(zoom.ZoomEnded());
}

// With reduced motion the board is framed at once: the camera starts at its playing distance and
// stays there, and a wish for less motion that comes during the zoom ends it at once.
TEST(PanZoomReduced, FramesTheBoardAtOnceAndStopsAZoomUnderWay) {
  Scene scene;
  scene.device().SetPrefersReducedMotion(true);
  Camera& camera = *BuildCamera(scene).Get<Camera>();
  const PanZoom& zoom = *camera.object().Get<PanZoom>();
  for (int frame = 0; frame < 200; ++frame) {
    scene.Frame(kSixtieth);
    ASSERT_FLOAT_EQ(camera.size, kPlayCameraSize) << "frame " << frame;
    ASSERT_TRUE(zoom.ZoomEnded());
  }

  Scene later;
  Camera& lens = *BuildCamera(later).Get<Camera>();
  for (int frame = 0; frame < 125; ++frame) later.Frame(kSixtieth);
  ASSERT_GT(lens.size, 20.0f) << "the zoom is under way";
  later.device().SetPrefersReducedMotion(true);
  later.Frame(kSixtieth);
  EXPECT_FLOAT_EQ(lens.size, kPlayCameraSize);
  EXPECT_TRUE(lens.object().Get<PanZoom>()->ZoomEnded());
}

TEST_F(PanZoomTest, AFrameLongerThanAFifthOfASecondJumpsToTheTarget) {
  struct Case {
    float frame;
    float expected;
  };
  // From 25 toward 12: t = 5 x frame time, clamped to 1.
  const Case cases[] = {{0.3f, 12.0f}, {0.2f, 12.0f}, {0.1f, 18.5f}, {0.0f, 25.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    Scene fresh;
    Camera& lens = *BuildCamera(fresh).Get<Camera>();
    fresh.Frame(0.0f);
    fresh.Frame(2.0f);  // the routine switches the target at the end of this frame
    ASSERT_FLOAT_EQ(lens.size, 25.0f);
    fresh.Frame(c.frame);
    EXPECT_NEAR(lens.size, c.expected, 1e-4f);
  }
}

TEST(CameraContent, LooksDownAtTheBoardCentreFromThePlayersSide) {
  Scene scene;
  Object& object = BuildCamera(scene);
  Object& board = BuildStoredBoard(scene);
  Camera& camera = *object.Get<Camera>();
  EXPECT_EQ(scene.mainCamera(), &camera);

  std::vector<glm::vec3> cells;
  glm::vec3 centre(0.0f);
  for (const auto& record : DescribeCells(*board.Get<HexGrid>())) cells.push_back(record.position);
  ASSERT_EQ(cells.size(), kCells);
  for (const glm::vec3& cell : cells) centre += cell / static_cast<float>(cells.size());

  // The ray through the middle of a portrait screen comes down steeply from the +z side and meets
  // the sea at the board centre.
  const glm::vec2 screen(1080.0f, 1920.0f);
  const Ray ray = camera.ScreenPointToRay(screen * 0.5f, screen);
  EXPECT_LT(ray.direction.y, -0.7f);
  EXPECT_LT(ray.direction.z, 0.0f);
  EXPECT_NEAR(ray.direction.x, 0.0f, 1e-5f);
  const glm::vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  EXPECT_NEAR(hit.x, centre.x, 1e-3f);
  EXPECT_NEAR(hit.z, centre.z, 1e-3f);

  // At the playing distance the whole board fits a portrait phone, with a margin of a cell.
  camera.size = 12.0f;
  for (const glm::vec3& cell : cells) {
    const glm::vec2 at = camera.WorldToScreenPoint(cell, screen);
    EXPECT_GT(at.x, 80.0f);
    EXPECT_LT(at.x, screen.x - 80.0f);
    EXPECT_GT(at.y, 80.0f);
    EXPECT_LT(at.y, screen.y - 80.0f);
  }
  // Screen up is world -z: the cell furthest toward -z is drawn highest.
  auto screenY = [&](const glm::vec3& p) { return camera.WorldToScreenPoint(p, screen).y; };
  EXPECT_LT(screenY(glm::vec3(0.0f, 0.0f, -5.0f)), screenY(glm::vec3(0.0f, 0.0f, 5.0f)));
}

}  // namespace
}  // namespace tl
