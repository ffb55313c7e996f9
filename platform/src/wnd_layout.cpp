// CWnd: geometry, the family of windows, styles and text.

#include "dc_state.h"
#include "window_record.h"

#include "zel/platform/controls.h"
#include "zel/platform/menu.h"
#include "zel/platform/resources.h"
#include "zel/platform/system.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace zel::platform::detail;

// ---- geometry -----------------------------------------------------------------------------

void CWnd::GetClientRect(LPRECT rect) const {
    // The client rectangle always starts at 0,0 and takes its size from the record's surface, not
    // from the widget; a null `rect` is left alone, and a window without a record gets an all-zero
    // rectangle.
    WindowRecord* r = rec(this);
    if (rect == nullptr) {
        return;
    }
    *rect = r != nullptr ? RECT{0, 0, r->surface.width(), r->surface.height()} : RECT{};
}

void CWnd::GetWindowRect(LPRECT rect) const {
    WindowRecord* r = rec(this);
    if (rect == nullptr) {
        return;
    }
    if (r == nullptr) {
        *rect = RECT{};
        return;
    }
    // The widget's corner is mapped to the screen and the decoration margins are added around it,
    // so the result covers the frame too. QRect edges are inclusive, hence the +1 below. For
    // example, a 100-wide widget at x=10 with margins of 4 gives left 6 and right 114.
    const QPoint tl = r->mapToGlobal(QPoint(0, 0));
    const QRect g = QRect(tl, r->size()).marginsAdded(r->decoration);
    *rect = RECT{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
}

void CWnd::ClientToScreen(LPPOINT p) const {
    WindowRecord* r = rec(this);
    if (r != nullptr && p != nullptr) {
        // A client point is first shifted by clientOrigin() into widget coordinates, then mapped
        // to the screen.
        const QPoint g = r->mapToGlobal(QPoint(p->x, p->y) + r->clientOrigin());
        *p = POINT{g.x(), g.y()};
    }
}

void CWnd::ClientToScreen(LPRECT rc) const {
    if (rc != nullptr) {
        // The RECT is converted as two POINTs, left/top and right/bottom, by reinterpreting its
        // consecutive members.
        ClientToScreen(reinterpret_cast<LPPOINT>(&rc->left));
        ClientToScreen(reinterpret_cast<LPPOINT>(&rc->right));
    }
}

void CWnd::ScreenToClient(LPPOINT p) const {
    WindowRecord* r = rec(this);
    if (r != nullptr && p != nullptr) {
        // This is the inverse of ClientToScreen: the point is mapped from the screen, then the
        // client origin is taken off.
        const QPoint l = r->mapFromGlobal(QPoint(p->x, p->y)) - r->clientOrigin();
        *p = POINT{l.x(), l.y()};
    }
}

void CWnd::ScreenToClient(LPRECT rc) const {
    if (rc != nullptr) {
        ScreenToClient(reinterpret_cast<LPPOINT>(&rc->left));
        ScreenToClient(reinterpret_cast<LPPOINT>(&rc->right));
    }
}

// The insert-after window is ignored, so z-order is never changed.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return FALSE;
    }
    CRect now;
    // The current frame rectangle is brought into the parent's client coordinates, so that the
    // SWP_NOMOVE and SWP_NOSIZE fallbacks are in the same space as x, y, cx and cy.
    GetWindowRect(&now);
    if (WindowRecord* p = r->parentRecord()) {
        p->wnd()->ScreenToClient(&now);
    }
    const int nx = (flags & SWP_NOMOVE) ? now.left : x;
    const int ny = (flags & SWP_NOMOVE) ? now.top : y;
    const int ncx = (flags & SWP_NOSIZE) ? now.Width() : cx;
    const int ncy = (flags & SWP_NOSIZE) ? now.Height() : cy;
    // Sizes below 1 become 1, and the decoration is taken off the outer rectangle. For example, cx
    // 200 with margins of 4 on each side gives a widget 192 wide.
    QRect g = QRect(nx, ny, std::max(1, ncx), std::max(1, ncy)).marginsRemoved(r->decoration);
    if (WindowRecord* p = r->parentRecord()) {
        // Child geometry is relative to the parent widget, whose client area starts at its client
        // origin.
        g.translate(p->clientOrigin());
    }
    // A top-level window without WS_THICKFRAME gets a fixed size, so it cannot be resized by
    // dragging.
    if (r->isWindow() && !(r->style & WS_THICKFRAME)) {
        r->setFixedSize(g.size().expandedTo(QSize(1, 1)));
    }
    r->setGeometry(g);
    // Qt holds back the resize event of a window that is not shown yet; the client area
    // follows at once all the same.
    r->resizeSurface();
    // Of the display flags, only SWP_SHOWWINDOW is read here; the SWP_NOZORDER and SWP_NOREDRAW
    // bits from MoveWindow have no effect.
    if (flags & SWP_SHOWWINDOW) {
        r->show();
    }
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    // x and y are passed as they are, so for a child window they are in the parent's client
    // coordinates.
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect != nullptr) {
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                   repaint);
    }
}

int CWnd::SetWindowRgn(HRGN region, BOOL redraw) {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return 0;
    }
    // The record owns its region. A different previous region is deleted, while passing the same
    // handle again keeps it alive.
    if (r->windowRegion != nullptr && r->windowRegion != region) {
        ::DeleteObject(r->windowRegion);
    }
    r->windowRegion = region;
    auto* rg = live<RegionObject>(region, GdiObject::Kind::Region);
    // A handle that is not a live region, including null, clears the mask and forgets the handle.
    // The result is still 1; only a missing record gives 0.
    if (rg == nullptr) {
        r->clearMask();
        r->windowRegion = nullptr;
    } else {
        // The region is in window coordinates, which start at the caption's corner.
        r->setMask(rg->region.translated(-r->decoration.left(), -r->decoration.top()));
    }
    if (redraw) {
        r->update();
    }
    return 1;
}

// ---- family -------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return nullptr;
    }
    // A child answers its parent record.
    if (WindowRecord* p = r->parentRecord()) {
        return p->wnd();
    }
    // An owned top-level window answers its owner.
    auto* owner = dynamic_cast<WindowRecord*>(r->parentWidget());
    // A dead owner record counts as no parent.
    return owner != nullptr && !owner->dead ? owner->wnd() : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
    WindowRecord* r = rec(this);
    // Only parentRecord links are followed, never owners, so a top-level window returns itself.
    while (r != nullptr && r->parentRecord() != nullptr) {
        r = r->parentRecord();
    }
    return r != nullptr ? r->wnd() : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return nullptr;
    }
    for (WindowRecord* c : r->childRecords()) {
        // Either the full id or its low 16 bits may match. The first child in childRecords order
        // wins.
        if (c->id == id || WORD(c->id) == WORD(id)) {
            return c->wnd();
        }
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    WindowRecord* r = rec(this);
    return r != nullptr ? r->id : 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return nullptr;
    }
    std::vector<WindowRecord*> items;
    // Only direct children that have WS_TABSTOP and are visible and enabled take part, in
    // childRecords order.
    for (WindowRecord* c : r->childRecords()) {
        if ((c->style & WS_TABSTOP) && c->isVisible() && c->isEnabled()) {
            items.push_back(c);
        }
    }
    if (items.empty()) {
        return nullptr;
    }
    WindowRecord* from = rec(control);
    auto it = std::find(items.begin(), items.end(), from);
    // A control that is not among them (null, hidden, disabled or foreign) gives the first item.
    if (it == items.end()) {
        return items.front()->wnd();
    }
    const auto index = std::size_t(it - items.begin());
    const std::size_t n = items.size();
    // The choice wraps around: with 3 items, going back from index 0 gives (0+3-1)%3 = 2.
    return items[previous ? (index + n - 1) % n : (index + 1) % n]->wnd();
}

namespace {
// Walks up from a Qt widget to the nearest live WindowRecord, so focus on an inner Qt widget
// reports the window that holds it. Null gives null.
WindowRecord* record_of_widget(QWidget* w) {
    while (w != nullptr) {
        if (auto* r = dynamic_cast<WindowRecord*>(w); r != nullptr && !r->dead) {
            return r;
        }
        w = w->parentWidget();
    }
    return nullptr;
}
} // namespace

CWnd* CWnd::GetActiveWindow() {
    WindowRecord* r = record_of_widget(QApplication::activeWindow());
    return r != nullptr ? r->wnd() : nullptr;
}

CWnd* CWnd::GetFocus() {
    WindowRecord* r = record_of_widget(QApplication::focusWidget());
    return r != nullptr ? r->wnd() : nullptr;
}

CWnd* CWnd::WindowFromPoint(POINT p) {
    WindowRecord* r = record_of_widget(QApplication::widgetAt(QPoint(p.x, p.y)));
    return r != nullptr ? r->wnd() : nullptr;
}

// ---- styles and text ----------------------------------------------------------------------

DWORD CWnd::GetStyle() const {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return 0;
    }
    // WS_VISIBLE and WS_DISABLED come from Qt's current state, not from the stored bits, so they
    // hold even when the widget was shown or disabled directly.
    return (r->style & ~(WS_VISIBLE | WS_DISABLED)) | (r->isVisible() ? WS_VISIBLE : 0) |
           (r->isEnabled() ? 0 : WS_DISABLED);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return FALSE;
    }
    // Only the stored bits change; Qt's visibility and enabled state are not touched. The flags
    // argument is ignored, and FALSE means either no record or no change.
    const DWORD next = (r->style & ~remove) | add;
    if (next == r->style) {
        return FALSE;
    }
    r->style = next;
    r->invalidate(QRegion(r->clientRect()), true);
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR text) {
    // The text goes through WM_SETTEXT, so the window's own handler sees it. A null pointer
    // becomes an empty string.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
}

void CWnd::GetWindowText(CString& text) const {
    WindowRecord* r = rec(this);
    // The text is read straight from the record, without sending WM_GETTEXT.
    text = r != nullptr ? CString(r->text.toStdString()) : CString();
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    // A null CFont sends a null handle; `redraw` travels as lParam.
    SendMessage(WM_SETFONT, WPARAM(font != nullptr ? HFONT(*font) : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    WindowRecord* r = rec(this);
    return r != nullptr && r->font != nullptr ? CFont::FromHandle(r->font) : nullptr;
}

void CWnd::SetIcon(HICON icon, BOOL) {
    WindowRecord* r = rec(this);
    // The big/small flag is ignored. A handle that is not a live icon leaves the window's icon
    // unchanged.
    auto* i = live<IconObject>(icon, GdiObject::Kind::Icon);
    if (r != nullptr && i != nullptr) {
        r->setWindowIcon(QIcon(QPixmap::fromImage(i->image)));
    }
}
