/*
 * Works out what a viewer can see, once as a mesh and once as a list of targets. Start creates the
 * mesh and a routine that calls FindVisibleTargets at a fixed period, while LateUpdate redraws the
 * fan. Drawing sweeps ViewCast across the opening, lets FindEdge sharpen the places where
 * neighbouring rays disagree, and joins the points into triangles. Searching instead filters
 * nearby colliders by angle and a line-of-sight ray, then reports the changes against
 * VisibleTargets.
 */
#include "gameplay/field_of_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/collider.h"
#include "platform/physics/queries.h"
#include "platform/render/mesh.h"

namespace gameplay {

using platform::Vec3;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float AngleBetween(Vec3 a, Vec3 b) {
  const float d = a.Length() * b.Length();
  // A zero vector has no direction, and dividing by its length would give NaN.
  if (d <= 0) return 0;
  // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp.
  return std::acos(std::clamp(platform::Dot(a, b) / d, -1.0f, 1.0f)) / kDegToRad;
}
}  // namespace

platform::Transform* FieldOfView::Viewer() const {
  platform::MeshRenderer* filter = ViewMeshFilter.Get();
  return filter ? &filter->GetTransform() : nullptr;
}

Vec3 FieldOfView::Center() const {
  const platform::Transform* viewer = Viewer();
  return viewer ? viewer->Position() : GetTransform().Position();
}

Vec3 FieldOfView::DirectionFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  // A local angle is turned by this object's own yaw, not the viewer's.
  if (!angleIsGlobal) angleInDegrees += GetTransform().EulerAngles().y;
  const float a = angleInDegrees * kDegToRad;
  // Angle 0 points along +z and 90 along +x: sin 90 = 1 and cos 90 = 0 give (1, 0, 0).
  return {std::sin(a), 0, std::cos(a)};
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
  const Vec3 dir = DirectionFromAngle(globalAngle, true);
  platform::RaycastHit hit;
  if (platform::Physics::Raycast(Center(), dir, hit, ViewRadius, m_ObstacleMask))
    return {true, hit.point, hit.distance, globalAngle};
  // A miss counts as a point at full radius, which gives the open parts of the fan their round
  // rim.
  return {false, Center() + dir * ViewRadius, ViewRadius, globalAngle};
}

EdgeInfo FieldOfView::FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const {
  float minAngle = minViewCast.Angle, maxAngle = maxViewCast.Angle;
  EdgeInfo edge;
  // Halves the gap between the two rays, always comparing with the original min ray. Rays at 30
  // and 31 degrees are first split at 30.5; five rounds narrow the edge to 1/32 of a degree. A
  // side no test ray fell on keeps its zero point, which the caller reads as unset.
  for (int i = 0; i < EdgeResolveIterations; ++i) {
    const float angle = (minAngle + maxAngle) / 2;
    const ViewCastInfo cast = ViewCast(angle);
    const bool thresholdExceeded = std::fabs(minViewCast.Distance - cast.Distance) > EdgeDistanceThreshold;
    if (cast.IsHit == minViewCast.IsHit && !thresholdExceeded) {
      minAngle = angle;
      edge.PointA = cast.Point;
    } else {
      maxAngle = angle;
      edge.PointB = cast.Point;
    }
  }
  return edge;
}

void FieldOfView::FindVisibleTargets() {
  const Vec3 center = Center();
  const platform::Transform* viewer = Viewer();
  const Vec3 forward = viewer ? viewer->Forward() : GetTransform().Forward();
  std::vector<platform::Transform*> inView;
  for (platform::Collider* c : platform::Physics::OverlapSphere(center, ViewRadius, m_TargetMask)) {
    platform::Transform& t = c->GetTransform();
    const Vec3 to = t.Position() - center;
    const float distance = to.Length();
    const Vec3 dir = distance < kZeroLength ? Vec3{} : to * (1 / distance);
    // The centre itself counts as straight ahead.
    const float angle = dir == Vec3{} ? 0 : AngleBetween(forward, dir);
    // The opening is split about the forward axis, so 60 degrees admits angles below 30. Written
    // as a negation, the test also rejects NaN.
    if (!(angle < ViewAngle / 2)) continue;
    // The ray stops at the target's distance, so an obstacle behind it does not hide it. At the
    // centre there is no direction to cast along.
    if (distance >= kZeroLength && platform::Physics::Raycast(center, dir, distance, m_ObstacleMask))
      continue;
    inView.push_back(&t);
  }
  auto inNewList = [&inView](const platform::Transform* t) {
    return std::find(inView.begin(), inView.end(), t) != inView.end();
  };
  auto visible = [this](const platform::Transform* t) {
    return std::any_of(VisibleTargets.begin(), VisibleTargets.end(),
                       [t](const auto& e) { return e.Get() == &t->Object(); });
  };
  for (size_t i = 0; i < VisibleTargets.size();) {
    platform::GameObject* o = VisibleTargets[i].Get();
    platform::Transform* t = o ? &o->GetTransform() : nullptr;
    if (t && inNewList(t)) {
      ++i;
      continue;
    }
    // Removed before the event, so listeners see the updated list. The next entry slides into slot
    // i, hence no increment, and a target whose object is gone leaves without an event.
    VisibleTargets.erase(VisibleTargets.begin() + long(i));
    if (t) TargetExit.Invoke(*t);
  }
  for (platform::Transform* t : inView) {
    // Tested against the growing list, so an object found through two colliders enters once.
    if (visible(t)) continue;
    VisibleTargets.emplace_back(&t->Object());
    TargetEnter.Invoke(*t);
  }
}

int FieldOfView::StepCount() const {
  const float steps = std::nearbyint(ViewAngle * MeshResolution);
  // The floor of 1 keeps the step angle's division valid, and the finite check avoids an undefined
  // cast to int.
  return std::isfinite(steps) && steps >= 1 ? int(steps) : 1;
}

void FieldOfView::DrawFieldOfView() {
  platform::Transform* viewer = Viewer();
  if (!viewer || !m_ViewMesh) return;
  // Yaw only, kept a unit rotation (a pitched or rolled viewer must not skew the fan).
  const platform::Quat q = viewer->Rotation();
  const float length = std::sqrt(q.y * q.y + q.w * q.w);
  viewer->SetRotation(length < kZeroLength ? platform::Quat::Identity()
                                           : platform::Quat{0, q.y / length, 0, q.w / length});
  // Read after the rotation was flattened, so the rays match the frame the vertices are converted
  // into.
  const float yaw = viewer->EulerAngles().y;

  const int stepCount = StepCount();
  const float stepAngle = ViewAngle / float(stepCount);
  std::vector<Vec3> points;
  std::optional<ViewCastInfo> previous;
  // Both borders get a ray: 60 steps mean 61 rays, from yaw - 30 to yaw + 30.
  for (int i = 0; i <= stepCount; ++i) {
    const float angle = yaw - ViewAngle / 2 + stepAngle * float(i);
    const ViewCastInfo cast = ViewCast(angle);
    if (previous) {
      const bool thresholdExceeded = std::fabs(previous->Distance - cast.Distance) > EdgeDistanceThreshold;
      // A jump in distance matters only between two hits, where it means two separate obstacles: 2
      // and 5 differ by 3, above the threshold of 1.
      if (previous->IsHit != cast.IsHit || (previous->IsHit && cast.IsHit && thresholdExceeded)) {
        const EdgeInfo edge = FindEdge(*previous, cast);
        if (edge.PointA.Length() > kZeroLength) points.push_back(edge.PointA);
        if (edge.PointB.Length() > kZeroLength) points.push_back(edge.PointB);
      }
    }
    points.push_back(cast.Point);
    previous = cast;
  }

  std::vector<Vec3> vertices(points.size() + 1);
  std::vector<int> triangles;
  vertices[0] = {};
  // The mesh hangs on the viewer, so world points become local ones, with the viewer itself as
  // vertex 0.
  for (size_t k = 0; k < points.size(); ++k) vertices[k + 1] = viewer->InverseTransformPoint(points[k]);
  // Neighbouring points share an edge: three points give (0, 1, 2) and (0, 2, 3).
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    triangles.push_back(0);
    triangles.push_back(int(k + 1));
    triangles.push_back(int(k + 2));
  }
  // Cleared first, so old triangles cannot refer past the end of a shorter vertex list.
  m_ViewMesh->Clear();
  m_ViewMesh->SetVertices(std::move(vertices));
  m_ViewMesh->SetTriangles(std::move(triangles));
  m_ViewMesh->RecalculateNormals();
}

platform::Routine FieldOfView::FindTargetsWithDelay(float delay) {
  platform::WaitForSeconds wait{delay};
  for (;;) {
    // The wait comes first, so no target is reported before one full period has passed.
    co_await wait;
    FindVisibleTargets();
  }
}

void FieldOfView::Start() {
  m_ViewMesh = std::make_shared<platform::Mesh>("View Mesh");
  if (platform::MeshRenderer* filter = ViewMeshFilter.Get()) filter->SetCustomMesh(m_ViewMesh);
  StartRoutine(FindTargetsWithDelay(kTargetSearchPeriod));
}

void FieldOfView::LateUpdate() { DrawFieldOfView(); }

void FieldOfView::OnDisable() {
  // The fan is drawn by another component, so its object has to be switched off explicitly.
  if (platform::MeshRenderer* filter = ViewMeshFilter.Get()) filter->Object().SetActive(false);
}

}  // namespace gameplay
