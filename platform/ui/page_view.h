#pragma once
// A horizontal scroll-snap page view. Its object is the viewport (give it a
// RectMask to hide the neighbouring pages); its first child is the content,
// and the content's children are the pages, each sized to the viewport and
// set side by side by the view's layout. Dragging moves the content; on
// release it snaps to the nearest page, or one page on when the drag went
// further than SwipeFraction of a page. Scrolling runs on unscaled time.
#include "platform/ui/callbacks.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer.h"

namespace platform {

class PageIndicator;
class RectTransform;

class PageView : public Component,
                 public ILayoutController,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  RectTransform* Content() const;
  int PageCount() const;
  // The page shown, or being scrolled to.
  int CurrentPage() const { return m_CurrentPage; }
  // Shows this page at once, without events (clamped to the pages there are).
  int StartingPage() const { return m_StartingPage; }
  void SetStartingPage(int page);
  // Scrolls to a page (clamped): OnPageChangeStarted now, OnPageChanged with
  // the page once it arrives. Going to the current page does nothing.
  void GoToPage(int page);
  void NextPage() { GoToPage(m_CurrentPage + 1); }
  void PreviousPage() { GoToPage(m_CurrentPage - 1); }
  // Scroll position in pages (0 is the first page; 1.5 is halfway to the third).
  float ScrollPosition() const { return m_Position; }
  bool IsMoving() const { return m_Moving || m_Dragging; }

  float SnapDuration() const { return m_SnapDuration; }
  void SetSnapDuration(float seconds) { m_SnapDuration = seconds; }
  float SwipeFraction() const { return m_SwipeFraction; }
  void SetSwipeFraction(float f) { m_SwipeFraction = f; }

  void SetIndicator(PageIndicator* indicator);
  PageIndicator* Indicator() const { return m_Indicator.Get(); }

  UiCallbacks<>& OnPageChangeStarted() { return m_OnPageChangeStarted; }
  UiCallbacks<int>& OnPageChanged() { return m_OnPageChanged; }

  // Places the content and pages (also run on every interface pass).
  void UpdateLayout();
  void ApplyLayout(RectTransform& self, const UiRect& rect) override;
  void Update() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  void ScrollTo(int page);
  void SetCurrent(int page);

  UiCallbacks<> m_OnPageChangeStarted;
  UiCallbacks<int> m_OnPageChanged;
  Ref<PageIndicator> m_Indicator;
  int m_CurrentPage = 0;
  int m_StartingPage = 0;
  int m_SettledPage = 0;  // the page the last OnPageChanged (or start) named
  float m_Position = 0;   // in pages
  float m_From = 0;
  float m_Elapsed = 0;
  float m_SnapDuration = 0.25f;
  float m_SwipeFraction = 0.15f;
  float m_DragStart = 0;
  bool m_Moving = false;
  bool m_Dragging = false;
};

// A row of dots for a page view: child i of the indicator stands for page i;
// a dot carrying a Toggle is on exactly for the current page.
class PageIndicator : public Component {
 public:
  int CurrentPage() const { return m_CurrentPage; }
  void SetCurrentPage(int page);

 private:
  int m_CurrentPage = 0;
};

}  // namespace platform
