// Pure parts of the window: where the camera puts world points, the shapes
// of filled images, and which keys reach the game.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/window/car_look.h"
#include "app/window/frame_renderer.h"
#include "app/window/key_map.h"
#include "app/window/mesh_data.h"
#include "app/window/sprite_looks.h"
#include "app/window/ui_painter.h"
#include "app/window/view_math.h"

namespace app::window {
namespace {

using platform::FillMethod;
using platform::FillOrigin;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

// Checks the projection against pixels worked out by hand, first for points in view and then for
// points that must give no result at all.
TEST(CameraViewTest, WorldPointsLandWhereTheCameraLooks) {
  CameraView view;
  // The 90 degrees are vertical: half of that is 45, so at depth 10 the view reaches 10 units up,
  // which fills the upper 50 pixels. One unit there is 5 pixels in both directions, so 10 to the
  // right lands at 100 + 50 = 150, and the 20 of the last case at 200.
  view.fov = 90;
  view.width = 200;
  view.height = 100;
  struct Case {
    Vec3 cameraAt;
    float yaw;
    Vec3 point;
    Vec2 pixel;
  } cases[] = {
      {{0, 0, 0}, 0, {0, 0, 10}, {100, 50}},     // straight ahead: the centre
      {{0, 0, 0}, 0, {0, 10, 10}, {100, 0}},     // 45 degrees up: the top edge (y down)
      {{0, 0, 0}, 0, {10, 0, 10}, {150, 50}},    // right, squeezed by the 2:1 aspect
      {{5, 0, 0}, 90, {15, 0, 0}, {100, 50}},    // turned to face +x
      {{0, 0, 0}, 90, {10, 0, -20}, {200, 50}},  // facing +x, -z lies to the right
  };
  for (const Case& c : cases) {
    view.position = c.cameraAt;
    view.rotation = Quat::Euler(0, c.yaw, 0);
    const auto p = view.WorldToScreen(c.point);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->pixel.x, c.pixel.x, 0.01f) << c.point.x << "," << c.point.y << "," << c.point.z;
    EXPECT_NEAR(p->pixel.y, c.pixel.y, 0.01f) << c.point.x << "," << c.point.y << "," << c.point.z;
  }
  view.position = {};
  view.rotation = {};
  // A point behind the camera would still divide to some pixel, mirrored, so an empty result is
  // the only way to tell it apart.
  EXPECT_FALSE(view.WorldToScreen({0, 0, -5}).has_value()) << "behind the camera";
  EXPECT_FALSE(view.WorldToScreen({0, 0, 0.1f}).has_value()) << "nearer than the near plane";
  // One unit across at depth 10 spans what the projection says it does.
  EXPECT_NEAR(view.PixelsPerUnit(10),
              view.WorldToScreen({0, 0, 10})->pixel.y - view.WorldToScreen({0, 1, 10})->pixel.y, 0.01f);
}

// A 2 x 1 x 4 body with a cabin over its middle half.
CarLook TestLook(gameplay::CarShapeSpec shape) {
  gameplay::CarData car;
  car.body.size = {2, 1, 4};
  // The body's top is at 0.8 + 0.5 = 1.3, exactly where the cabin's underside lies: 1.55 - 0.25.
  car.body.offset = {0, 0.8f, 0};
  car.parts.push_back({"Cabin", {1.8f, 0.5f, 2}, {0, 1.55f, 0}, platform::Color::White()});
  car.shape = shape;
  return MakeCarLook(car);
}

TEST(CarShellTest, TheTopFallsAwayFromTheCabinAndTheNoseNarrows) {
  gameplay::CarShapeSpec shape;
  shape.bonnet = 0.4f;
  shape.boot = 0.2f;
  shape.nose = 0.3f;
  // Without tumblehome the sides stay upright, so a change in x can come only from the nose.
  shape.tumblehome = 0;
  const CarLook look = TestLook(shape);
  // Places along the car are given in half lengths, from -1 at the rear to 1 at the nose. The
  // cabin covers -1 to 1 of a body reaching from -2 to 2, hence -0.5 to 0.5.
  EXPECT_FLOAT_EQ(look.flatRear, -0.5f);
  EXPECT_FLOAT_EQ(look.flatFront, 0.5f);
  const Vec3 half{1, 0.5f, 2};
  // Points are relative to the body's centre, so 0.5 is its top and -0.5 its sills. ShapeShell
  // moves them in place and keeps their order, on which the indices below rely.
  std::vector<Vec3> p = {{0, 0.5f, 0}, {0, 0.5f, 2}, {0, 0.5f, -2}, {0, -0.5f, 2}, {1, 0, 2}, {1, 0, 0}};
  ShapeShell(look, half, p);
  EXPECT_FLOAT_EQ(p[0].y, 0.5f) << "under the cabin the body keeps its height";
  EXPECT_NEAR(p[1].y, 0.5f - 0.4f, 1e-5f) << "the bonnet falls by its share at the nose";
  EXPECT_NEAR(p[2].y, 0.5f - 0.2f, 1e-5f) << "the boot by its own";
  EXPECT_FLOAT_EQ(p[3].y, -0.5f) << "the sills stay on the ground";
  // The half width of 1 loses the nose's share of 0.3.
  EXPECT_NEAR(p[4].x, 0.7f, 1e-5f) << "the nose is narrower";
  EXPECT_FLOAT_EQ(p[5].x, 1) << "the middle is not";
}

// Both looks share the same boot of 0.5 and differ in the cab, so the two profiles can be compared
// directly.
TEST(CarShellTest, ACabStepsDownWhereACarSlopes) {
  gameplay::CarShapeSpec shape;
  shape.boot = 0.5f;
  gameplay::CarShapeSpec cab = shape;
  cab.cabOver = true;
  cab.cabin = gameplay::CarCabinShape{0.25f, 0.375f, 0.3f};  // the front quarter
  const CarLook sloped = TestLook(shape), stepped = TestLook(cab);
  // The front quarter of a range from -1 to 1 is its last half unit, 0.5 to 1.
  EXPECT_FLOAT_EQ(stepped.flatRear, 0.5f);
  EXPECT_FLOAT_EQ(stepped.flatFront, 1);
  // Just behind the cab the top is already down; just behind a cabin it has barely begun to fall.
  EXPECT_NEAR(TopShare(stepped, 0.4f), 0.5f, 1e-5f);
  // The cabin ends at -0.5, so this is only 0.02 behind it, where a slope has hardly dropped. The
  // stepped top, 0.1 behind its cab, has already lost the whole 0.5.
  EXPECT_GT(TopShare(sloped, -0.52f), 0.99f);
  EXPECT_FLOAT_EQ(TopShare(stepped, 0.75f), 1);
}

TEST(CarShellTest, LampsLandOnTheShellAndNamesGiveTheCarFile) {
  gameplay::CarShapeSpec shape;
  shape.roundness = 1;
  // With every other shaping off, only the rounding can move a lamp.
  shape.tumblehome = shape.bonnet = shape.boot = 0;
  const CarLook look = TestLook(shape);
  // A lamp on the corner of the box's back face moves in onto the rounded corner.
  const Vec3 lamp = OntoShell(look, {0.9f, 0.8f, -2});
  // OntoShell takes positions in the car's own space, not the body's: a height of 0.8 is the
  // middle of the body, and -2 its back face.
  EXPECT_GT(lamp.z, -2) << "pulled in with the corner";
  EXPECT_LT(lamp.x, 0.9f);
  // One in the middle of a face stays where it is.
  const Vec3 middle = OntoShell(look, {0, 0.8f, -2});
  EXPECT_NEAR(Distance(middle, {0, 0.8f, -2}), 0, 1e-5f);
  // The endings _parked and _npc are dropped to find the car, except where nothing would be left
  // of the name.
  for (const auto& [name, id] :
       std::vector<std::pair<std::string, std::string>>{{"car_pebble", "car_pebble"},
                                                        {"Truck_parked", "Truck"},
                                                        {"car_viper_npc", "car_viper"},
                                                        {"_npc", "_npc"}})
    EXPECT_EQ(CarIdOfName(name), id) << name;
}

// The smaller of the two ratios decides the scale, so the whole game screen fits. For 1080x1920 in
// 1000x960 these are 0.93 and 0.5; at 0.5 the picture is 540 wide, and the remaining 460 is split
// into bars of 230.
TEST(FitScreenTest, TheGameScreenKeepsItsShapeInsideTheWindow) {
  const ScreenMap same = FitScreen(540, 960, 540, 960);
  EXPECT_FLOAT_EQ(same.scale, 1);
  EXPECT_EQ(same.offset, (Vec2{0, 0}));
  const ScreenMap wide = FitScreen(1080, 1920, 1000, 960);  // bars left and right
  EXPECT_FLOAT_EQ(wide.scale, 0.5f);
  EXPECT_EQ(wide.offset, (Vec2{230, 0}));
  const Vec2 p{300, 700};
  // Going to the window and back must return the same point, as a mouse position has to undo
  // exactly what drawing did.
  EXPECT_NEAR(wide.ToScreen(wide.ToWindow(p)).x, p.x, 1e-3f);
  EXPECT_NEAR(wide.ToScreen(wide.ToWindow(p)).y, p.y, 1e-3f);
}

// Gives the lowest and highest corner of the points. An empty list returns the starting values,
// 1e9 and -1e9, so a fill that wrongly vanished fails the comparisons.
std::pair<Vec2, Vec2> Extent(const std::vector<Vec2>& points) {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Vec2& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi};
}

// Outlines live in a unit square with y upwards, so a fill of 0.3 from the bottom keeps y from 0
// to 0.3, and one from the top keeps 0.7 to 1.
TEST(ImageFillTest, StraightFillsKeepThePartFromTheirOrigin) {
  const auto square = ShapeOutline(SpriteShape::Rectangle, 0, 0);
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Vec2 lo, hi;
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {0, 0}, {0.3f, 1}},
      {FillMethod::Horizontal, FillOrigin::Right, {0.7f, 0}, {1, 1}},
      {FillMethod::Vertical, FillOrigin::Bottom, {0, 0}, {1, 0.3f}},
      {FillMethod::Vertical, FillOrigin::Top, {0, 0.7f}, {1, 1}},
  };
  for (const Case& c : cases) {
    const auto [lo, hi] = Extent(ClipToFill(square, c.method, c.origin, 0.3f));
    EXPECT_NEAR(lo.x, c.lo.x, 1e-5f);
    EXPECT_NEAR(lo.y, c.lo.y, 1e-5f);
    EXPECT_NEAR(hi.x, c.hi.x, 1e-5f);
    EXPECT_NEAR(hi.y, c.hi.y, 1e-5f);
  }
  // Nothing filled gives no points at all, and a full fill adds none to the outline.
  EXPECT_TRUE(ClipToFill(square, FillMethod::Horizontal, FillOrigin::Left, 0).empty());
  EXPECT_EQ(ClipToFill(square, FillMethod::Horizontal, FillOrigin::Left, 1).size(), square.size());
}

TEST(ImageFillTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
  // A quarter from the top, clockwise, ends at the right; anticlockwise at the left.
  const auto cw = RadialFan(false, FillOrigin::Top, true, 0.25f);
  const auto ccw = RadialFan(false, FillOrigin::Top, false, 0.25f);
  ASSERT_GE(cw.size(), 3u);
  // The fan lists its centre first, then the rim from the start of the sweep to its end. A quarter
  // clockwise therefore runs from (0.5, 1) at the top to (1, 0.5) at the right.
  EXPECT_EQ(cw.front(), (Vec2{0.5f, 0.5f}));
  EXPECT_NEAR(cw[1].x, 0.5f, 1e-5f);
  EXPECT_NEAR(cw[1].y, 1, 1e-5f);
  EXPECT_NEAR(cw.back().x, 1, 1e-4f);
  EXPECT_NEAR(cw.back().y, 0.5f, 1e-4f);
  EXPECT_NEAR(ccw.back().x, 0, 1e-4f);
  // Even a full turn must stay inside the unit square, give or take rounding.
  for (const Vec2& p : RadialFan(false, FillOrigin::Bottom, true, 1)) {
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_LE(p.x, 1 + 1e-5f);
  }
  EXPECT_TRUE(RadialFan(true, FillOrigin::Left, true, 0).empty());
}

TEST(SpriteLookTest, KnownWordsPickShapesAndUnknownNamesStayPlain) {
  EXPECT_EQ(LookUpSprite("Icon_Coin").shape, SpriteShape::Ellipse);
  EXPECT_TRUE(LookUpSprite("Icon_Coin").base.has_value()) << "coins are gold whatever the tint";
  EXPECT_EQ(LookUpSprite("steering_wheel_03").shape, SpriteShape::Wheel);
  // "background" holds "round" but is no circle.
  EXPECT_EQ(LookUpSprite("panel_background").shape, SpriteShape::Rectangle);
  EXPECT_EQ(LookUpSprite("chest_closed").shape, SpriteShape::Chest);
  EXPECT_EQ(LookUpSprite("bonus_vip").shape, SpriteShape::Limo);
  EXPECT_EQ(LookUpSprite("bonus_truck_closed").shape, SpriteShape::Truck);
  const SpriteLook unknown = LookUpSprite("xyz_thing");
  EXPECT_EQ(unknown.shape, SpriteShape::Rectangle);
  // A sprite with no look of its own takes the tint unchanged, its alpha included.
  EXPECT_EQ(Tint(unknown, {0.2f, 0.4f, 0.6f, 0.5f}), (platform::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST(SpriteLookTest, SilhouettesFillFromTheBottomPieceByPiece) {
  for (const SpriteShape shape : {SpriteShape::Chest, SpriteShape::Limo, SpriteShape::Truck}) {
    const auto pieces = ShapePieces(shape, 0, 0);
    ASSERT_FALSE(pieces.empty());
    size_t drawn = 0;
    for (const auto& piece : pieces) {
      // Each piece convex: every turn the same way round.
      float sign = 0;
      for (size_t i = 0; i < piece.size(); ++i) {
        // The indices wrap round, so the corners where the outline closes are tested as well.
        const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
        // The cross product of two successive edges: its sign tells which way the outline turns at
        // b.
        const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Three points in a line, or two that coincide, give a turn near zero. That says nothing
        // about direction and must not set the sign the others are compared with.
        if (std::abs(turn) < 1e-6f) continue;
        if (sign == 0) sign = turn;
        EXPECT_GT(turn * sign, 0) << int(shape);
      }
      // Each piece is clipped on its own but against the height of the whole shape, so a piece
      // lying wholly above 0.4 comes back empty. That is allowed as long as some other piece
      // remains.
      const auto kept = ClipToFill(piece, FillMethod::Vertical, FillOrigin::Bottom, 0.4f);
      drawn += kept.empty() ? 0 : 1;
      for (const Vec2& p : kept) EXPECT_LE(p.y, 0.4f + 1e-5f) << int(shape);
    }
    EXPECT_GT(drawn, 0u) << int(shape) << " shows some of itself at 40 %";
  }
}

// GameKey returns nothing for a key that is not the game's, which is how F1 and the shift key are
// told apart from the driving keys.
TEST(KeyMapTest, DrivingKeysReachTheGameAndThePanelKeyDoesNot) {
  using platform::Key;
  EXPECT_EQ(GameKey(SDLK_w), Key::W);
  EXPECT_EQ(GameKey(SDLK_d), Key::D);
  EXPECT_EQ(GameKey(SDLK_UP), Key::Up);
  EXPECT_EQ(GameKey(SDLK_LEFT), Key::Left);
  EXPECT_EQ(GameKey(SDLK_7), Key::Digit7);
  EXPECT_EQ(GameKey(SDLK_KP_ENTER), Key::Enter);
  EXPECT_FALSE(GameKey(SDLK_F1).has_value());
  EXPECT_FALSE(GameKey(SDLK_LSHIFT).has_value());
}

// Covers each kind of place on a box: face, edge, corner and interior.
TEST(CarShapeTest, RoundedEdgesKeepTheFacesAndPullTheCornersIn) {
  const Vec3 half{0.9f, 0.55f, 2.1f};
  std::vector<Vec3> points{{0, half.y, 0},             // middle of the roof
                           {half.x, 0, 0.5f},          // middle of a side
                           {half.x, half.y, half.z},   // a corner
                           {half.x, half.y, 0},        // on the roof's edge
                           {0.2f, half.y - 0.3f, 0}};  // a dent, below the roof
  RoundEdges(half, 0.3f, points);
  EXPECT_NEAR(points[0].y, half.y, 1e-5f) << "flat faces stay where they were";
  EXPECT_NEAR(points[1].x, half.x, 1e-5f);
  // The core is the box shrunk by the radius on every side, here to 0.6, 0.25 and 1.8. The sharp
  // corner starts about 0.52 from the core's corner, which is 0.3 times the root of 3, and must
  // end up 0.3 from it.
  const Vec3 core = half - Vec3::One() * 0.3f;
  EXPECT_NEAR(platform::Distance(points[2], core), 0.3f, 1e-4f) << "a corner lies on the rounding";
  EXPECT_LT(points[2].x, half.x);
  EXPECT_LT(points[3].x, half.x) << "an edge is bevelled too";
  EXPECT_LT(points[3].y, half.y);
  // At 0.55 - 0.3 = 0.25 this point lies right on the core's upper face, the limit at which
  // rounding begins.
  EXPECT_NEAR(points[4].y, half.y - 0.3f, 1e-5f) << "points inside the core are left alone";

  std::vector<Vec3> flat{{half.x, half.y, half.z}};
  RoundEdges(half, 0, flat);
  EXPECT_EQ(flat[0].x, half.x) << "no radius, no change";
}

TEST(CarShapeTest, CabinsNarrowUpwardsAndArrowsPointDown) {
  float topWidth = 0, bottomWidth = 0;
  // Finds the widest x of the upper and the lower vertices in one pass; the conditional on the
  // left picks which of the two maxima is updated.
  for (const Vertex& v : UnitFrustum({0.8f, 0.6f})) {
    (v.position.y > 0 ? topWidth : bottomWidth) =
        std::max(v.position.y > 0 ? topWidth : bottomWidth, std::abs(v.position.x));
    EXPECT_NEAR(v.normal.Length(), 1, 1e-4f);
  }
  // The frustum spans -0.5 to 0.5, so a top of 0.8 reaches 0.4 while the bottom keeps its full
  // 0.5.
  EXPECT_NEAR(topWidth, 0.4f, 1e-5f);
  EXPECT_NEAR(bottomWidth, 0.5f, 1e-5f);

  const std::vector<Vertex> arrow = UnitArrow();
  ASSERT_FALSE(arrow.empty());
  // The arrow's tip is its lowest vertex, so it is found by height instead of relying on the order
  // in which the vertices are built.
  const auto lowest = std::min_element(arrow.begin(), arrow.end(), [](const Vertex& a, const Vertex& b) {
    return a.position.y < b.position.y;
  });
  EXPECT_NEAR(lowest->position.y, -0.5f, 1e-5f);
  EXPECT_NEAR(lowest->position.x, 0, 1e-5f) << "the tip is on the axis";
  EXPECT_LT(lowest->normal.y, 0) << "the head's faces look down";
}

}  // namespace
}  // namespace app::window
