/*
 * Builds the background grid, moves it, runs a frame and checks that a hundred cells stand at
 * whole-number world positions, filled column by column.
 */
#include "presentation/grid_generator.h"

#include <gtest/gtest.h>

#include "content/background_content.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

TEST(GridGenerator, LaysOutTenByTenCellsColumnByColumnAtStart) {
  Scene scene;
  Object& grid = BuildBackgroundGrid(scene);
  // Wherever the generator stands, the cells keep their world places.
  grid.localPosition = glm::vec3(4.0f, -2.0f, 7.0f);
  // The cells come only with the first frame, so the generator has already been moved when they
  // are placed.
  EXPECT_EQ(grid.ChildCount(), 0u);
  scene.Frame(0.1f);

  ASSERT_EQ(grid.ChildCount(), 100u);
  EXPECT_EQ(grid.ChildAt(0).WorldPosition(), glm::vec3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(grid.ChildAt(1).WorldPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(grid.ChildAt(10).WorldPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(grid.ChildAt(99).WorldPosition(), glm::vec3(9.0f, 9.0f, 0.0f));
  for (size_t n = 0; n < grid.ChildCount(); ++n) {
    const Object& cell = grid.ChildAt(n);
    EXPECT_NE(cell.Get<GridCell>(), nullptr);
    EXPECT_TRUE(cell.Shown());
    // Child n is in column n / 10 and row n % 10: child 37 stands at x = 3, y = 7.
    EXPECT_NEAR(cell.WorldPosition().x, static_cast<float>(n / 10), 1e-5f);
    EXPECT_NEAR(cell.WorldPosition().y, static_cast<float>(n % 10), 1e-5f);
  }

  // Generated once: later frames add nothing.
  scene.Frame(0.1f);
  EXPECT_EQ(grid.ChildCount(), 100u);
}

}  // namespace
}  // namespace tl
