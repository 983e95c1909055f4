#pragma once
// Fills a level's slots with the guidance and the effects: the car lights and
// the guide arrow among the controllers; the tutorials and the effects
// (confetti, view cone) of the level file in the world. (The rear mirror's
// views are on the play screen.)
//
//   Controllers/Lights        CarLightsController
//   Controllers/GuideArrow    CarGuideArrowController; its child Arrow is the 3D arrow
//   World/Tutorials/BrakeZone       trigger, BrakeTutorialController, BarrierLeft, BarrierRight
//   World/Tutorials/GearLesson      GearTutorialController
//   World/Effects/Confetti    ConfettiManager with Confetti0..3 (particle systems)
//   World/Effects/ViewCone    FieldOfView with its ViewMesh
#include "gameplay/player_car_rig.h"

namespace gameplay {

namespace GuidanceBuilder {
void BuildControllers(LevelBuildContext& context, const DrivingSetup& setup);
void BuildWorld(LevelBuildContext& context, const DrivingSetup& setup);
}  // namespace GuidanceBuilder

}  // namespace gameplay
