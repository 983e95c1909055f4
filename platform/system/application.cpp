/*
 * Hands a link to the newest handler in a chain linked through m_Previous, or logs it when there
 * is none.
 */
#include "platform/system/application.h"

#include <utility>

#include "platform/base/log.h"

namespace platform {

namespace {
Application::ScopedUrlHandler* g_Handler = nullptr;
}  // namespace

void Application::OpenURL(std::string_view url) {
  if (url.empty()) return;
  if (g_Handler == nullptr) {
    Log::Info("Open link (nothing opens links in this run): " + std::string(url));
    return;
  }
  // The innermost handler is the one in charge.
  g_Handler->m_Handler(url);
}

Application::ScopedUrlHandler::ScopedUrlHandler(UrlHandler handler)
    : m_Handler(std::move(handler)), m_Previous(std::exchange(g_Handler, this)) {}

// Restores the handler that was there before, so handlers must be destroyed in reverse order.
Application::ScopedUrlHandler::~ScopedUrlHandler() { g_Handler = m_Previous; }

}  // namespace platform
