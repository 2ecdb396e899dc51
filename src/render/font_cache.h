#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <GLES3/gl3.h>

#include "render/font.h"

namespace tl {

// A glyph atlas of one face and pixel size with its texture.
struct FontAtlas {
  FontAtlas(const FontFace& face, int pixelSize, FallbackFace* fallback)
      : glyphs(face, pixelSize, fallback) {}
  GlyphAtlas glyphs;
  GLuint texture = 0;
  uint64_t lastUsedFrame = 0;
};

// The faces text is set in: the interface's regular and bold, and the monospaced one for level
// codes, whose letters and digits never look alike (I, l and 1; O and 0).
enum class FontStyle { Regular, Bold, Mono };

// The interface fonts, each baked at every pixel size text is drawn at, so glyphs map one to
// one onto screen pixels. Atlases not drawn for a while are dropped.
class FontCache {
 public:
  // Loads the regular, bold and monospaced faces; a missing bold or monospaced face falls back to
  // the regular one. When the regular face cannot be loaded no text is drawn and `error()` says
  // why. The fallback faces (empty paths for none) give the characters the faces lack, read when
  // first needed.
  FontCache(const std::string& regularPath, const std::string& boldPath,
            const std::string& monoPath, const std::string& regularFallback = "",
            const std::string& boldFallback = "");
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // True when text can be drawn.
  bool available() const { return regular_ != nullptr; }
  // Why no text can be drawn, or empty.
  const std::string& error() const { return error_; }
  // The atlas for text `pixelSize` pixels high (sizes are rounded; very large text uses the
  // largest atlas, scaled). Null when no font is available.
  FontAtlas* Get(FontStyle style, float pixelSize);
  // Sends the atlas's newly baked glyphs to its texture; returns the texture.
  GLuint Upload(FontAtlas& atlas);
  // Counts a frame and drops atlases unused for many frames.
  void EndFrame();

 private:
  std::unique_ptr<FontFace> regular_;
  std::unique_ptr<FontFace> bold_;
  FallbackFace regularFallback_;
  FallbackFace boldFallback_;
  std::unique_ptr<FontFace> mono_;
  std::string error_;
  std::map<std::pair<FontStyle, int>, std::unique_ptr<FontAtlas>> atlases_;
  uint64_t frame_ = 0;
};

// The largest pixel size an atlas is baked at.
inline constexpr int kLargestBakedText = 256;

}  // namespace tl
