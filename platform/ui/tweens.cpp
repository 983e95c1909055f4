/*
 * Builds tweens that animate a property of an interface element through a getter and a setter. The
 * factories pass their tweens through OnRect or OnGraphic, which set the life link and the kill
 * target. Kill looks tweens up by that same target, so both sides have to name the same object.
 */
#include "platform/ui/tweens.h"

#include <cmath>

namespace platform {

namespace {
// Tweens on a rectangle die with it and are killed through its Transform.
Tween OnRect(RectTransform& rect, Tween t) {
  return t.SetLink(rect.GetLifeToken()).SetTarget(&rect.GetTransform());
}
// The graphic itself is the target here, so killing an element's rectangle tweens leaves its fades
// and colour blends running, and the other way round.
Tween OnGraphic(Graphic& g, Tween t) { return t.SetLink(g.GetLifeToken()).SetTarget(&g); }
}  // namespace

Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 end, float duration) {
  // The lambdas capture this plain pointer, which does not keep the element alive; the life link
  // is what stops the tween once the component is gone.
  RectTransform* r = &rect;
  return OnRect(rect, Tweens::To([r] { return r->AnchoredPosition(); },
                                 [r](Vec2 v) { r->SetAnchoredPosition(v); }, end, duration));
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float endX, float duration) {
  RectTransform* r = &rect;
  return OnRect(rect, Tweens::To([r] { return r->AnchoredPosition().x; },
                                 [r](float x) {
                                   // y is read again at every step, so an AnchorPosY tween can run
                                   // on the same element at the same time without either undoing
                                   // the other.
                                   r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                                 },
                                 endX, duration));
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float endY, float duration) {
  RectTransform* r = &rect;
  return OnRect(rect, Tweens::To([r] { return r->AnchoredPosition().y; },
                                 [r](float y) {
                                   r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                                 },
                                 endY, duration));
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vec2 end, float duration) {
  RectTransform* r = &rect;
  return OnRect(
      rect, Tweens::To([r] { return r->SizeDelta(); }, [r](Vec2 v) { r->SetSizeDelta(v); }, end, duration));
}

Tween UiTweens::Scale(RectTransform& rect, Vec2 end, float duration) {
  RectTransform* r = &rect;
  return OnRect(
      rect, Tweens::To([r] { return r->LocalScale(); }, [r](Vec2 v) { r->SetLocalScale(v); }, end, duration));
}

Tween UiTweens::Scale(RectTransform& rect, float uniformEnd, float duration) {
  return Scale(rect, Vec2{uniformEnd, uniformEnd}, duration);
}

Tween UiTweens::RotateZ(RectTransform& rect, float endDegrees, float duration) {
  RectTransform* r = &rect;
  return OnRect(rect, Tweens::To([r] { return r->LocalRotationZ(); },
                                 [r](float z) { r->SetLocalRotationZ(z); }, endDegrees, duration));
}

Tween UiTweens::FillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return OnGraphic(image, Tweens::To([i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); },
                                     end, duration));
}

Tween UiTweens::FontSize(Text& text, int end, float duration) {
  Text* t = &text;
  // The label holds whole sizes, so the blend runs on floats and rounds only when writing: 14.4
  // sets 14 and 14.5 sets 15. A write also drops the label's parsed runs.
  return OnGraphic(text,
                   Tweens::To([t] { return float(t->FontSize()); },
                              [t](float v) { t->SetFontSize(int(std::lround(v))); }, float(end), duration));
}

Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  return OnGraphic(graphic,
                   Tweens::To([g] { return g->Color(); }, [g](Color c) { g->SetColor(c); }, end, duration));
}

Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
  Graphic* g = &graphic;
  // ColorTo writes the complete colour, alpha included, so running it together with a fade on one
  // graphic makes the two compete for alpha.
  return OnGraphic(
      graphic, Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration));
}

int UiTweens::Kill(RectTransform& rect, bool complete) {
  return Tweens::Kill(&rect.GetTransform(), complete);
}
int UiTweens::Kill(Graphic& graphic, bool complete) { return Tweens::Kill(&graphic, complete); }

}  // namespace platform
