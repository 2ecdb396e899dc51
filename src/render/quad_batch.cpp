/*
 * Gathers coloured quads in memory and sends them to OpenGL ES in shared draw calls. Begin sets
 * the transform, SetState picks texture and blending, the Add functions append four vertices per
 * quad, and Flush uploads and draws what is waiting. Waiting quads are drawn with the state held
 * at that moment, so Begin and SetState flush before changing anything. The caller must Flush
 * after the last quad, as the destructor only frees GL objects.
 */
#include "render/quad_batch.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace tl {
namespace {

// Quads per draw call: their corners fit 16-bit vertex numbers.
constexpr size_t kMaxQuads = 16384;

// Dividing by uTextureSize lets callers give texels: 128 in a texture 512 wide becomes 0.25.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uTransform;
uniform vec2 uTextureSize;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv / uTextureSize;
  vColour = aColour;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// With uCoverageOnly the red channel becomes the alpha of a white texel, so the vertex colour
// alone decides the hue.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform bool uCoverageOnly;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
  vec4 texel = texture(uTexture, vUv);
  if (uCoverageOnly) texel = vec4(1.0, 1.0, 1.0, texel.r);
  fragColour = texel * vColour;
}
)";

// Quads of plain colours pass the vertex colour on.
const char* kPlainFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
  fragColour = vColour;
}
)";

// Clamping comes first because a scaled value outside 0 to 255 would not fit a byte: 0.2 becomes
// 51 and 1.5 becomes 255.
glm::u8vec4 Pack(const glm::vec4& colour) {
  return glm::u8vec4(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

QuadBatch::QuadBatch()
    : program_("quad", kVertexShader, kFragmentShader),
      plainProgram_("plain quad", kVertexShader, kPlainFragmentShader) {
  transformUniform_ = program_.Uniform("uTransform");
  plainTransformUniform_ = plainProgram_.Uniform("uTransform");
  textureSize_ = program_.Uniform("uTextureSize");
  coverageOnly_ = program_.Uniform("uCoverageOnly");
  sampler_ = program_.Uniform("uTexture");

  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    // The last quad starts at 16383 * 4 = 65532 and ends at 65535, the highest 16-bit number; a
    // larger kMaxQuads would wrap around here.
    auto base = static_cast<uint16_t>(q * 4);
    // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and 4, 6,
    // 7.
    indices.insert(indices.end(),
                   {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                    static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
  }
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  // The vertex array remembers this binding, so it must be bound first; Flush then gets the
  // indices by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  // Each attribute keeps the buffer bound to GL_ARRAY_BUFFER at this call, so vertexBuffer_ is
  // bound beforehand even though Flush gives it storage later.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps bytes 0 to 255 back onto 0 to 1, undoing the scaling in Pack.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
  vertices_.reserve(4096);
}

QuadBatch::~QuadBatch() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::Begin(const glm::mat4& transform) {
  Flush();
  program_.Use();
  // Uniforms belong to the program in use, so both programs need the transform: Flush may pick
  // either one.
  glUniformMatrix4fv(transformUniform_, 1, GL_FALSE, glm::value_ptr(transform));
  glUniform1i(sampler_, 0);
  plainProgram_.Use();
  glUniformMatrix4fv(plainTransformUniform_, 1, GL_FALSE, glm::value_ptr(transform));
}

void QuadBatch::SetState(const QuadState& state) {
  if (state == state_) return;
  Flush();
  state_ = state;
}

void QuadBatch::Add(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                    const glm::vec4 (&colours)[4]) {
  // Flushing at 65536 vertices keeps a draw from asking for more indices than the constructor
  // made.
  if (vertices_.size() >= kMaxQuads * 4) Flush();
  for (int k = 0; k < 4; ++k) vertices_.push_back({corners[k], uv[k], Pack(colours[k])});
}

void QuadBatch::Add(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                    const glm::vec4& colour) {
  if (vertices_.size() >= kMaxQuads * 4) Flush();
  glm::u8vec4 packed = Pack(colour);
  for (int k = 0; k < 4; ++k) vertices_.push_back({corners[k], uv[k], packed});
}

void QuadBatch::AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                        const glm::vec4& colour) {
  const glm::vec3 corners[4] = {
      {min.x, min.y, 0.0f}, {max.x, min.y, 0.0f}, {max.x, max.y, 0.0f}, {min.x, max.y, 0.0f}};
  const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  Add(corners, uv, colour);
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  if (state_.texture == 0) {
    plainProgram_.Use();
  } else {
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state_.texture);
    glUniform2fv(textureSize_, 1, glm::value_ptr(state_.textureSize));
    glUniform1i(coverageOnly_, state_.coverageOnly ? 1 : 0);
  }
  if (state_.opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Alpha has its own factors: half-transparent over opaque gives 0.5 + 1 * 0.5 = 1, where
    // GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  // Growth at least doubles, so slowly rising sizes seldom change it: needing 120000 bytes with
  // 100000 at hand gives 200000.
  if (bytes > bufferCapacity_) bufferCapacity_ = std::max(bytes, bufferCapacity_ * 2);
  // Null data asks for fresh storage, so the driver need not wait for earlier draws still reading
  // the old contents.
  glBufferData(GL_ARRAY_BUFFER, bufferCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                 nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace tl
