/*
 * Draws one frame of sample interface elements through the shared GL fixture and saves it as a PNG
 * for looking at. The scene mixes sprites, partly filled images, a rotated rectangle and wrapped
 * rich text, all placed in canvas units from the screen centre.
 */
#include <gtest/gtest.h>
#include "app/window/screenshot.h"
#include "platform/render_camera.h"
#include "platform/render_mesh.h"
#include "platform/ui_graphic.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_canvas.h"
#include "tests/app/window/gl_fixture.h"
namespace app::window::test {
using namespace platform;
class VisualTmp : public GlTest {};
TEST_F(VisualTmp, Shot) {
  auto& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
  // The return type is spelled out because a lambda would otherwise return the element by value.
  auto el = [&](float x, float y, float w, float h) -> RectTransform& { auto& r = CreateUiObject(canvas.Rect(), "e"); r.SetSizeDelta({w,h}); r.SetAnchoredPosition({x,y}); return r; };
  auto img = [&](float x, float y, float w, float h, const char* sprite, Color c) -> Image& { auto& i = el(x,y,w,h).Object().AddComponent<Image>(); i.SetSprite(sprite); i.SetColor(c); return i; };
  img(0,0,1080,1920,"panel_background",{0.1f,0.3f,0.5f,1});
  img(-300,700,300,300,"icon_coin",Color::White());
  img(100,700,400,150,"button_green",{0.2f,0.8f,0.3f,1});
  auto& w = img(0,-500,500,500,"steering_wheel",{0.9f,0.9f,0.9f,1}); w.GetTransform(); 
  el(0,-500,500,500);
  // Shows 0.7 of the circle, an arc of 252 degrees measured from the top.
  auto& f = img(-300,200,300,300,"circle",{1,0.5f,0,1}); f.SetType(ImageType::Filled); f.SetFillMethod(FillMethod::Radial360); f.SetFillOrigin(FillOrigin::Top); f.SetFillAmount(0.7f);
  auto& h = img(200,200,400,80,"",{1,0,0,1}); h.SetType(ImageType::Filled); h.SetFillAmount(0.4f);
  auto& rot = el(200, 0, 300, 100); rot.SetLocalRotationZ(20); rot.Object().AddComponent<Image>().SetColor({1,1,0,1});
  auto& t = el(0, 450, 1000, 200).Object().AddComponent<Text>();
  t.SetText("LEVEL <color=#ffff00>07</color> <b>bold</b> and a long line that wraps around"); t.SetFontSize(80); t.SetAlignment(TextAlignment::MiddleCenter);
  Draw();
  // Draw() ends with framebuffer 0 bound, so the render target is bound again for the screenshot,
  // which is given no framebuffer of its own.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.Framebuffer());
  std::string e; SaveScreenshot("/tmp/visual.png", kWidth, kHeight, e);
}
}
