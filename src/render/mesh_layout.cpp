/*
 * Tells OpenGL how a mesh's vertex array reads its attributes. One function lays out the
 * per-vertex data and enables the per-instance slots, which the other then points into the
 * instance buffer. glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that
 * moment, so the vertex array and the matching buffer must be bound before either call.
 */
#include "render/mesh_layout.h"

#include <cstdint>

namespace tl {
namespace {

const void* Offset(uintptr_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

void BindMeshVertexAttributes() {
  constexpr GLsizei stride = kMeshVertexFloats * sizeof(float);
  glEnableVertexAttribArray(kMeshPosition);
  glVertexAttribPointer(kMeshPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
  glEnableVertexAttribArray(kMeshNormal);
  glVertexAttribPointer(kMeshNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
  glEnableVertexAttribArray(kMeshColour);
  glVertexAttribPointer(kMeshColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(6 * sizeof(float)));
  for (GLuint slot = kMeshModel; slot <= kMeshTint; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribDivisor(slot, 1);
  }
}

void BindMeshInstanceAttributes(GLsizei first) {
  // OpenGL ES 3.0 instanced draws always count from instance 0, so the starting instance goes into
  // the offsets: with 80 bytes each, `first` = 3 starts at byte 240, its tint at 304.
  const uintptr_t base = static_cast<uintptr_t>(first) * kMeshInstanceBytes;
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(kMeshModel + column, 4, GL_FLOAT, GL_FALSE, kMeshInstanceBytes,
                          Offset(base + column * 4 * sizeof(float)));
  glVertexAttribPointer(kMeshTint, 4, GL_FLOAT, GL_FALSE, kMeshInstanceBytes,
                        Offset(base + 16 * sizeof(float)));
}

}  // namespace tl
