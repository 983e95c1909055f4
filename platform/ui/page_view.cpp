/*
 * Slides a row of pages sideways and settles on one of them. m_Position, counted in pages, is
 * shared by all paths: drags write it directly, Update eases it towards m_CurrentPage, and
 * ApplyLayout turns it into the content's offset. A release picks a target and passes it to
 * GoToPage, which starts the scroll through ScrollTo. m_CurrentPage changes when the scroll starts
 * and m_SettledPage when it arrives; a difference between them on arrival is what fires
 * OnPageChanged.
 */
#include "platform/ui/page_view.h"

#include <algorithm>
#include <cmath>

#include "platform/base/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* PageView::Content() const {
  const Transform& t = GetTransform();
  return t.ChildCount() ? t.GetChild(0).Object().GetComponent<RectTransform>() : nullptr;
}

int PageView::PageCount() const {
  const RectTransform* content = Content();
  return content ? int(content->GetTransform().ChildCount()) : 0;
}

void PageView::SetIndicator(PageIndicator* indicator) {
  m_Indicator = indicator;
  if (indicator) indicator->SetCurrentPage(m_CurrentPage);
}

void PageView::SetCurrent(int page) {
  m_CurrentPage = page;
  if (PageIndicator* i = m_Indicator.Get()) i->SetCurrentPage(page);
}

void PageView::SetStartingPage(int page) {
  // The inner max keeps the range valid when there are no pages; the result is then page 0.
  page = std::clamp(page, 0, std::max(0, PageCount() - 1));
  m_StartingPage = page;
  m_SettledPage = page;
  m_Position = float(page);
  m_Moving = false;
  SetCurrent(page);
  UpdateLayout();
}

void PageView::GoToPage(int page) {
  page = std::clamp(page, 0, std::max(0, PageCount() - 1));
  if (page == m_CurrentPage) {
    if (m_Position != float(page)) ScrollTo(page);  // back into place, no change to announce
    return;
  }
  // Set before the callback, so a listener already reads the new page and sees the indicator
  // updated.
  SetCurrent(page);
  m_OnPageChangeStarted.Invoke();
  ScrollTo(page);
}

void PageView::ScrollTo(int page) {
  m_From = m_Position;
  m_Elapsed = 0;
  m_Moving = true;
  // Finishes at once without a duration, which also keeps Update from dividing by zero.
  if (m_SnapDuration <= 0) {
    m_Elapsed = 0;
    m_Position = float(page);
    m_Moving = false;
    UpdateLayout();
    if (page != m_SettledPage) {
      m_SettledPage = page;
      m_OnPageChanged.Invoke(page);
    }
  }
}

void PageView::Update() {
  if (!m_Moving) return;
  m_Elapsed += Time::UnscaledDeltaTime();
  const float t = std::min(1.0f, m_Elapsed / m_SnapDuration);
  // Cubic ease-out, fast at first: at half the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is
  // done.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  m_Position = Lerp(m_From, float(m_CurrentPage), eased);
  if (t >= 1.0f) {
    // Lands on the exact whole number, which GoToPage compares against to see whether the page is
    // in place.
    m_Position = float(m_CurrentPage);
    m_Moving = false;
  }
  UpdateLayout();
  // Runs after the layout and with m_Moving cleared, so a listener finds the view at rest. A
  // scroll back to the settled page announces nothing.
  if (!m_Moving && m_CurrentPage != m_SettledPage) {
    m_SettledPage = m_CurrentPage;
    m_OnPageChanged.Invoke(m_CurrentPage);
  }
}

void PageView::UpdateLayout() {
  if (RectTransform* self = GetComponent<RectTransform>()) ApplyLayout(*self, self->Rect());
}

void PageView::ApplyLayout(RectTransform&, const UiRect& rect) {
  RectTransform* content = Content();
  if (!content) return;
  const float pageWidth = rect.width;
  const auto& pages = content->GetTransform().Children();
  if (m_CurrentPage >= int(pages.size()) && !pages.empty()) {
    // Pages went away under us: stand on the last one.
    SetCurrent(int(pages.size()) - 1);
    m_Position = std::min(m_Position, float(m_CurrentPage));
  }
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({pageWidth * float(pages.size()), 0});
  // At position 1.5 with pages 400 wide the content sits at -600, showing half of pages 1 and 2.
  content->SetAnchoredPosition({-m_Position * pageWidth, 0});
  for (size_t i = 0; i < pages.size(); ++i) {
    if (auto* page = pages[i]->Object().GetComponent<RectTransform>()) {
      page->SetAnchors({0, 0}, {0, 1});
      page->SetPivot({0, 0.5f});
      page->SetSizeDelta({pageWidth, 0});
      page->SetAnchoredPosition({pageWidth * float(i), 0});
    }
  }
}

void PageView::OnPointerDown(const PointerEvent&) {
  m_Moving = false;  // a touch catches the scrolling content
}

void PageView::OnPointerUp(const PointerEvent&) {
  // A press may have stopped a scroll between two pages, so a release without a drag snaps to the
  // nearest. After a drag, OnEndDrag does this.
  if (!m_Dragging) GoToPage(int(std::lround(m_Position)));
}

void PageView::OnBeginDrag(const PointerEvent&) {
  m_Dragging = true;
  m_Moving = false;
  m_DragStart = m_Position;
}

void PageView::OnDrag(const PointerEvent& e) {
  const RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  Affine2 toLocal;
  if (!self->LocalToScreen().Inverse(toLocal)) return;
  const float width = self->Rect().width;
  if (width <= 0) return;
  // The delta comes in screen pixels; the inverse brings it into the view's own units, so the
  // content keeps up with the pointer under scaling. Moving 100 units left in a 400 wide view adds
  // 0.25 page.
  const float dx = toLocal.ApplyVector(e.delta).x;
  m_Position = std::clamp(m_Position - dx / width, 0.0f, float(std::max(0, PageCount() - 1)));
  UpdateLayout();
}

void PageView::OnEndDrag(const PointerEvent&) {
  m_Dragging = false;
  const int from = int(std::lround(m_DragStart));
  int target = int(std::lround(m_Position));
  const float drift = m_Position - m_DragStart;
  // A short swipe still turns the page. With the default 0.15, a drag from 1.0 to 1.2 rounds back
  // to 1, but its drift of 0.2 makes the target 2. A drag to 1.7 already rounds to 2 and gets no
  // extra step.
  if (target == from && std::fabs(drift) > m_SwipeFraction) target += drift > 0 ? 1 : -1;
  GoToPage(target);
}

void PageIndicator::SetCurrentPage(int page) {
  m_CurrentPage = page;
  const auto& dots = GetTransform().Children();
  for (size_t i = 0; i < dots.size(); ++i)
    if (auto* t = dots[i]->Object().GetComponent<Toggle>()) t->SetIsOn(int(i) == page);
}

}  // namespace platform
