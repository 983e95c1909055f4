#pragma once
// The screen the game draws on. The front end (or the headless runner) sets
// what it knows; headless defaults are a 1080 x 1920 portrait phone.
//
//   Screen::Width(), Height()        pixels
//   Screen::FullScreen()
//   Screen::Dpi()                    kFallbackDpi while the real value is unknown
//   Screen::SafeArea()               the whole screen unless the front end set one
//   Screen::SetResolution(w, h, fs)  also resets the safe area to the whole screen
//   Screen::SetDpi(dpi)              0 (or anything not positive) means unknown
//   Screen::SetSafeArea(rect)        clipped to the screen
//   Screen::ResetForTests()
namespace platform {

// Pixels, origin at the bottom left.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const ScreenRect&) const = default;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kFallbackDpi = 160.0f;

  Screen() = delete;

  static int Width();
  static int Height();
  static bool FullScreen();
  static float Dpi();
  static ScreenRect SafeArea();

  // Sizes below 1 pixel are refused with a warning.
  static void SetResolution(int width, int height, bool fullScreen);
  static void SetDpi(float dpi);
  static void SetSafeArea(const ScreenRect& area);

  static void ResetForTests();
};

}  // namespace platform
