#pragma once

#include <GLES3/gl3.h>

namespace tl {

// A linked shader program, deleted with this object.
class GlProgram {
 public:
  // Compiles and links the two stages; throws std::runtime_error with the compiler's log,
  // naming the program `name`, when either fails.
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // The GL name of the program.
  GLuint id() const { return id_; }
  // The location of a uniform (-1 when the program does not use it).
  GLint Uniform(const char* uniformName) const;
  // Makes this the program that draws.
  void Use() const { glUseProgram(id_); }

 private:
  GLuint id_ = 0;
};

}  // namespace tl
