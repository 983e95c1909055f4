#pragma once
// What the renderer needs to draw the interface: per canvas, bottom canvas
// first, a flat list of items in back-to-front order.
// Strings and runs point into the components and stay valid until the
// interface is next changed; draw the list right away.
#include <array>
#include <string_view>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace platform {

enum class UiDrawKind { Image, RawImage, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  const GameObject* object = nullptr;
  // Screen pixels, y down (world-space canvases: the canvas root's local
  // units, y up). Bottom-left, top-left, top-right, bottom-right of the
  // element's own rectangle.
  std::array<Vec2, 4> corners{};
  UiRect bounds;       // the corners' bounding box
  Vec2 size;           // unrotated size in the same units
  float rotation = 0;  // degrees, counter-clockwise as seen on screen
  platform::Color color;
  bool clipped = false;
  UiRect clip;  // bounds of the RectMask above, same units as the corners

  // Image
  std::string_view sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;
  // RawImage
  std::string_view texture;
  std::array<float, 4> uvRect{0, 0, 1, 1};
  // Text: a run's font size times fontScale is its height in the corners' units.
  const std::vector<TextRun>* runs = nullptr;
  TextAlignment alignment = TextAlignment::UpperLeft;
  int fontSize = 0;
  std::string_view font;
  float fontScale = 1;
};

struct UiCanvasDraw {
  const Canvas* canvas = nullptr;
  CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortOrder = 0;
  float scaleFactor = 1;
  std::vector<UiDrawItem> items;
};

struct UiDrawList {
  std::vector<UiCanvasDraw> canvases;  // bottom first
  size_t ItemCount() const;
  // The first item of an object, or null (tests, tools).
  const UiDrawItem* Find(const GameObject& object) const;
};

// Lays out every root canvas of the engine and lists what to draw.
UiDrawList BuildDrawList(Engine& engine);

}  // namespace platform
