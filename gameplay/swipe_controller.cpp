/*
 * Samples the pointer once per call of the chosen update phase and turns it into button state and
 * travel in inches. Dividing by the screen's dpi makes the threshold a physical distance, whatever
 * the resolution.
 */
#include "gameplay/swipe_controller.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/engine/screen.h"

namespace gameplay {

using platform::Input;

void SwipeController::Sample() {
  const float dpi = platform::Screen::Dpi();
  const platform::Vec2 pointer = Input::MousePosition();
  const platform::Vec3 m{pointer.x / dpi, pointer.y / dpi, 0};
  // Cleared first, so travel is reported for one sample and doesn't linger.
  _vector = {};
  _worldVector = {};
  if (Input::GetMouseButtonDown(0)) {
    m_PreviousMouse = m;
    _isDown = true;
    _isHold = false;
    _isUp = false;
  } else if (Input::GetMouseButton(0)) {
    _isHold = true;
    _isDown = false;
    _isUp = false;
    const float dx = m.x - m_PreviousMouse.x, dy = m.y - m_PreviousMouse.y;
    // The reference point stays put below the threshold, so slow movement adds up: with 0.01,
    // three steps of 0.004 report 0.012 on the third.
    if (std::sqrt(dx * dx + dy * dy) > MoveThreshold) {
      _vector = {dx, dy};
      _worldVector = {dx, 0, dy};
      m_PreviousMouse = m;
    }
  } else {
    _isUp = Input::GetMouseButtonUp(0);
    _isDown = false;
    _isHold = false;
  }
}

void SwipeController::Update() {
  if (UpdateMode == SwipeControllerUpdateMode::Update) Sample();
}
void SwipeController::LateUpdate() {
  if (UpdateMode == SwipeControllerUpdateMode::LateUpdate) Sample();
}
void SwipeController::FixedUpdate() {
  if (UpdateMode == SwipeControllerUpdateMode::FixedUpdate) Sample();
}

}  // namespace gameplay
