// World poses are kept between reads; whatever changes up the chain, a read
// gives exactly what a chain never read before gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/engine/engine.h"

namespace platform {
namespace {

// root > mid > leaf, plus a spare root to move things under.
struct Chain {
  explicit Chain(Engine& engine) {
    root = &engine.CreateObject("root").GetTransform();
    mid = &engine.CreateObject("mid", root).GetTransform();
    leaf = &engine.CreateObject("leaf", mid).GetTransform();
    spare = &engine.CreateObject("spare").GetTransform();
    root->SetLocalPosition({1, 2, 3});
    root->SetLocalRotation(Quat::Euler({10, 20, 30}));
    root->SetLocalScale({2, 2, 2});
    mid->SetLocalPosition({0.5f, -1, 4});
    mid->SetLocalRotation(Quat::Euler({-40, 5, 70}));
    mid->SetLocalScale({1, 3, 0.5f});
    leaf->SetLocalPosition({3, 0.25f, -2});
    leaf->SetLocalRotation(Quat::Euler({15, -80, 5}));
    spare->SetLocalPosition({-7, 1, 0});
    spare->SetLocalRotation(Quat::Euler({0, 90, 0}));
  }
  Transform* root;
  Transform* mid;
  Transform* leaf;
  Transform* spare;
};

bool Same(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ReadAll(const Chain& c) {
  for (const Transform* t : {c.root, c.mid, c.leaf, c.spare}) {
    (void)t->Position();
    (void)t->Rotation();
    (void)t->LossyScale();
  }
}

TEST(TransformPoses, AReadAfterAChangeIsExactlyAFreshOne) {
  struct Case {
    const char* what;
    std::function<void(Chain&)> change;
  } cases[] = {
      {"the root moved",
       [](Chain& c) {
         c.root->SetPosition({4, 5, 6});
       }},
      {"the root turned",
       [](Chain& c) {
         c.root->Rotate({0, 30, 0}, Space::World);
       }},
      {"the root scaled",
       [](Chain& c) {
         c.root->SetLocalScale({1, 0.5f, 2});
       }},
      {"the middle turned",
       [](Chain& c) {
         c.mid->SetLocalEulerAngles({5, 6, 7});
       }},
      {"the leaf placed in the world",
       [](Chain& c) {
         c.leaf->SetPositionAndRotation({9, 8, 7}, Quat::Euler({1, 2, 3}));
       }},
      {"the root moved above many",
       [](Chain& c) {
         for (int i = 0; i < 10; ++i) c.root->Object().GetEngine().CreateObject("extra", c.root);
         c.root->SetPosition({4, 5, 6});
       }},
      {"the middle moved to the spare", [](Chain& c) { c.mid->SetParent(c.spare, true); }},
      {"the middle made a root", [](Chain& c) { c.mid->SetParent(nullptr, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    Chain read(engine), fresh(engine);
    ReadAll(read);  // every world pose kept before the change
    c.change(read);
    c.change(fresh);
    for (const auto& [a, b] : {std::pair{read.root, fresh.root}, std::pair{read.mid, fresh.mid},
                               std::pair{read.leaf, fresh.leaf}}) {
      SCOPED_TRACE(a->Object().Name());
      EXPECT_TRUE(Same(a->Position(), b->Position()));
      EXPECT_TRUE(Same(a->Rotation(), b->Rotation()));
      EXPECT_TRUE(Same(a->LossyScale(), b->LossyScale()));
    }
  }
}

// Carrying a point through a pose by the full formula, for comparison.
Vec3 Through(const Transform& t, Vec3 p) {
  return t.LocalPosition() + t.LocalRotation() * Scale(t.LocalScale(), p);
}
Vec3 FullTransformPoint(const Transform& t, Vec3 p) {
  for (const Transform* at = &t; at; at = at->Parent()) p = Through(*at, p);
  return p;
}
Vec3 FullInverseTransformPoint(const Transform& t, Vec3 p) {
  if (t.Parent()) p = FullInverseTransformPoint(*t.Parent(), p);
  const Vec3 r = t.LocalRotation().Inverse() * (p - t.LocalPosition());
  auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {div(r.x, t.LocalScale().x), div(r.y, t.LocalScale().y), div(r.z, t.LocalScale().z)};
}

// Identity poses on the way (the usual empty grouping objects) are passed
// through by a shortcut; the result must be the full formula's to the bit,
// signs of zeros included, and must follow a pose that stops or starts being
// the identity.
TEST(TransformPoses, PointsThroughIdentityPosesAreExactlyTheFullFormula) {
  Engine engine;
  Transform& top = engine.CreateObject("top").GetTransform();
  Transform& group = engine.CreateObject("group", &top).GetTransform();
  Transform& turned = engine.CreateObject("turned", &group).GetTransform();
  Transform& inner = engine.CreateObject("inner", &turned).GetTransform();
  turned.SetLocalPosition({2.5f, 0, -1});
  turned.SetLocalRotation(Quat::Euler({0, -90, 0}));
  const Vec3 points[] = {{0, 0, 0},      {-0.0f, 0, -0.0f},  {1, -0.0f, 3},      {0.1f, 0.2f, -0.3f},
                         {-5, 7.25f, 0}, {-2.5f, 1e-30f, 3}, {2.5f, 0.0f, -1.0f}};
  const std::function<void()> changes[] = {
      [] {},
      [&] {
        group.SetLocalPosition({-0.0f, 0, 0});
      },  // a -0 is not the identity
      [&] {
        group.SetLocalPosition({0, 0, 0});
      },
      [&] {
        group.SetLocalScale({1, 1, 2});
      },
      [&] {
        group.SetLocalScale({1, 1, 1});
      },
      [&] {
        top.SetLocalRotation(Quat::Euler({0, 0, 45}));
      },
      [&] { top.SetLocalRotation(Quat::Identity()); },
      [&] { inner.SetParent(&group, false); },
      [&] {
        engine.CreateObject("late", &turned).GetTransform().SetLocalPosition({1, -0.0f, 2});
      },
      [&] { group.SetParent(nullptr, false); },
      [&] {
        top.SetLocalPosition({0, 0.5f, 0});
      },
      [&] { group.SetParent(&top, false); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    const Transform* late = turned.Find("late");
    for (const Transform* t :
         std::initializer_list<const Transform*>{&top, &group, &turned, &inner, late ? late : &inner})
      for (const Vec3 p : points) {
        SCOPED_TRACE("change " + std::to_string(i) + ", " + t->Object().Name());
        EXPECT_TRUE(Same(t->TransformPoint(p), FullTransformPoint(*t, p)));
        EXPECT_TRUE(Same(t->InverseTransformPoint(p), FullInverseTransformPoint(*t, p)));
        const Vec3 far{INFINITY, p.y, p.z};  // takes the full way back, whatever it gives
        EXPECT_TRUE(Same(t->InverseTransformPoint(far), FullInverseTransformPoint(*t, far)));
        if (t->Parent()) {
          EXPECT_TRUE(Same(t->Position(), FullTransformPoint(*t->Parent(), t->LocalPosition())));
        }
      }
  }
}

// A write that keeps every bit of the stored pose is no change: nothing is
// marked moved for the physics; a -0 where a 0 was is a change.
TEST(TransformPoses, AWriteThatKeepsEveryBitIsNoChange) {
  Engine engine;
  engine.TrackMovedTransforms(true);
  Chain c(engine);
  const Vec3 position = c.leaf->Position();
  const Quat rotation = c.leaf->Rotation();
  const std::function<void(Transform&)> same[] = {
      [](Transform& t) { t.SetLocalPosition(t.LocalPosition()); },
      [](Transform& t) { t.SetLocalRotation(t.LocalRotation()); },
      [](Transform& t) { t.SetLocalScale(t.LocalScale()); },
      [&](Transform& t) { t.SetPositionAndRotation(position, rotation); },
  };
  c.leaf->SetPositionAndRotation(position, rotation);  // stores the round trip once
  for (size_t i = 0; i < std::size(same); ++i) {
    SCOPED_TRACE(i);
    engine.ClearMovedTransforms();
    same[i](*c.leaf);
    EXPECT_EQ(c.leaf->MovedIndex(), -1);
  }
  c.leaf->SetLocalPosition({-0.0f, 1, 2});
  engine.ClearMovedTransforms();
  c.leaf->SetLocalPosition({0, 1, 2});
  EXPECT_GE(c.leaf->MovedIndex(), 0);
}

}  // namespace
}  // namespace platform
