// Windows: the order of invalidate, erase and paint on the retained surface, drawing outside
// paint, timers, posted messages, reflection and destruction.

#include "zel/platform/testing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

using namespace zel::platform::test;

namespace {

// Logs each handled message in arrival order; erase fills the whole client with `erase` but paint
// fills only the top-left 10 x 10 with `paint`, so a pixel shows which handler drew it last.
class RecordingWnd : public CWnd {
public:
    // Entries such as "erase", "timer7", "size80x40" or "user1"; SetUp clears it, so each test
    // sees only what it caused.
    std::vector<std::string> log;
    COLORREF erase = RGB(0, 0, 255);
    COLORREF paint = RGB(255, 0, 0);
    // The rectangle the latest paint was asked to cover, used to check how invalidations merge.
    CRect lastPaint;

protected:
    // Returning TRUE reports the background as erased; DecliningWnd below returns FALSE and the
    // paint then learns that it must erase.
    BOOL OnEraseBkgnd(CDC* dc) {
        log.push_back("erase");
        CRect rc;
        GetClientRect(&rc);
        dc->FillSolidRect(&rc, erase);
        return TRUE;
    }
    // The CPaintDC comes first: its m_rcPaint is the invalid area, and drawing through it is
    // clipped to that area.
    void OnPaint() {
        CPaintDC dc(this);
        log.push_back("paint");
        lastPaint = dc.m_rcPaint;
        dc.FillSolidRect(0, 0, 10, 10, paint);
    }
    // Timer 7 kills itself on its first tick, which is why only one "timer7" is ever expected.
    void OnTimer(UINT_PTR id) {
        log.push_back("timer" + std::to_string(id));
        if (id == 7) {
            KillTimer(7);
        }
    }
    // cx and cy are the client size, e.g. "size80x40" after moving the borderless popup to 80 x
    // 40.
    void OnSize(UINT type, int cx, int cy) {
        log.push_back("size" + std::to_string(cx) + "x" + std::to_string(cy));
        CWnd::OnSize(type, cx, cy);
    }
    // Reached through ON_MESSAGE for WM_USER + 1; wParam goes into the log so the order of posts
    // can be checked.
    LRESULT OnUser(WPARAM w, LPARAM) {
        log.push_back("user" + std::to_string(w));
        return 0;
    }
    void OnDestroy() {
        log.push_back("destroy");
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// Messages not listed here fall to CWnd's own handling.
BEGIN_MESSAGE_MAP(RecordingWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_USER + 1, OnUser)
END_MESSAGE_MAP()

class PlatformWindowTest : public ::testing::Test {
protected:
    // A visible 100 x 50 popup; events are pumped until its first paint is logged and the log is
    // then cleared, so each test starts from a painted window: red square top left, blue
    // elsewhere.
    void SetUp() override {
        ensure_app();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "test", WS_POPUP | WS_VISIBLE, CRect(10, 10, 110, 60),
                                 nullptr, 0));
        pump(50, [&] { return !wnd.log.empty() && wnd.log.back() == "paint"; });
        wnd.log.clear();
    }
    // Tests that destroy the window themselves leave m_hWnd null, and it is then not destroyed
    // twice.
    void TearDown() override {
        if (wnd.m_hWnd != nullptr) {
            wnd.DestroyWindow();
        }
    }
    // Reads through a client DC, that is from the retained surface, without causing a paint.
    COLORREF pixel(int x, int y) { return zel::platform::test::pixel(CClientDC(&wnd), x, y); }
    RecordingWnd wnd;
};

// UpdateWindow paints at once when something is invalid: (5,5) lies in the red 10 x 10 square,
// (50,30) only in the blue erase; the second call finds nothing left and logs nothing.
TEST_F(PlatformWindowTest, InvalidateWithEraseErasesThenPaints) {
    wnd.Invalidate(TRUE);
    EXPECT_TRUE(wnd.log.empty()); // nothing happens until the window paints
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"erase", "paint"}));
    EXPECT_EQ(pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(pixel(50, 30), RGB(0, 0, 255));
    // Nothing is left to paint.
    wnd.log.clear();
    wnd.UpdateWindow();
    EXPECT_TRUE(wnd.log.empty());
}

// Drawing done through a client DC stays on the surface, and an invalidation without erase
// repaints only its part, so the green square at (42,22), outside the 20 x 20 part, survives.
TEST_F(PlatformWindowTest, InvalidateWithoutErasePaintsOnlyAndKeepsTheSurface) {
    {
        CClientDC dc(&wnd);
        dc.FillSolidRect(40, 20, 5, 5, RGB(0, 255, 0)); // drawn outside any paint
    }
    EXPECT_EQ(pixel(42, 22), RGB(0, 255, 0));
    wnd.paint = RGB(1, 2, 3);
    CRect part(0, 0, 20, 20);
    wnd.InvalidateRect(&part, FALSE);
    // Here the event loop delivers the paint, not UpdateWindow.
    pump(200, [&] { return !wnd.log.empty(); });
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"paint"}));
    EXPECT_EQ(wnd.lastPaint, part);
    EXPECT_EQ(pixel(5, 5), RGB(1, 2, 3));
    EXPECT_EQ(pixel(42, 22), RGB(0, 255, 0)); // retained
}

// Paint fills 10 x 10, but only the 4 x 4 invalid part takes it: (6,6) keeps the red of the setup
// paint.
TEST_F(PlatformWindowTest, PaintIsClippedToTheInvalidArea) {
    wnd.paint = RGB(9, 9, 9);
    CRect part(0, 0, 4, 4);
    wnd.InvalidateRect(&part, FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(pixel(2, 2), RGB(9, 9, 9));
    EXPECT_EQ(pixel(6, 6), RGB(255, 0, 0)); // outside the invalid area: still the old paint
}

// Both rectangles join into their bounding box, 0,0 to 60,30, and the erase asked for by the
// second applies to that single paint; the extra pump shows no second paint follows.
TEST_F(PlatformWindowTest, SeveralInvalidationsMergeIntoOnePaint) {
    CRect a(0, 0, 5, 5), b(50, 20, 60, 30);
    wnd.InvalidateRect(&a, FALSE);
    wnd.InvalidateRect(&b, TRUE);
    pump(200, [&] { return wnd.log.size() >= 2; });
    pump(30);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"erase", "paint"}));
    EXPECT_EQ(wnd.lastPaint, CRect(0, 0, 60, 30));
}

// Both posts are queued before the 10 ms timer can tick, so they arrive first and in the order
// posted.
TEST_F(PlatformWindowTest, TimersAndPostedMessagesArriveInOrder) {
    wnd.SetTimer(7, 10, nullptr);
    wnd.PostMessage(WM_USER + 1, 1);
    wnd.PostMessage(WM_USER + 1, 2);
    pump(500, [&] { return wnd.log.size() >= 3; });
    ASSERT_GE(wnd.log.size(), 3u);
    EXPECT_EQ(wnd.log[0], "user1");
    EXPECT_EQ(wnd.log[1], "user2");
    EXPECT_EQ(wnd.log[2], "timer7");
    // Several more timer periods pass, yet the count stays 1 because the handler killed the timer.
    pump(60);
    EXPECT_EQ(std::count(wnd.log.begin(), wnd.log.end(), "timer7"), 1); // killed in its handler
}

// The size is reported before the repaint it causes; a borderless popup's client equals its 80 x
// 40 window.
TEST_F(PlatformWindowTest, ResizeReportsTheClientSizeAndRepaints) {
    wnd.MoveWindow(10, 10, 80, 40);
    pump(200, [&] { return !wnd.log.empty() && wnd.log.back() == "paint"; });
    ASSERT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log.front(), "size80x40");
    CRect rc;
    wnd.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 80, 40));
}

// After destruction the handle is dead: no timer entries follow, SendMessage returns 0 and
// PostMessage fails.
TEST_F(PlatformWindowTest, DestroyEndsMessagesAndTimers) {
    wnd.SetTimer(3, 5, nullptr);
    HWND h = wnd.m_hWnd;
    EXPECT_TRUE(IsWindow(h));
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.log.back(), "destroy");
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    const std::size_t n = wnd.log.size();
    pump(50);
    EXPECT_EQ(wnd.log.size(), n);
    EXPECT_EQ(SendMessage(h, WM_USER + 1, 5, 0), 0); // a dead handle is refused
    EXPECT_FALSE(PostMessage(h, WM_USER + 1, 5, 0));
}

// A WM_DESTROY handler that destroys its own window or a parent: the destruction under way
// goes on; it is not begun again.
class DestroyingOnDestroy : public CWnd {
public:
    // The window whose DestroyWindow is called from inside this window's WM_DESTROY: itself or its
    // parent.
    CWnd* toDestroy = nullptr;
    int destroys = 0;

protected:
    void OnDestroy() {
        ++destroys;
        if (destroys > 3) {
            return; // what the test reports; without a stop here the stack would run out
        }
        // A destroy asked for during a destruction under way must return without a second
        // WM_DESTROY; the tests expect destroys to stay 1.
        toDestroy->DestroyWindow();
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DestroyingOnDestroy, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(PlatformWindowTest, DestroyAskedForWhileDestroyingIsLeftToTheDestructionUnderWay) {
    DestroyingOnDestroy self;
    ASSERT_TRUE(self.CreateEx(0, nullptr, "self", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    self.toDestroy = &self;
    EXPECT_TRUE(self.DestroyWindow());
    EXPECT_EQ(self.destroys, 1);
    EXPECT_EQ(self.m_hWnd, nullptr);

    // The child is destroyed as part of wnd's destruction and asks to destroy wnd again from
    // there; wnd still logs one "destroy", and TearDown then finds m_hWnd null.
    DestroyingOnDestroy child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &wnd, 7));
    child.toDestroy = &wnd;
    wnd.DestroyWindow();
    EXPECT_EQ(child.destroys, 1);
    EXPECT_EQ(std::count(wnd.log.begin(), wnd.log.end(), "destroy"), 1);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

// WS_BORDER takes one pixel on each side: the 20 x 20 window has an 18 x 18 client, whose origin
// lies at the parent's (11,11), one pixel inside the window's (10,10).
TEST_F(PlatformWindowTest, ChildWithBorderHasSmallerClientAndPaintsOverTheParent) {
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                             CRect(10, 10, 30, 30), &wnd, 99001));
    CRect rc;
    child.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 18, 18));
    EXPECT_EQ(child.GetDlgCtrlID(), 99001);
    EXPECT_EQ(wnd.GetDlgItem(99001), &child);
    POINT p{0, 0};
    child.ClientToScreen(&p);
    POINT q{11, 11};
    wnd.ClientToScreen(&q);
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
}

// The parent is never shown, yet the new size holds at once: 40 x 20 less the border gives 38 x
// 18.
TEST_F(PlatformWindowTest, WindowsNotShownYetTakeTheirNewSizeAtOnce) {
    CWnd hidden;
    ASSERT_TRUE(hidden.CreateEx(0, nullptr, "hidden", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                             CRect(10, 10, 110, 40), &hidden, 1));
    child.SetWindowPos(nullptr, 10, 10, 40, 20, SWP_NOZORDER);
    CRect rc;
    child.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 38, 18));
    child.GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(40, 20));
    hidden.DestroyWindow();
}

} // namespace

namespace {

// A control that sees every double click as a second press, changing the message on its way.
class DoubleClickButton : public CButton {
public:
    // downs counts OnLButtonDown calls; enables counts WM_ENABLE notices.
    int downs = 0;
    int enables = 0;
    // Turning the double click into a button down before dispatch makes the press and the double
    // click each reach OnLButtonDown, hence two downs.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_LBUTTONDBLCLK) {
            msg->message = WM_LBUTTONDOWN;
        }
        return CButton::PreTranslateMessage(msg);
    }

protected:
    void OnLButtonDown(UINT flags, CPoint p) {
        ++downs;
        CButton::OnLButtonDown(flags, p);
    }
    void OnEnable(BOOL enable) {
        ++enables;
        CButton::OnEnable(enable);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DoubleClickButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_ENABLE()
END_MESSAGE_MAP()

TEST_F(PlatformWindowTest, PreTranslationMayChangeAMessage) {
    DoubleClickButton button;
    ASSERT_TRUE(button.Create("x", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), &wnd, 77));
    // The code treats m_hWnd as the button's QWidget, so Qt mouse events can be sent straight to
    // it.
    QWidget* w = reinterpret_cast<QWidget*>(button.m_hWnd);
    const QPointF at(5, 5);
    const QPointF global = w->mapToGlobal(at);
    // Press, release, double click, release at (5,5); releases carry no held button.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, global, Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    EXPECT_EQ(button.downs, 2);
    // The window under a point is found, and enabling tells the window.
    POINT centre{15, 15};
    button.ClientToScreen(&centre);
    EXPECT_EQ(CWnd::WindowFromPoint(centre), &button);
    // The second call changes nothing, so WM_ENABLE is expected only once.
    button.EnableWindow(FALSE);
    button.EnableWindow(FALSE);
    EXPECT_EQ(button.enables, 1);
    EXPECT_FALSE(button.IsWindowEnabled());
}

// A window whose erase handler declines, so its paint must erase.
class DecliningWnd : public CWnd {
public:
    // Starts at -1 so that a paint never run differs from both TRUE and FALSE.
    BOOL erase = -1;

protected:
    // Declining leaves the background unerased, and the following CPaintDC must then report
    // m_fErase as TRUE.
    BOOL OnEraseBkgnd(CDC*) { return FALSE; }
    void OnPaint() {
        CPaintDC dc(this);
        erase = dc.m_fErase;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DecliningWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(PlatformWindowTest, EraseThatDeclinesIsReportedToThePaint) {
    DecliningWnd p;
    ASSERT_TRUE(p.CreateEx(0, nullptr, "p", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    p.Invalidate(TRUE);
    p.UpdateWindow();
    EXPECT_EQ(p.erase, TRUE);
    p.DestroyWindow();
}

} // namespace
