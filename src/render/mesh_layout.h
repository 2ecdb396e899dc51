#pragma once

#include <GLES3/gl3.h>

namespace tl {

// Floats per mesh vertex: position (3), normal (3) and a colour packed in one slot (4 bytes).
inline constexpr int kMeshVertexFloats = 7;

// Attribute slots of the mesh shader.
enum MeshAttribute : GLuint {
  kMeshPosition = 0,
  kMeshNormal = 1,
  kMeshColour = 2,
  // Four columns of the placement matrix, then the tint colour, read once per instance.
  kMeshModel = 3,
  kMeshTint = 7,
};

// Points the position, normal and colour attributes at the bound vertex buffer.
void BindMeshVertexAttributes();
// Points the per-instance attributes at the bound instance buffer, starting at instance `first`.
void BindMeshInstanceAttributes(GLsizei first);

// Bytes per instance: a 4x4 placement matrix and a tint colour.
inline constexpr GLsizei kMeshInstanceBytes = (16 + 4) * sizeof(float);

}  // namespace tl
