/*
 * Creates and places UI objects under a given parent for the panel layouts. Box and Label add
 * their graphic to an object made by Element; TextButton combines a touchable Box, a Label inside
 * it and a Button on the box's own object. Stretched covers the parent instead of taking an anchor
 * and a size. New objects are left as created, so callers hide them, connect clicks and keep the
 * references they need.
 */
#include "ui/interface_builder_parts.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace ui::build {

platform::RectTransform& Element(platform::RectTransform& parent, const std::string& name,
                                 platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size) {
  platform::RectTransform& rect = platform::CreateUiObject(parent, name);
  // Both anchors are the same point, so the size delta is the element's full size and does not
  // follow the parent's.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

void HugEdge(platform::RectTransform& rect, int side) {
  constexpr float kHalfReferenceWidth = 540;
  const float edge = side < 0 ? 0.0f : 1.0f;
  rect.SetAnchors({edge, rect.AnchorMin().y}, {edge, rect.AnchorMax().y});
  // The pivot lies that half width from the centre, towards the middle of the
  // screen, so the anchored position measures from there.
  const float width = std::max(rect.SizeDelta().x, 1.0f);
  // For a width of 300 on the left side this is 0.5 - 540 / 300 = -1.3, which is 540 left of the
  // element's own centre. An anchored x of 0 then puts that centre 540 inside the left edge. The
  // width is held to at least 1 to avoid dividing by zero; if the size changes later, call this
  // again.
  rect.SetPivot({0.5f + float(side < 0 ? -1 : 1) * kHalfReferenceWidth / width, rect.Pivot().y});
}

platform::RectTransform& Stretched(platform::RectTransform& parent, const std::string& name) {
  platform::RectTransform& rect = platform::CreateUiObject(parent, name);
  rect.Stretch();
  return rect;
}

platform::Image& Box(platform::RectTransform& parent, const std::string& name, platform::Vec2 anchor,
                     platform::Vec2 position, platform::Vec2 size, platform::Color color, bool touch) {
  platform::Image& image =
      Element(parent, name, anchor, position, size).Object().AddComponent<platform::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(touch);
  return image;
}

platform::Text& Label(platform::RectTransform& parent, const std::string& name, const std::string& text,
                      int fontSize, platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                      platform::TextAlignment alignment) {
  platform::Text& label =
      Element(parent, name, anchor, position, size).Object().AddComponent<platform::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  label.SetColor(Colors::Text);
  label.SetBold(true);
  label.SetRaycastTarget(false);
  return label;
}

platform::Button& TextButton(platform::RectTransform& parent, const std::string& name,
                             const std::string& caption, int fontSize, platform::Vec2 anchor,
                             platform::Vec2 position, platform::Vec2 size, platform::Color color) {
  // The box takes pointers and the label does not, so a press on the caption reaches the button.
  platform::Image& image = Box(parent, name, anchor, position, size, color, true);
  platform::RectTransform& rect = *image.GetComponent<platform::RectTransform>();
  Label(rect, "Label", caption, fontSize, Anchor::Center, {0, 0}, size);
  return image.Object().AddComponent<platform::Button>();
}

// Dereferences without a check, so the component's object must have a RectTransform.
platform::RectTransform& RectOf(platform::Component& c) { return *c.GetComponent<platform::RectTransform>(); }

platform::Graphic& TouchArea(platform::RectTransform& parent) {
  platform::Graphic& area = parent.Object().AddComponent<platform::Graphic>();
  area.SetRaycastTarget(true);
  return area;
}

}  // namespace ui::build
