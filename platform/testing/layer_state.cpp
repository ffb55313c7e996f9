// What tests read of the layer's state: the records behind handles and what Qt shows of them.

#include "zel/platform/testing.h"

#include "dc_state.h"
#include "hook_slots.h"
#include "window_record.h"

#include <QCursor>
#include <QScrollBar>

using namespace zel::platform::detail;

namespace zel::platform::test {

namespace {
// Turns QRect's inclusive edges into RECT's exclusive ones: QRect(0,0,10,10) has right() 9, giving
// right 10.
CRect rect_of(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}
} // namespace

COLORREF pixel(const CDC& dc, int x, int y) {
    DcState* s = state(&dc);
    const QImage* image = s != nullptr ? s->image() : nullptr;
    // The DC's origin is added to the point. CLR_INVALID comes back when there is no state or
    // image, or when the point falls outside the image.
    const QPoint p = QPoint(x, y) + (s != nullptr ? s->origin : QPoint());
    if (image == nullptr || !image->rect().contains(p)) {
        return CLR_INVALID;
    }
    const QRgb c = image->pixel(p);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

CRect update_rect(const CWnd& wnd) {
    const WindowRecord* r = rec(&wnd);
    // The bounding box of the pending invalid region, or an empty rectangle when nothing is
    // pending.
    if (r == nullptr || r->invalid.isEmpty()) {
        return {};
    }
    return rect_of(r->invalid.boundingRect());
}

bool shown(const CWnd& wnd) {
    const WindowRecord* r = rec(&wnd);
    return r != nullptr && r->isVisible();
}

ScrollBarState scroll_bar(const CWnd& bar) {
    const WindowRecord* r = rec(&bar);
    // A window without a Qt scroll bar gives a default-constructed state.
    if (r == nullptr || r->bar == nullptr) {
        return {};
    }
    return {r->bar->minimum(), r->bar->maximum(), r->bar->sliderPosition()};
}

CMenu* window_menu(const CWnd& wnd) {
    const WindowRecord* r = rec(&wnd);
    return r != nullptr && r->menu != nullptr ? CMenu::FromHandle(r->menu) : nullptr;
}

HRGN window_region(const CWnd& wnd) {
    const WindowRecord* r = rec(&wnd);
    return r != nullptr ? r->windowRegion : nullptr;
}

bool region_holds(HRGN region, int x, int y) {
    const auto* r = live<RegionObject>(region, GdiObject::Kind::Region);
    return r != nullptr && r->region.contains(QPoint(x, y));
}

CRect region_box(HRGN region) {
    const auto* r = live<RegionObject>(region, GdiObject::Kind::Region);
    if (r == nullptr || r->region.isEmpty()) {
        return {};
    }
    return rect_of(r->region.boundingRect());
}

HCURSOR cursor() {
    // SetCursor returns the previous cursor, so setting null and then putting it back reads the
    // current one without changing it.
    HCURSOR current = ::SetCursor(nullptr);
    ::SetCursor(current);
    return current;
}

CRect cursor_clip() {
    if (const QRect* clip = detail::cursor_clip()) {
        return rect_of(*clip);
    }
    // With no clip, the full screen is reported.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void place_pointer(CPoint p) {
    QCursor::setPos(p.x, p.y);
}

void seed_random(unsigned seed) {
    random_state() = seed;
}

} // namespace zel::platform::test
