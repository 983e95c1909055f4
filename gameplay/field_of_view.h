#pragma once
// The view cone: a flat fan mesh of what a viewer sees up to a radius, cut by
// obstacles, and the list of targets inside the cone with an event when one
// enters or leaves it.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/callback_list.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace gameplay {

struct ViewCastInfo {
  ViewCastInfo(bool isHit, platform::Vec3 point, float distance, float angle)
      : IsHit(isHit), Point(point), Distance(distance), Angle(angle) {}
  bool IsHit;
  platform::Vec3 Point;
  float Distance;
  float Angle;  // degrees
};

struct EdgeInfo {
  platform::Vec3 PointA{}, PointB{};
};

class FieldOfView : public platform::Component {
 public:
  static constexpr float kTargetSearchPeriod = 0.2f;
  static constexpr float kZeroLength = 0.00001f;

  float ViewRadius = 6;
  float ViewAngle = 60;      // full opening, degrees
  float MeshResolution = 1;  // rays per degree
  int EdgeResolveIterations = 5;
  float EdgeDistanceThreshold = 1;
  // Where the mesh is shown; its transform is the viewer.
  platform::Ref<platform::MeshRenderer> ViewMeshFilter;
  // Targets in view, by their objects (their transforms are the targets).
  std::vector<platform::Ref<platform::GameObject>> VisibleTargets;
  core::CallbackList<platform::Transform&> TargetExit, TargetEnter;

  void SetObstacleMask(uint32_t mask) { m_ObstacleMask = mask; }
  void SetTargetMask(uint32_t mask) { m_TargetMask = mask; }

  platform::Vec3 Center() const;
  platform::Vec3 DirectionFromAngle(float angleInDegrees, bool angleIsGlobal) const;
  ViewCastInfo ViewCast(float globalAngle) const;
  EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
  void FindVisibleTargets();
  void DrawFieldOfView();
  // Rays of the fan: ViewAngle x MeshResolution rounded half to even, at least one.
  int StepCount() const;
  const platform::Mesh* ViewMesh() const { return m_ViewMesh.get(); }

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  platform::Routine FindTargetsWithDelay(float delay);
  platform::Transform* Viewer() const;

  std::shared_ptr<platform::Mesh> m_ViewMesh;
  uint32_t m_ObstacleMask = 0, m_TargetMask = 0;
};

}  // namespace gameplay
