/*
 * Checks how OrderSolidMeshes sorts mesh items in place and cuts them into runs that share one
 * mesh and one facing. A run is a half-open range of indices into the sorted items, so the checks
 * read the items through the runs after the call.
 */
#include <vector>

#include <gtest/gtest.h>

#include "render/mesh_pass.h"

namespace tl {
namespace {

MeshItem Item(const GpuMesh& gpu, float depth, bool mirrored = false) {
  MeshItem item;
  item.gpu = &gpu;
  item.depth = depth;
  item.mirrored = mirrored;
  return item;
}

TEST(MeshOrderTest, RunsShareOneMeshAndFacingAndGoNearestFirst) {
  // The meshes stay empty because only their addresses are compared. The items point at them, so
  // they must outlive the list.
  const GpuMesh column, ground, tree;
  // Columns far on average, the ground in between, one tree nearest; one mirrored ground piece.
  std::vector<MeshItem> items = {Item(column, 9.0f), Item(ground, 6.0f),       Item(tree, 1.0f),
                                 Item(column, 7.0f), Item(ground, 4.0f, true), Item(ground, 5.0f)};
  std::vector<MeshRun> runs;
  OrderSolidMeshes(items, runs);

  struct Expected {
    const GpuMesh* gpu;
    bool mirrored;
    std::vector<float> depths;
  };
  // Both the nearest depths (1, 4, 5, 7) and the mean depths (1, 4, 5.5, 8) of the runs rise in
  // this order.
  const std::vector<Expected> expected = {{&tree, false, {1.0f}},
                                          {&ground, true, {4.0f}},
                                          {&ground, false, {5.0f, 6.0f}},
                                          {&column, false, {7.0f, 9.0f}}};
  ASSERT_EQ(runs.size(), expected.size());
  for (size_t r = 0; r < runs.size(); ++r) {
    ASSERT_EQ(runs[r].end - runs[r].begin, expected[r].depths.size()) << "run " << r;
    for (size_t k = 0; k < expected[r].depths.size(); ++k) {
      const MeshItem& item = items[runs[r].begin + k];
      EXPECT_EQ(item.gpu, expected[r].gpu) << "run " << r;
      EXPECT_EQ(item.mirrored, expected[r].mirrored) << "run " << r;
      EXPECT_EQ(item.depth, expected[r].depths[k]) << "run " << r << ", near to far inside";
    }
  }
}

TEST(MeshOrderTest, NoItemsNoRuns) {
  std::vector<MeshItem> items;
  // Starts with a leftover run, so the call has to empty the output and not merely add nothing.
  std::vector<MeshRun> runs = {MeshRun{}};
  OrderSolidMeshes(items, runs);
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace tl
