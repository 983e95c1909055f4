/*
 * Creates and frees OpenGL objects, builds shader programs and keeps an off-screen framebuffer at
 * a requested size. The functions in gl_free serve as GlHandle's template arguments, which ties
 * each handle type to its own delete call. BuildProgram and RenderTarget::Resize report failure
 * through their result and an error text. Everything here needs a current GL context.
 */
#include "app/window/gl_objects.h"

#include <vector>

namespace app::window {

namespace gl_free {
void Buffer(GLuint id) { glDeleteBuffers(1, &id); }
void VertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void Texture(GLuint id) { glDeleteTextures(1, &id); }
void Framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void Renderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
void Program(GLuint id) { glDeleteProgram(id); }
}  // namespace gl_free

GlBuffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}

GlVertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // Never empty, so the returned text is terminated even when the driver has no log.
  std::vector<char> text(size_t(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
  return text.data();
}

// Returns 0 on failure.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log has to be read before the shader is deleted.
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return {};
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The shader IDs are plain numbers without an owning handle, so this path frees the first by
    // hand.
    glDeleteShader(vs);
    return {};
  }
  GlProgram program(glCreateProgram());
  glAttachShader(program.Id(), vs);
  glAttachShader(program.Id(), fs);
  glLinkProgram(program.Id());
  // GL only marks an attached shader for deletion and frees it with the program, so the paths
  // below need no clean-up.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    // A longer link log is cut to 1023 characters.
    std::vector<char> text(1024, '\0');
    glGetProgramInfoLog(program.Id(), GLsizei(text.size()), nullptr, text.data());
    error = std::string("shader link: ") + text.data();
    return {};
  }
  return program;
}

bool RenderTarget::Resize(int width, int height, std::string& error) {
  // The handle is tested as well because a failed attempt empties it: asking for the same size
  // again then retries instead of reporting success.
  if (width == m_Width && height == m_Height && m_Framebuffer) return true;
  m_Width = width;
  m_Height = height;
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  // Assigning a new handle frees the old object, so IDs taken from Texture() or Framebuffer()
  // before a change of size are no longer valid.
  m_Framebuffer = GlFramebuffer(id);
  glGenTextures(1, &id);
  m_Colour = GlTexture(id);
  glGenRenderbuffers(1, &id);
  m_Depth = GlRenderbuffer(id);

  glBindTexture(GL_TEXTURE_2D, m_Colour.Id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and this texture has only one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, m_Depth.Id());
  // Depth and stencil share one buffer, matching the combined attachment below.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);

  glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Colour.Id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth.Id());
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Leaves framebuffer 0 bound, on success too, so a caller must Bind or restore its own output
  // afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "render target " + std::to_string(width) + "x" + std::to_string(height) + " incomplete";
    m_Framebuffer.Reset();
    return false;
  }
  return true;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer.Id());
  // The viewport covers the whole target; callers drawing elsewhere next must set theirs again.
  glViewport(0, 0, m_Width, m_Height);
}

}  // namespace app::window
