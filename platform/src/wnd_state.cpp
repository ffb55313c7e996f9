// CWnd: painting requests, state, timers, dialog-control helpers, and the free forms on
// window handles.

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

// ---- painting -----------------------------------------------------------------------------

void CWnd::Invalidate(BOOL erase) {
    if (WindowRecord* r = rec(this)) {
        // The whole client area is invalidated.
        r->invalidate(QRegion(r->clientRect()), erase != FALSE);
    }
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return;
    }
    if (rect == nullptr) {
        Invalidate(erase);
        return;
    }
    const CRect rc(rect);
    // IsRectEmpty is true for zero or negative width or height, so such rectangles invalidate
    // nothing. The coordinates are taken as client coordinates.
    if (!rc.IsRectEmpty()) {
        r->invalidate(QRegion(rc.left, rc.top, rc.Width(), rc.Height()), erase != FALSE);
    }
}

void CWnd::UpdateWindow() {
    if (WindowRecord* r = rec(this)) {
        // Paints at once via runPaint instead of waiting for the event loop.
        r->runPaint();
    }
}

// ---- state --------------------------------------------------------------------------------

BOOL CWnd::ShowWindow(int command) {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return FALSE;
    }
    // Returns the previous visibility. Every command other than SW_HIDE and SW_MINIMIZE shows the
    // window normally, and the stored WS_VISIBLE bit is kept in step.
    const BOOL was = r->isVisible();
    if (command == SW_HIDE) {
        r->hide();
    } else if (command == SW_MINIMIZE) {
        r->showMinimized();
    } else {
        r->show();
    }
    r->style = command == SW_HIDE ? (r->style & ~WS_VISIBLE) : (r->style | WS_VISIBLE);
    return was;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return FALSE;
    }
    const BOOL wasDisabled = !r->isEnabled();
    // Returns whether the window was disabled before. When it is already in the requested state,
    // no WM_ENABLE is sent and nothing is repainted.
    if (wasDisabled == !enable) {
        return wasDisabled;
    }
    r->setEnabled(enable != FALSE);
    r->style = enable ? (r->style & ~WS_DISABLED) : (r->style | WS_DISABLED);
    // Qt's state and the style are updated first, so the WM_ENABLE handler already sees the new
    // state.
    SendMessage(WM_ENABLE, enable ? 1 : 0, 0);
    r->invalidate(QRegion(r->clientRect()), true);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    WindowRecord* r = rec(this);
    return r != nullptr && r->isEnabled();
}

CWnd* CWnd::SetFocus() {
    CWnd* old = GetFocus();
    if (WindowRecord* r = rec(this)) {
        // A window with an embedded editor passes focus to it. Other widgets with NoFocus get
        // ClickFocus, or setFocus would do nothing.
        if (r->edit != nullptr) {
            r->edit->setFocus();
        } else {
            if (r->focusPolicy() == Qt::NoFocus) {
                r->setFocusPolicy(Qt::ClickFocus);
            }
            r->setFocus(Qt::OtherFocusReason);
        }
    }
    return old;
}

BOOL CWnd::SetForegroundWindow() {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return FALSE;
    }
    // The widget's top-level window is activated, so this also works when called on a child.
    r->window()->activateWindow();
    return TRUE;
}

void CWnd::DragAcceptFiles(BOOL accept) {
    if (WindowRecord* r = rec(this)) {
        r->setAcceptDrops(accept != FALSE);
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return 0;
    }
    // Reusing an id restarts the same timer with the new interval. The timer is a child of the
    // record, and the lambda checks both the QPointer and `dead` before delivering WM_TIMER.
    QTimer*& t = r->timers[id];
    if (t == nullptr) {
        t = new QTimer(r);
        QPointer<WindowRecord> target(r);
        QObject::connect(t, &QTimer::timeout, r, [target, id] {
            if (!target.isNull() && !target->dead) {
                target->deliver(WM_TIMER, id, 0);
            }
        });
    }
    t->start(int(elapseMs));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    WindowRecord* r = rec(this);
    if (r == nullptr) {
        return FALSE;
    }
    auto it = r->timers.find(id);
    if (it == r->timers.end()) {
        return FALSE;
    }
    it->second->stop();
    // deleteLater is used because KillTimer may run inside that timer's own timeout.
    it->second->deleteLater();
    r->timers.erase(it);
    return TRUE;
}

// ---- dialog-control helpers ---------------------------------------------------------------

void CWnd::CheckDlgButton(int id, UINT check) {
    SendDlgItemMessage(id, BM_SETCHECK, check, 0);
}
void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}
// Returns the text length; a missing control gives an empty string and 0.
int CWnd::GetDlgItemText(int id, CString& text) const {
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) {
        text.Empty();
        return 0;
    }
    item->GetWindowText(text);
    return text.GetLength();
}

// ---- free forms ---------------------------------------------------------------------------

LRESULT SendMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return dispatch(live_window(wnd), message, wParam, lParam);
}
BOOL IsWindow(HWND wnd) {
    // True only when live_window resolves the handle.
    return live_window(wnd) != nullptr;
}
