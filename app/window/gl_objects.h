#pragma once
// Owning handles for OpenGL objects. Each frees its object when it goes; the
// GL context must outlive them.
#include <string>
#include <utility>

#include "app/window/gl.h"

namespace app::window {

template <void (*Free)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  explicit GlHandle(GLuint id) : m_Id(id) {}
  ~GlHandle() { Reset(); }
  GlHandle(GlHandle&& o) noexcept : m_Id(std::exchange(o.m_Id, 0)) {}
  GlHandle& operator=(GlHandle&& o) noexcept {
    if (this != &o) {
      Reset();
      m_Id = std::exchange(o.m_Id, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  GLuint Id() const { return m_Id; }
  explicit operator bool() const { return m_Id != 0; }
  void Reset() {
    if (m_Id) Free(m_Id);
    m_Id = 0;
  }

 private:
  GLuint m_Id = 0;
};

namespace gl_free {
void Buffer(GLuint id);
void VertexArray(GLuint id);
void Texture(GLuint id);
void Framebuffer(GLuint id);
void Renderbuffer(GLuint id);
void Program(GLuint id);
}  // namespace gl_free

using GlBuffer = GlHandle<gl_free::Buffer>;
using GlVertexArray = GlHandle<gl_free::VertexArray>;
using GlTexture = GlHandle<gl_free::Texture>;
using GlFramebuffer = GlHandle<gl_free::Framebuffer>;
using GlRenderbuffer = GlHandle<gl_free::Renderbuffer>;
using GlProgram = GlHandle<gl_free::Program>;

GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();

// Compiles and links; on failure returns an empty program and sets error.
GlProgram BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// A colour texture with a depth buffer to draw into (camera targets, tests).
class RenderTarget {
 public:
  // False (and sets error) when the driver refuses the framebuffer.
  bool Resize(int width, int height, std::string& error);
  void Bind() const;
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  GLuint Texture() const { return m_Colour.Id(); }
  GLuint Framebuffer() const { return m_Framebuffer.Id(); }

 private:
  GlFramebuffer m_Framebuffer;
  GlTexture m_Colour;
  GlRenderbuffer m_Depth;
  int m_Width = 0, m_Height = 0;
};

}  // namespace app::window
