/*
 * Copies each graphic's settings into the draw item that BuildDrawList passes in.
 */
#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/ui/draw.h"

namespace platform {

bool Image::Describe(UiDrawItem& item) const {
  item.kind = UiDrawKind::Image;
  item.sprite = m_Sprite;
  item.imageType = m_Type;
  item.fillMethod = m_FillMethod;
  item.fillOrigin = m_FillOrigin;
  item.fillClockwise = m_FillClockwise;
  item.fillAmount = m_FillAmount;
  item.preserveAspect = m_PreserveAspect;
  const bool filled = m_Type == ImageType::Filled || m_Type == ImageType::SlicedFilled;
  // A filled image at amount 0 shows nothing, so no item is listed; Simple and Sliced images
  // ignore the amount here.
  return !(filled && m_FillAmount <= 0);
}

// 1.5 is stored as 1; NaN is caught first because it fails ordinary range comparisons.
void Image::SetFillAmount(float amount) { m_FillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount); }

bool RawImage::Describe(UiDrawItem& item) const {
  item.kind = UiDrawKind::RawImage;
  item.texture = m_Texture;
  item.uvRect = m_UvRect;
  return true;
}

}  // namespace platform
