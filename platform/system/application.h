#pragma once
// What the device does for the game outside the engine: opening a link in the
// browser or the store app. The front end decides how (the desktop window asks
// the system browser, the headless runner writes the link to its events file);
// without a handler the link is logged and goes nowhere.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Application {
 public:
  using UrlHandler = std::function<void(std::string_view url)>;

  Application() = delete;

  static void OpenURL(std::string_view url);

  // Makes `handler` the one OpenURL calls while alive (nesting allowed).
  class ScopedUrlHandler {
   public:
    explicit ScopedUrlHandler(UrlHandler handler);
    ~ScopedUrlHandler();
    ScopedUrlHandler(const ScopedUrlHandler&) = delete;
    ScopedUrlHandler& operator=(const ScopedUrlHandler&) = delete;

   private:
    friend class Application;
    UrlHandler m_Handler;
    ScopedUrlHandler* m_Previous;
  };
};

}  // namespace platform
