/*
 * Drives a level's car along a route by key commands and writes each command down as a script
 * line, with waits between them, so that the drive can be replayed. Pilot::Run goes frame by frame
 * through prelude, drive, release and epilogue; in the drive phase, Drive works through the
 * route's steps and Follow turns the path into a wheel angle and a speed. Key changes go through
 * Key and Issue, which run the command before the frame is stepped and record it. The held keys,
 * the recorded lines and the cursor frame therefore have to change together.
 */
#include "tools/autopilot/pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>

#include "app/runner/script.h"
#include "app/runner/script_runner.h"
#include "app/runner/session.h"
#include "core/flow/game_manager.h"
#include "core/gear.h"  // EGear
#include "gameplay/level.h"
#include "gameplay/level_template.h"
#include "gameplay/obstacles.h"
#include "gameplay/parking_percentage_controller.h"
#include "gameplay/pedestrian.h"
#include "gameplay/player_car.h"
#include "gameplay/steering_wheel.h"
#include "gameplay/traffic.h"
#include "platform/physics/collider.h"
#include "platform/physics/vehicle_controller.h"

namespace autopilot {

namespace {

using platform::Vec2;
using platform::Vec3;

// 180 divided by pi, for turning radians into degrees and back.
constexpr float kDegPerRad = 57.29578f;
constexpr float kWheelLock = gameplay::SteeringWheel::kOneSideRotationDegree;
// Slowing down for a stop: a rate the car's brakes always beat, so the car
// arrives a little early rather than late.
constexpr float kPlannedDeceleration = 2.5f;

// Drops the height: y of each Vec2 in this file is the world's z.
Vec2 Flat(Vec3 v) { return {v.x, v.z}; }
float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// A vector of almost no length gives (0, 1), so two route points in the same place don't lead to a
// division by zero.
Vec2 Unit(Vec2 v) {
  const float l = v.Length();
  return l > 1e-6f ? v / l : Vec2{0, 1};
}
std::string Fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", double(v));
  return buf;
}
std::string At(Vec2 p) { return "(" + Fmt(p.x) + ", " + Fmt(p.y) + ")"; }

// A polyline followed by pure pursuit; the car's progress along it is kept so
// that a path which doubles back is not cut short.
struct Path {
  // Needs at least two points while it is followed, since the current segment is read as a pair.
  std::vector<Vec2> points;
  // Only grows while a path is followed; BeginStep sets it back to 0 for a new one.
  size_t segment = 0;

  float SegmentLength(size_t i) const { return (points[i + 1] - points[i]).Length(); }

  // Moves the progress on past the segments the car has done; returns the
  // distance left to the end from the car's projection.
  float Advance(Vec2 car) {
    // The last segment is never left. An earlier one is done when the car is within 0.5 m of its
    // end measured along it, or within 1.5 m of the end point in any direction. On a 10 m segment,
    // 9.6 m along is enough however far to the side the car is; 9 m along and 1 m aside passes by
    // nearness (1.4 m).
    while (segment + 1 < points.size() - 1) {
      const Vec2 a = points[segment], b = points[segment + 1];
      const Vec2 dir = Unit(b - a);
      const float t = Dot2(car - a, dir);
      if (t < SegmentLength(segment) - 0.5f && (car - b).Length() > 1.5f) break;
      ++segment;
    }
    const Vec2 a = points[segment], b = points[segment + 1];
    const Vec2 dir = Unit(b - a);
    // The rest of this segment plus all later ones: 4 m into a 10 m segment with 6 m to follow
    // leaves 12. The result is negative once the car is past the end.
    float left = SegmentLength(segment) - Dot2(car - a, dir);
    for (size_t i = segment + 1; i + 1 < points.size(); ++i) left += SegmentLength(i);
    return left;
  }

  // The point `ahead` metres on from the car's projection; past the end the
  // last segment goes on straight.
  Vec2 LookAhead(Vec2 car, float ahead) const {
    const Vec2 a = points[segment], b = points[segment + 1];
    const Vec2 dir = Unit(b - a);
    // A car still behind the segment's start is treated as standing at that start.
    float t = std::max(0.0f, Dot2(car - a, dir)) + ahead;
    size_t i = segment;
    // Carries the rest over into the following segments: 8 m into a 10 m segment with 4 m ahead
    // gives a point 2 m into the next one. The last segment has no limit, so there is still
    // something to steer at near the end.
    while (i + 1 < points.size() - 1 && t > SegmentLength(i)) {
      t -= SegmentLength(i);
      ++i;
    }
    return points[i] + Unit(points[i + 1] - points[i]) * t;
  }
};

// Run passes through these in order and doesn't go back.
enum class Phase { Prelude, Drive, Release, Epilogue };

// What one step is doing now.
enum class Stage { Start, Gear, Follow, Stopping, Waiting };

}  // namespace

struct Pilot::State {
  // Held by reference, so the session has to outlive the pilot.
  app::Session& session;
  Route route;
  PilotSettings settings;

  std::vector<std::string> out;
  int64_t cursor = 0;  // the frame the last command completed in
  // The command now running, null when there is none. Driving waits until it is null, because
  // Issue replaces whatever is here.
  std::unique_ptr<app::ScriptRunner> pending;
  std::deque<std::string> queue;
  std::vector<std::string> epilogue;
  Phase phase = Phase::Prelude;
  std::string failure;

  // Holds only keys pressed through Key. Lines of the prelude and epilogue go straight to Issue
  // and aren't tracked, so ReleaseAll won't let go of their keys.
  std::map<std::string, bool> keys;  // held keys
  // Z was pressed in the gear stage and has to be let up on the next frame.
  bool zTapped = false;

  size_t step = 0;
  size_t groupEnd = 0;  // Go/Back: one past the group's last step
  Stage stage = Stage::Start;
  gameplay::EGear gear = gameplay::EGear::D;
  // False when a park step follows in the same gear and the car should roll on into it.
  bool stopAtEnd = true;
  Path path;
  int stageFrames = 0;
  int stillFrames = 0;  // frames the car has not moved while driven
  Vec2 lastPosition{};
  int restFrames = 0;  // frames left of a let-go after the car stuck
  // The target spot when the park step began; a different target later means that this spot has
  // counted.
  int parkSpotIndex = 0;
  // Where each mover was at the last IsClear call, to work out its velocity.
  std::map<const platform::GameObject*, Vec2> moverLast;

  // AUTOPILOT_TRACE=1 prints where the car is every quarter second.
  const bool trace = std::getenv("AUTOPILOT_TRACE") != nullptr;

  State(app::Session& s, Route r, PilotSettings p) : session(s), route(std::move(r)), settings(p) {}

  // --- commands, run as the runner runs them, and written down ---
  bool Issue(const std::string& line) {
    std::string error;
    auto script = app::ParseScript(line, "autopilot", error);
    if (!script) {
      failure = error;
      return false;
    }
    const int64_t frame = session.FramesRun();
    // The idle frames since the last command become a wait line: with the cursor at 100 and the
    // session at 112 it is "wait 12". Commands issued in the same frame get no wait between them,
    // so the replay also runs them together.
    if (frame > cursor) out.push_back("wait " + std::to_string(frame - cursor));
    cursor = frame;
    out.push_back(line);
    pending = std::make_unique<app::ScriptRunner>(std::move(*script));
    // The command is started in this very frame, before the session steps, as it will be in the
    // replay.
    return Poll();
  }

  // Runs the pending command for this frame; false on a failure.
  bool Poll() {
    if (!pending) return true;
    const auto status = pending->BeforeFrame(session);
    if (status == app::ScriptRunner::Status::Failed) {
      failure = pending->Failure();
      return false;
    }
    if (status != app::ScriptRunner::Status::Running) {
      pending.reset();
      // The cursor moves to the frame of completion, so the frames a long command took itself
      // aren't written again as a wait.
      cursor = session.FramesRun();
    }
    return true;
  }

  bool Key(const std::string& name, bool down) {
    // Drive asks for the same key state frame after frame; only a change gets through, which keeps
    // the script down to real presses and releases.
    if (keys[name] == down) return true;
    keys[name] = down;
    return Issue(std::string("key ") + (down ? "down " : "up ") + name);
  }

  bool ReleaseAll() {
    for (auto& [name, down] : keys)
      if (down && !Key(name, false)) return false;
    return true;
  }

  // --- the car ---
  gameplay::Level* Level() const {
    const core::GameManager* gm = core::GameManager::Instance();
    return gm ? gm->CurrentLevel() : nullptr;
  }
  gameplay::PlayerCar* Car() const {
    gameplay::Level* level = Level();
    return level ? level->PlayerCar() : nullptr;
  }
  platform::VehicleController* Vehicle() const {
    gameplay::PlayerCar* car = Car();
    return car ? car->VehicleController() : nullptr;
  }
  // This and the getters below it use the vehicle without a null check; Drive makes sure there is
  // one before calling them.
  Vec2 CarPosition() const { return Flat(Vehicle()->GetTransform().Position()); }
  Vec2 CarForward() const { return Unit(Flat(Vehicle()->Forward())); }
  Vec2 CarRight() const { return Unit(Flat(Vehicle()->GetTransform().Right())); }
  float Speed() const { return Vehicle()->ForwardSpeed(); }
  bool IsTruck() const { return settings.truck; }

  float Wheelbase() const {
    platform::VehicleController* v = Vehicle();
    const Vec3 c = v->GetTransform().Position();
    const Vec3 f = v->Forward();
    float lo = 0, hi = 0;
    // Projects each wheel on the car's forward axis and takes the spread: wheels at 1.3 in front
    // and 1.4 behind give 2.7. The lower limit of 1.5 keeps the steering formula usable when the
    // wheels lie too close together.
    for (int i = 0; i < v->WheelCount(); ++i) {
      const float along = Dot(v->WheelPosition(i) - c, f);
      lo = std::min(lo, along);
      hi = std::max(hi, along);
    }
    return std::max(1.5f, hi - lo);
  }

  std::string Where() const {
    // Steps are counted from 1 for the reader. After the end of the route the number is one past
    // the total, such as step 6 of 5.
    std::string s = "step " + std::to_string(step + 1) + " of " + std::to_string(route.steps.size());
    if (Vehicle()) s += ", car at " + At(CarPosition()) + " speed " + Fmt(Speed());
    if (gameplay::Level* level = Level()) {
      s += ", spot " + std::to_string(level->TargetParkSpotIndex() + 1);
      if (auto* p = level->Object().GetComponentInChildren<gameplay::ParkingPercentageController>())
        s += " at " + std::to_string(int(p->ParkingPercentage() * 100)) + " %";
    }
    return s;
  }

  // --- steering and speed ---
  bool SteerTo(float wheelTarget) {
    const float now = gameplay::SteeringWheel::Instance() ? gameplay::SteeringWheel::Instance()->Angle() : 0;
    const float error = wheelTarget - now;
    // A key goes down at an error of more than 5 degrees and stays down until the error is 1.5 or
    // less. For a target of 100, Right is pressed below 95 and let go at 98.5. With a single limit
    // the keys would flicker and fill the script.
    const bool right = error > (keys["Right"] ? 1.5f : 5.0f);
    const bool left = error < -(keys["Left"] ? 1.5f : 5.0f);
    return Key("Right", right) && Key("Left", left);
  }

  bool SteerNone() { return Key("Right", false) && Key("Left", false); }

  bool Throttle(float target) {
    const float speed = std::fabs(Speed());
    // The car rolls against its gear, for instance backwards on a slope in D.
    const bool wrongWay =
        (gear == gameplay::EGear::D && Speed() < -0.3f) || (gear == gameplay::EGear::R && Speed() > 0.3f);
    // A car that does not move under the pedal is let go a moment: a lesson
    // may be holding the game until the pedal is released.
    const Vec2 at = CarPosition();
    // Two millimetres in a frame, about 0.12 m/s at 60 frames a second.
    const bool moved = (at - lastPosition).Length() > 0.002f;
    lastPosition = at;
    if (keys["Up"] && (speed < 0.05f || !moved)) {
      // After more than 45 such frames in a row the pedal is let go for 20 frames, beginning with
      // this one, and then the count starts again.
      if (++stillFrames > 45) {
        stillFrames = 0;
        restFrames = 20;
      }
    } else {
      stillFrames = 0;
    }
    if (restFrames > 0) {
      --restFrames;
      return Key("Up", false);
    }
    // Between the two limits the pedal stays as it is: for a target of 4.5 it is pressed below
    // 4.35 and released above 4.5. Slowing down is done only by letting go of Up.
    bool up = keys["Up"];
    if (wrongWay || speed > target)
      up = false;
    else if (speed < target - 0.15f)
      up = true;
    return Key("Up", up);
  }

  // Follows the path in the current gear; true once the end is reached.
  bool Follow(float cruise, bool& arrived) {
    arrived = false;
    const Vec2 car = CarPosition();
    const float left = path.Advance(car);
    const bool reverse = gear == gameplay::EGear::R;
    const float speed = std::fabs(Speed());
    // The faster the car, the farther ahead it aims: 4.1 m at a speed of 2, while 4.5 would give
    // 6.1 and is held to 6 for a car. A truck aims farther so that it doesn't weave.
    const float ahead = std::clamp(2.5f + 0.8f * speed, IsTruck() ? 5.0f : 3.0f, IsTruck() ? 8.0f : 6.0f);
    const Vec2 target = path.LookAhead(car, ahead);
    const Vec2 d = target - car;
    const float dx = Dot2(d, CarRight()), dz = Dot2(d, CarForward());
    // In reverse the forward part changes sign, so a point straight behind gives an angle of 0.
    // The sideways part keeps its sign, because turning the wheel right also takes the tail to the
    // right when backing up.
    const float alpha = std::atan2(dx, reverse ? -dz : dz);
    const float ld = std::max(1.0f, d.Length());
    // The pure pursuit formula: the steering angle whose arc runs through the target point. A
    // wheelbase of 2.7, an angle of 30 degrees and a distance of 5 give atan(0.54), about 28
    // degrees.
    const float delta = std::atan(2 * Wheelbase() * std::sin(alpha) / ld) * kDegPerRad;
    const float maxSteer = std::max(1.0f, Vehicle()->Tuning().maxSteerAngle);
    // Road wheel angle as a share of its maximum, carried over to the steering wheel: half the
    // maximum is half the lock, and anything beyond it is full lock.
    const float wheel = std::clamp(delta / maxSteer, -1.0f, 1.0f) * kWheelLock;
    if (!SteerTo(wheel)) return false;
    float target_speed = cruise;
    // With the wheel turned this far the car slows down, or it would run wide of the path.
    if (std::fabs(wheel) > 300) target_speed = std::min(target_speed, 2.5f);
    if (stopAtEnd) {
      // The speed from which the planned deceleration just stops the car in the distance left, v =
      // sqrt(2ad). With 2.15 m left it is sqrt(5 * 2), about 3.2; far from the end the result is
      // above the cruise speed and changes nothing.
      target_speed =
          std::min(target_speed, std::sqrt(2 * kPlannedDeceleration * std::max(0.0f, left - 0.15f)));
      // Stopped a hair short, where the planned speed is below what the pedal
      // is pressed for, counts as there too: else the car stands for ever.
      if (left < 0.15f || (target_speed < 0.2f && speed < 0.05f)) {
        arrived = true;
        return Key("Up", false);
      }
    } else if (left < 0.5f) {
      // Handed over half a metre early and without lifting the pedal, so the next step takes on a
      // rolling car.
      arrived = true;
    }
    return Throttle(target_speed);
  }

  // --- movers, for clear ---
  std::vector<std::pair<const platform::GameObject*, Vec2>> MoverPoints() const {
    std::vector<std::pair<const platform::GameObject*, Vec2>> points;
    gameplay::Level* level = Level();
    if (!level) return points;
    auto add = [&](const platform::GameObject& o) {
      const platform::Transform& t = o.GetTransform();
      points.emplace_back(&o, Flat(t.Position()));
      // The middles of the box's four sides stand in for its size. Their null object means that
      // IsClear gives them no velocity.
      if (const auto* box = o.GetComponent<platform::BoxCollider>()) {
        const Vec3 s = box->Size();
        points.emplace_back(nullptr, Flat(t.Position() + t.Right() * (s.x / 2)));
        points.emplace_back(nullptr, Flat(t.Position() - t.Right() * (s.x / 2)));
        points.emplace_back(nullptr, Flat(t.Position() + t.Forward() * (s.z / 2)));
        points.emplace_back(nullptr, Flat(t.Position() - t.Forward() * (s.z / 2)));
      }
      // Direct children are tracked as movers of their own: the arm of a turning obstacle moves
      // although the obstacle's own position doesn't.
      for (const platform::Transform* child : t.Children())
        points.emplace_back(&child->Object(), Flat(child->Position()));
    };
    const platform::GameObject& root = level->Object();
    for (const auto* c : root.GetComponentsInChildren<gameplay::CarBehaviour>()) add(c->Object());
    for (const auto* c : root.GetComponentsInChildren<gameplay::NPCPedestrian>()) add(c->Object());
    for (const auto* c : root.GetComponentsInChildren<gameplay::AxeObstacle>()) add(c->Object());
    for (const auto* c : root.GetComponentsInChildren<gameplay::ObstacleMover>()) add(c->Object());
    for (const auto* c : root.GetComponentsInChildren<gameplay::ObstacleRotator>()) add(c->Object());
    for (const auto* c : root.GetComponentsInChildren<gameplay::AutoRotator>()) add(c->Object());
    return points;
  }

  // True when nothing that moves is, or within 1.5 s will be, within the radius.
  bool IsClear(Vec2 at, float radius) {
    bool clear = true;
    std::map<const platform::GameObject*, Vec2> seen;
    for (const auto& [object, p] : MoverPoints()) {
      Vec2 velocity{};
      if (object) {
        const auto last = moverLast.find(object);
        // Velocity is the movement since the last call times 60, so the calls have to come one
        // frame apart. A mover that went 0.1 m has 6 m/s and is looked for up to 9 m further on.
        // One without an earlier position makes the answer false for this frame.
        if (last != moverLast.end())
          velocity = (p - last->second) * 60.0f;
        else
          clear = false;  // not seen before: its way is not known yet
        seen[object] = p;
      }
      // Checks seven moments, from now to 1.5 s ahead in quarter seconds.
      for (float t = 0; t <= 1.5f; t += 0.25f)
        if ((p + velocity * t - at).Length() < radius) clear = false;
    }
    // Replaced only after the loop, which still reads the old positions. Movers that are gone drop
    // out here.
    moverLast = std::move(seen);
    return clear;
  }

  // --- the route ---
  gameplay::EGear GearFor(const Step& s) const {
    if (s.kind == StepKind::Go) return gameplay::EGear::D;
    if (s.kind == StepKind::Back) return gameplay::EGear::R;
    return gameplay::EGear::None;
  }

  void ParkGeometry(Vec2 from, Vec2 facing, Vec2& stop, Vec2& travel, gameplay::EGear& needed) const {
    gameplay::Level* level = Level();
    const auto& spots = level->SourceTemplate()->Data().parkSpots;
    // A target index outside the list is brought to the nearest spot; the level must have at least
    // one.
    const auto& spot = spots[size_t(std::clamp(level->TargetParkSpotIndex(), 0, int(spots.size()) - 1))];
    const Vec2 c(spot.center.x, spot.center.z);
    const float h = spot.heading / kDegPerRad;
    // Heading 0 points along z and 90 along x.
    const Vec2 axis{std::sin(h), std::cos(h)};
    // A spot can be entered from either end: travel is the direction along its axis that leads
    // from the car towards the centre.
    travel = Dot2(c - from, axis) >= 0 ? axis : -axis;
    // A spot in front of the car is driven into, one behind it is backed into.
    needed = Dot2(c - from, facing) >= 0 ? gameplay::EGear::D : gameplay::EGear::R;
    // stopAhead is measured in the direction the car faces. Driving in, a positive value puts the
    // stop past the centre; backing in, the car faces against its travel and stops short of it.
    const Vec2 carForward = needed == gameplay::EGear::D ? travel : -travel;
    stop = c + carForward * settings.stopAhead;
  }

  // Starts the step at `step`.
  void BeginStep() {
    const Step& s = route.steps[step];
    stage = Stage::Start;
    stageFrames = 0;
    if (s.kind == StepKind::Go || s.kind == StepKind::Back) {
      gear = GearFor(s);
      groupEnd = step;
      path.points = {CarPosition()};
      path.segment = 0;
      // Neighbouring steps of the same kind become one path from where the car is now, so it
      // doesn't stop at each point. The whole group runs at the speed of its first step.
      while (groupEnd < route.steps.size() && route.steps[groupEnd].kind == s.kind)
        path.points.push_back(route.steps[groupEnd++].to);
      // Keep rolling into a park that goes on in the same gear.
      stopAtEnd = true;
      if (groupEnd < route.steps.size() && route.steps[groupEnd].kind == StepKind::Park) {
        const Vec2 end = path.points.back();
        // The last leg tells how the car will arrive; in reverse it faces the opposite way.
        const Vec2 last = Unit(end - path.points[path.points.size() - 2]);
        Vec2 stop, travel;
        gameplay::EGear needed;
        ParkGeometry(end, gear == gameplay::EGear::D ? last : -last, stop, travel, needed);
        stopAtEnd = needed != gear;
      }
    } else if (s.kind == StepKind::Park) {
      Vec2 stop, travel;
      ParkGeometry(CarPosition(), CarForward(), stop, travel, gear);
      // A 40 m straight line along the spot's axis that ends at the stop. The car joins it from
      // wherever it is and so is lined up with the spot before it gets there.
      path.points = {stop - travel * 40.0f, stop};
      path.segment = 0;
      stopAtEnd = true;
      parkSpotIndex = Level()->TargetParkSpotIndex();
      groupEnd = step + 1;
    } else {
      groupEnd = step + 1;
    }
  }

  float Cruise(const Step& s) const {
    // A speed given in the route takes precedence over the defaults.
    if (s.speed) return *s.speed;
    switch (s.kind) {
      case StepKind::Go:
        return IsTruck() ? 3.5f : 4.5f;
      case StepKind::Back:
        return IsTruck() ? 2.0f : 2.5f;
      default:
        return IsTruck() ? 1.8f : 2.2f;
    }
  }

  // One frame of driving; false on a failure. Sets `done` when the route is over.
  bool Drive(bool& done) {
    done = false;
    const core::GameManager* gm = core::GameManager::Instance();
    if (!gm || !Vehicle()) {
      failure = "no car in play";
      return false;
    }
    if (gm->GameState() == core::GameState::GameOver) {
      failure = "game over, " + Where();
      return false;
    }
    if (gm->GameState() == core::GameState::LevelPassed) {
      done = true;
      return true;
    }
    if (step >= route.steps.size()) {
      // Route over but the level still open: stand and let it count.
      if (!ReleaseAll()) return false;
      if (++stageFrames > 60 * 12) {
        failure = "the route ended but the level was not passed, " + Where();
        return false;
      }
      return true;
    }
    const Step& s = route.steps[step];
    ++stageFrames;
    if (trace && session.FramesRun() % 15 == 0)
      std::fprintf(stderr, "%lld %s\n", (long long)session.FramesRun(), Where().c_str());
    // Counts per stage, as the counter restarts when the stage changes. A Hold of more than 3600
    // frames would end here too.
    if (stageFrames > 60 * 60) {
      failure = "a step took over a minute, " + Where();
      return false;
    }
    if (stage == Stage::Start) {
      BeginStep();
      // The gear stage is skipped when the gear is already right. Hold and Clear don't follow a
      // path and only bring the car to a stand first.
      stage = (s.kind == StepKind::Go || s.kind == StepKind::Back || s.kind == StepKind::Park) &&
                      Car()->CurrentGear() != gear
                  ? Stage::Gear
                  : (s.kind == StepKind::Hold || s.kind == StepKind::Clear ? Stage::Stopping : Stage::Follow);
      // Starts at 1 and not 0, so the gear stage below can press Z in this same frame: its test is
      // a remainder of 1.
      stageFrames = 1;
    }
    switch (stage) {
      case Stage::Gear:
        // Stop, then move the lever once and wait for the gear to come in.
        if (!SteerNone() || !Key("Up", false)) return false;
        // The frame after the press lets Z up again, which makes it one tap.
        if (zTapped) {
          zTapped = false;
          return Key("Z", false);
        }
        if (Car()->CurrentGear() == gear) {
          stage = Stage::Follow;
          stageFrames = 0;
          return true;
        }
        // Only an almost standing car gets the tap. The tries come at frames 1, 31, 61 and so on,
        // so one tap has half a second to take effect before another could move the lever again.
        if (std::fabs(Speed()) < 0.2f && !keys["Z"] && stageFrames % 30 == 1) {
          zTapped = true;
          return Key("Z", true);
        }
        return true;
      case Stage::Follow: {
        // The spot can count while the car is still rolling in.
        if (s.kind == StepKind::Park &&
            (Level()->TargetParkSpotIndex() != parkSpotIndex || Level()->IsCompleted())) {
          // Leaves the step as soon as the level has taken the spot, without waiting for the car
          // to reach the stop point.
          step = groupEnd;
          stage = Stage::Start;
          return true;
        }
        bool arrived = false;
        if (!Follow(Cruise(s), arrived)) return false;
        if (!arrived) return true;
        if (s.kind == StepKind::Park) {
          stage = Stage::Waiting;
        } else if (stopAtEnd) {
          stage = Stage::Stopping;
        } else {
          // The park step starts on the next frame in the same gear, so the car keeps its speed.
          step = groupEnd;
          stage = Stage::Start;
        }
        stageFrames = 0;
        return true;
      }
      case Stage::Stopping:
        if (!SteerNone() || !Key("Up", false)) return false;
        // The next step, perhaps with a change of gear, has to wait until the car practically
        // stands.
        if (std::fabs(Speed()) > 0.15f) return true;
        if (s.kind == StepKind::Hold || s.kind == StepKind::Clear) {
          stage = Stage::Waiting;
          stageFrames = 0;
          return true;
        }
        step = groupEnd;
        stage = Stage::Start;
        return true;
      case Stage::Waiting:
        if (!SteerNone() || !Key("Up", false)) return false;
        // The frames of a hold count from when the car stands, not from the start of the step.
        if (s.kind == StepKind::Hold && stageFrames < s.frames) return true;
        if (s.kind == StepKind::Clear && !IsClear(s.to, s.radius)) return true;
        if (s.kind == StepKind::Park) {
          // The spot gets twelve seconds to count with the car at rest; after that the drive fails
          // instead of waiting for the frame limit.
          if (Level()->TargetParkSpotIndex() == parkSpotIndex && !Level()->IsCompleted()) {
            if (stageFrames > 60 * 12) {
              failure = "the car stood in the spot but it did not count, " + Where();
              return false;
            }
            return true;
          }
        }
        step = groupEnd;
        stage = Stage::Start;
        return true;
      case Stage::Start:
        break;
    }
    return true;
  }
};

Pilot::Pilot(app::Session& session, Route route, PilotSettings settings)
    : m(std::make_unique<State>(session, std::move(route), settings)) {}
// Defined here, where State is complete, because the unique_ptr needs the full type to delete it.
Pilot::~Pilot() = default;

PilotResult Pilot::Run(const std::vector<std::string>& prelude, const std::vector<std::string>& epilogue) {
  // Good for one run: the phase isn't set back and the recorded lines are moved out at the end.
  State& s = *m;
  PilotResult result;
  s.queue.assign(prelude.begin(), prelude.end());
  s.epilogue = epilogue;
  for (int guard = 0; guard < s.settings.maxFrames; ++guard) {
    if (!s.Poll()) break;
    // Commands that finish at once all run in the same frame; the loop stops at the first that
    // needs more time.
    while (!s.pending && !s.queue.empty()) {
      const std::string line = s.queue.front();
      s.queue.pop_front();
      if (!s.Issue(line)) break;
    }
    if (!s.failure.empty()) break;
    if (!s.pending && s.queue.empty()) {
      if (s.phase == Phase::Prelude) {
        s.phase = Phase::Drive;
        // Taken before the first driving command is recorded, so it marks where in the script the
        // driving begins.
        result.preludeLines = s.out.size();
      }
      if (s.phase == Phase::Drive) {
        bool done = false;
        if (!s.Drive(done)) break;
        if (done) s.phase = Phase::Release;
      }
      if (s.phase == Phase::Release) {
        if (!s.ReleaseAll()) break;
        s.phase = Phase::Epilogue;
        s.queue.assign(s.epilogue.begin(), s.epilogue.end());
        continue;  // the epilogue starts in this frame
      }
      if (s.phase == Phase::Epilogue && !s.pending && s.queue.empty()) {
        // The run counts as passed only when the epilogue has gone through as well.
        result.passed = true;
        break;
      }
    }
    if (!s.session.Step()) {
      s.failure = "the run ended, " + s.Where();
      break;
    }
  }
  // With no failure noted and no pass, the only way here is through the frame limit.
  if (!result.passed && s.failure.empty()) s.failure = "out of time, " + s.Where();
  result.why = s.failure;
  // Lets the caller tell a prelude that didn't work, where another may be tried, from a failed
  // drive.
  result.inPrelude = s.phase == Phase::Prelude;
  result.lines = std::move(s.out);
  return result;
}

}  // namespace autopilot
