// The window's picture of a small scene: world through the main camera,
// camera pictures on RawImages, dents on car bodies, and the interface above.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/time.h"
#include "platform/render/body_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/app/window/gl_fixture.h"
#include "ui/shop_inventory.h"
#include "ui/shop_manager.h"
#include "ui/shop_preview_models.h"

namespace app::window::test {
namespace {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// Tests here build a scene in the fixture's engine, draw it and sample the pixels read back; the
// one with a wider window does its own drawing and reading. The helpers return references to
// components living in that engine, so a test can go on changing them between frames.
class RenderTest : public GlTest {
 protected:
  // Yaw is in degrees: at 0 the camera looks along +z, at 180 back along -z. Passing main as false
  // leaves the main camera tag off, so the camera does not compete for the world view and serves
  // through its target texture.
  platform::Camera& MakeCamera(const char* name, Vec3 at, float yaw, Color background, bool main = true) {
    platform::GameObject& o = engine.CreateObject(name);
    if (main) o.SetTag(platform::Camera::kMainCameraTag);
    o.GetTransform().SetPositionAndRotation(at, platform::Quat::Euler(0, yaw, 0));
    platform::Camera& c = o.AddComponent<platform::Camera>();
    c.SetBackgroundColor(background);
    return c;
  }
  platform::MeshRenderer& MakeBox(Vec3 at, Vec3 size, Color colour) {
    auto& r = engine.CreateObject("box").AddComponent<platform::MeshRenderer>();
    r.GetTransform().SetPosition(at);
    r.SetSize(size);
    r.SetColor(colour);
    return r;
  }
  // An element of the overlay canvas, centred at (x, y) canvas units from the
  // screen centre (y up) on the 1080 x 1920 reference.
  platform::RectTransform& Element(platform::Canvas& canvas, float x, float y, float w, float h) {
    auto& r = platform::CreateUiObject(canvas.Rect(), "element");
    r.SetSizeDelta({w, h});
    r.SetAnchoredPosition({x, y});
    return r;
  }
  platform::Canvas& MakeCanvas() { return engine.CreateObject("Canvas").AddComponent<platform::Canvas>(); }
  // Screen pixels of a reference canvas point.
  static Vec2 Px(float x, float y) { return Vec2{540 + x, 960 - y} * (float(kWidth) / 1080.0f); }

  // Drawn as the bytes 51, 102, 204, each channel times 255. Sky() is built on those numbers, so
  // the two have to change together.
  static constexpr Color kSky{0.2f, 0.4f, 0.8f, 1};
};

// The limits leave room for shading: a red surface may darken to 121 as long as green and blue
// stay under 50.
bool Reddish(Rgb c) { return c.r > 120 && c.g < 50 && c.b < 50; }
// The sky colour does not pass for blue, because its green of 102 is over the limit.
bool Bluish(Rgb c) { return c.b > 120 && c.r < 50 && c.g < 50; }
bool Greenish(Rgb c) { return c.g > 200 && c.r < 40 && c.b < 40; }
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
// Lets each channel be off by up to 3 steps.
bool Sky(Rgb c) { return std::abs(c.r - 51) < 4 && std::abs(c.g - 102) < 4 && std::abs(c.b - 204) < 4; }

TEST_F(RenderTest, TheMainCameraSeesTheWorldAndTheInterfaceLiesOnTop) {
  MakeCamera("Main", {0, 0, -10}, 0, kSky);
  MakeBox({0, 0, 0}, {3, 3, 3}, Color::Red());
  platform::Canvas& canvas = MakeCanvas();
  Element(canvas, -440, 860, 200, 200).Object().AddComponent<platform::Image>().SetColor(Color::Green());
  auto& label = Element(canvas, 0, -600, 1000, 300).Object().AddComponent<platform::Text>();
  label.SetText("HELLO");
  label.SetFontSize(200);
  label.SetColor(Color::White());
  label.SetAlignment(platform::TextAlignment::MiddleCenter);
  Draw();

  ASSERT_TRUE(renderer.DrewWorld());
  EXPECT_TRUE(Reddish(At(kWidth / 2, kHeight / 2))) << "the box in front of the camera";
  EXPECT_TRUE(Sky(At(kWidth / 2, 5))) << "the camera's background above it";
  // Works out as (540 - 440, 960 - 860) * 0.2 = (20, 20), the middle of a square of 40 by 40
  // pixels in the top left corner.
  const Vec2 corner = Px(-440, 860);
  EXPECT_TRUE(Greenish(At(int(corner.x), int(corner.y)))) << "the image over the sky";
  // Canvas y runs up and pixel y runs down, so the larger canvas y, -450, gives the top edge. The
  // area is (8, 282) to (208, 342), or 12000 pixels, which puts the upper limit below at 8400
  // white ones.
  const Vec2 lo = Px(-500, -450), hi = Px(500, -750);
  const int letters = Count(int(lo.x), int(lo.y), int(hi.x), int(hi.y), White);
  EXPECT_GT(letters, 100) << "the text's glyphs";
  EXPECT_LT(letters, (hi.x - lo.x) * (hi.y - lo.y) * 0.7f) << "glyphs, not a white block";
}

TEST_F(RenderTest, ACameraPictureShowsWhereARawImageNamesIt) {
  MakeCamera("Main", {0, 0, -10}, 0, kSky);
  // Looks along +z from z -40, so the box at -30 is ten units ahead of it while the main camera at
  // -10 has its back to the box. Blue can reach the screen only through this picture, and the
  // black background cannot be mistaken for it.
  platform::Camera& mirror = MakeCamera("Mirror", {0, 0, -40}, 0, Color::Black(), false);
  mirror.SetTargetTexture("RearMirror");
  MakeBox({0, 0, -30}, {4, 4, 1}, {0, 0, 1, 1});  // behind the main camera, before the mirror's
  platform::Canvas& canvas = MakeCanvas();
  auto& picture = Element(canvas, 0, 700, 400, 200).Object().AddComponent<platform::RawImage>();
  picture.SetTexture("RearMirror");
  auto& unknown = Element(canvas, 0, -800, 300, 100).Object().AddComponent<platform::RawImage>();
  unknown.SetTexture("NoSuchCamera");
  Draw();

  const Vec2 shown = Px(0, 700), missing = Px(0, -800);
  EXPECT_TRUE(Bluish(At(int(shown.x), int(shown.y))));
  // Pixel (108, 352), the middle of the element. The test pins down only what must not be there,
  // not which colour stands in for an unknown name.
  const Rgb blank = At(int(missing.x), int(missing.y));
  EXPECT_FALSE(Bluish(blank));
  EXPECT_FALSE(Sky(blank)) << "an unknown picture still covers its rectangle";
}

TEST_F(RenderTest, ADentedCarBodyLooksDifferentWhereItWasHit) {
  // From z 8, turned by 180 degrees, the camera faces the dent centre at z 2.1, and the body hides
  // the one at -2.1.
  MakeCamera("Main", {0, 0.5f, 8}, 180, kSky);
  platform::DentableBodySpec spec;
  // The order sets the blend shape indices used below: 0 is the front dent, 1 the back.
  spec.dentCentres = {{0, 0, 2.1f}, {0, 0, -2.1f}};  // front, back
  auto& body = engine.CreateObject("Body").AddComponent<platform::SkinnedMeshRenderer>();
  body.SetSharedMesh(platform::MakeDentableBody(spec));
  body.SetColor({0.85f, 0.2f, 0.2f, 1});

  Draw();
  // A copy, because the next Draw() overwrites pixels.
  const std::vector<uint8_t> whole = pixels;
  body.SetBlendShapeWeight(1, 100);  // the back, out of sight
  Draw();
  // Compares every byte, so two frames of an unchanged view must come out identical. Anything in
  // the scene that moved with time would fail here.
  EXPECT_EQ(pixels, whole);
  body.SetBlendShapeWeight(0, 100);
  Draw();
  size_t changed = 0;
  // Steps over four bytes a pixel and compares only the red one. The back dent still has its
  // weight of 100, which the frame before showed to make no difference.
  for (size_t i = 0; i < pixels.size(); i += 4) changed += pixels[i] != whole[i] ? 1 : 0;
  EXPECT_GT(changed, 200u) << "the dent in the front catches the light differently";
}

TEST_F(RenderTest, WithoutAMainCameraOnlyTheInterfaceShows) {
  MakeBox({0, 0, 0}, {3, 3, 3}, Color::Red());
  platform::Canvas& canvas = MakeCanvas();
  Element(canvas, 0, 0, 200, 200).Object().AddComponent<platform::Image>().SetColor(Color::Green());
  Draw();
  EXPECT_FALSE(renderer.DrewWorld());
  EXPECT_TRUE(Greenish(At(kWidth / 2, kHeight / 2)));
  // The red box exists in the engine, but without a tagged camera not one of its pixels may reach
  // the frame.
  EXPECT_EQ(Count(0, 0, kWidth, kHeight, Reddish), 0);
}

// A window wider than the screen shows the screen in the middle; elements
// beyond the screen's edges stay out of the margins.
TEST_F(RenderTest, TheInterfaceStaysInsideTheScreenInAWiderWindow) {
  // SetUp() has set the screen to 216 by 384, while the window here is 432 wide, which leaves
  // margins of 108 pixels. The outer elements are centred 700 units, or 140 pixels, from the
  // middle, past the screen's edge at 108. Unclipped, they would show at x 56 to 96 and 336 to
  // 376.
  platform::Canvas& canvas = MakeCanvas();
  Element(canvas, 0, 0, 200, 200).Object().AddComponent<platform::Image>().SetColor(Color::Green());
  Element(canvas, 700, 0, 200, 200).Object().AddComponent<platform::Image>().SetColor(Color::Green());
  Element(canvas, -700, 0, 200, 200).Object().AddComponent<platform::Image>().SetColor(Color::Green());
  const int w = kWidth * 2, h = kHeight, margin = (w - kWidth) / 2;
  std::string error;
  ASSERT_TRUE(target.Resize(w, h, error)) << error;
  target.Bind();
  s_ImGui->NewFrame(float(w), float(h), 1.0f / 60.0f);
  renderer.Draw(engine, w, h, 1.0f / 60.0f, s_ImGui->Fonts(), target.Framebuffer());
  s_ImGui->Render();
  // ReadBack(), At() and Count() are tied to kWidth, so the wider frame gets its own buffer with
  // rows of w pixels.
  std::vector<uint8_t> window(size_t(w * h * 4), 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.Framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL returns the bottom row first, but whole columns are summed here, so the rows need no
  // flipping.
  const auto greenIn = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        n += Greenish({window[i], window[i + 1], window[i + 2]}) ? 1 : 0;
      }
    return n;
  };
  // The middle element covers 40 by 40 = 1600 pixels, so the limit leaves some slack at its edges.
  EXPECT_GT(greenIn(margin, margin + kWidth), 1000) << "the element on the screen";
  EXPECT_EQ(greenIn(0, margin), 0) << "the left margin";
  EXPECT_EQ(greenIn(margin + kWidth, w), 0) << "the right margin";
}

TEST_F(RenderTest, ShopItemsAreDrawnFromPicturesOfTheirOwnModels) {
  // The manager has static state that outlives a test's engine, so it is cleared here and again at
  // the end, after the manager's object is destroyed.
  ui::ShopManager::ResetForTests();
  auto inventory = std::make_shared<ui::ShopInventory>();
  for (const auto& [name, colour] :
       {std::pair{"wheel_red", Color::Red()}, std::pair{"wheel_blue", Color{0, 0, 1, 1}}}) {
    auto item = std::make_shared<ui::ShopItem>();
    item->UniqueName = item->Icon = name;
    item->Sprite = std::string(name) + "_lever";
    item->ItemCategory = ui::ShopItemCategory::SteeringWheel;
    item->PreviewTemplate = ui::MakeWheelPreview("round", colour);
    inventory->Items.push_back(item);
  }
  engine.CreateObject("Shop").AddComponent<ui::ShopManager>().ShopInventory = inventory;
  // The step comes before the clock is read, so the comparisons after Draw() cover the drawing
  // alone.
  engine.Step();
  platform::Canvas& canvas = MakeCanvas();
  const auto picture = [&](const char* sprite, float y) {
    auto& image = Element(canvas, 0, y, 600, 600).Object().AddComponent<platform::Image>();
    image.SetSprite(sprite);
    image.SetColor(Color::White());
  };
  picture("wheel_red", 600);
  picture("wheel_blue_lever", -300);  // the driving screen's name for it
  const double time = platform::Time::TimeSinceStart();
  const int64_t frames = platform::Time::FrameCount();
  Draw();
  ASSERT_TRUE(renderer.Thumbnails().Built());
  EXPECT_EQ(platform::Time::TimeSinceStart(), time)
      << "the pictures' own stage leaves the game's clock alone";
  EXPECT_EQ(platform::Time::FrameCount(), frames);

  // Searches the 120 by 120 pixels of one picture. The two pictures lie at canvas y 300 to 900 and
  // -600 to 0, so neither count can pick up the other's wheel.
  const auto count = [&](float y, auto pred) {
    const Vec2 lo = Px(-300, y + 300), hi = Px(300, y - 300);
    return Count(int(lo.x), int(lo.y), int(hi.x), int(hi.y), pred);
  };
  // Compares channels with each other instead of with fixed limits, so shaded parts of a wheel
  // count too: (90, 40, 40) passes here but not in Reddish().
  const auto red = [](Rgb c) { return c.r > 80 && c.r > 2 * c.g && c.r > 2 * c.b; };
  const auto blue = [](Rgb c) { return c.b > 80 && c.b > 2 * c.r && c.b > 2 * c.g; };
  EXPECT_GT(count(600, red), 500) << "the red wheel's picture";
  EXPECT_EQ(count(600, blue), 0);
  EXPECT_GT(count(-300, blue), 500) << "the blue wheel's picture under its sprite name";
  EXPECT_EQ(count(-300, red), 0);
  engine.DestroyImmediate(engine.FindObjectOfType<ui::ShopManager>()->Object());
  ui::ShopManager::ResetForTests();
}

}  // namespace
}  // namespace app::window::test
