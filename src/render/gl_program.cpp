/*
 * Builds a GL program from two shader sources and turns a compile or link failure into an
 * exception carrying GL's log. The constructor deletes what it has made before such an exception
 * leaves, because the destructor does not run for an object whose constructor throws. A GL context
 * must be current from construction to destruction.
 */
#include "render/gl_program.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero and is 0 without a log; one zero byte is kept even then,
  // so the result is an empty string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log must be read before the shader is deleted, as it goes with it.
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("The ") + name +
                             (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here; GL frees it once the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = InfoLog(id_, true);
    glDeleteProgram(id_);
    throw std::runtime_error(std::string("The ") + name + " shaders do not link: " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

GLint GlProgram::Uniform(const char* uniformName) const {
  return glGetUniformLocation(id_, uniformName);
}

}  // namespace tl
