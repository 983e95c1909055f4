// Checks a screenshot: its size, that it is not one flat colour, and the
// colour of chosen pixels or how much of the picture has a colour.
//   window_png_check FILE [--size WxH] [--varied] [--pixel X Y RRGGBB TOL]...
//                         [--share RRGGBB TOL MIN_PERCENT]...
// Exit 0 when every check holds, 1 with a line per failed check, 2 on misuse.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// Takes exactly six digits and leaves `out` alone on failure; FF8000 becomes 255, 128, 0.
bool ParseHex(const std::string& text, Rgb& out) {
  if (text.size() != 6) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 16);
  if (*end != '\0') return false;
  out = {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
  return true;
}

// The tolerance applies to each channel separately and includes its limit: with 8, a difference of
// 8 passes and 9 does not.
bool Near(const unsigned char* p, const Rgb& c, int tolerance) {
  return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
         std::abs(p[2] - c.b) <= tolerance;
}

// Returns the misuse exit code, so main can print the help and leave in one statement.
int Usage() {
  std::fprintf(stderr,
               "usage: window_png_check FILE [--size WxH] [--varied] [--pixel X Y RRGGBB TOL]... "
               "[--share RRGGBB TOL MIN_PERCENT]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string file = argv[1];
  int w = 0, h = 0, channels = 0;
  // The final 3 asks for RGB whatever the file holds, which the three-byte steps below depend on.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
  if (!data) {
    std::printf("%s: not a readable PNG (%s)\n", file.c_str(), stbi_failure_reason());
    return 1;
  }
  // Rows are stored one after another: in a picture 100 wide, pixel 5,2 starts at byte 615.
  // Coordinates are not checked here, so callers keep them inside the picture.
  auto at = [&](int x, int y) { return data + (size_t(y) * size_t(w) + size_t(x)) * 3; };
  int failures = 0;
  // Counts the failure and lets the loop go on, so one run reports every failed check.
  auto fail = [&](const std::string& what) {
    std::printf("%s: %s\n", file.c_str(), what.c_str());
    ++failures;
  };

  // Each option moves `i` past its own values. One with too few values after it matches no branch
  // and ends in the usage message.
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      int ew = 0, eh = 0;
      if (std::sscanf(argv[++i], "%dx%d", &ew, &eh) != 2) return Usage();
      if (ew != w || eh != h)
        fail("size " + std::to_string(w) + "x" + std::to_string(h) + ", expected " + argv[i]);
    } else if (a == "--varied") {
      // Not one flat colour: the clear colour alone means nothing was drawn.
      const unsigned char* first = at(0, 0);
      // One pixel more than 8 away from the top-left one in some channel is enough, and stops both
      // loops.
      bool varied = false;
      for (int y = 0; y < h && !varied; ++y)
        for (int x = 0; x < w && !varied; ++x) varied = !Near(at(x, y), Rgb{first[0], first[1], first[2]}, 8);
      if (!varied) fail("the whole picture is one colour");
    } else if (a == "--pixel" && i + 4 < argc) {
      const int x = std::atoi(argv[i + 1]), y = std::atoi(argv[i + 2]);
      Rgb c;
      if (!ParseHex(argv[i + 3], c)) return Usage();
      const int tolerance = std::atoi(argv[i + 4]);
      // Skipped before the range test, so that `continue` lands on the next option; the colour's
      // text is then at argv[i - 1].
      i += 4;
      if (x < 0 || y < 0 || x >= w || y >= h) {
        fail("pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the picture");
        continue;
      }
      const unsigned char* p = at(x, y);
      if (!Near(p, c, tolerance)) {
        char text[128];
        std::snprintf(text, sizeof text, "pixel %d,%d is %02X%02X%02X, expected %s within %d", x, y, p[0],
                      p[1], p[2], argv[i - 1], tolerance);
        fail(text);
      }
    } else if (a == "--share" && i + 3 < argc) {
      Rgb c;
      if (!ParseHex(argv[i + 1], c)) return Usage();
      const int tolerance = std::atoi(argv[i + 2]);
      const double minimum = std::atof(argv[i + 3]);
      i += 3;
      size_t count = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) count += Near(at(x, y), c, tolerance) ? 1 : 0;
      // In a 100x100 picture, 250 matching pixels make 2.5 percent; a share equal to the minimum
      // passes.
      const double percent = 100.0 * double(count) / double(size_t(w) * size_t(h));
      if (percent < minimum) {
        char text[128];
        std::snprintf(text, sizeof text, "%.2f%% of the picture is %s, expected at least %.2f%%", percent,
                      argv[i - 2], minimum);
        fail(text);
      }
    } else {
      stbi_image_free(data);
      return Usage();
    }
  }
  stbi_image_free(data);
  if (failures == 0) std::printf("%s: ok (%dx%d)\n", file.c_str(), w, h);
  // Failed checks give 1 however many there were, keeping 2 for misuse.
  return failures == 0 ? 0 : 1;
}
