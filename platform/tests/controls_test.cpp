// Standard controls: check and radio buttons, static colours through reflection, edit and
// scroll-bar notifications, mouse leave, cursors and tooltips.

#include "zel/platform/testing.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include <string>
#include <vector>

using namespace zel::platform::test;

namespace {

// Every message the parent's handlers see is appended here as text, in arrival order. SetUp clears
// it, so each test reads only its own events. Entries look like "command id/code", "hscroll code
// pos [bar]" or "parent setcursor".
std::vector<std::string> g_events;

// A parent that records what its controls tell it.
class Parent : public CWnd {
public:
    // Only what the controls report, not the cursor requests on the way.
    static std::vector<std::string> commands() {
        // rfind at position 0 is a starts-with test. This keeps the "command" entries and drops
        // the "hscroll" and "parent setcursor" ones.
        std::vector<std::string> out;
        for (const auto& e : g_events) {
            if (e.rfind("command", 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }

protected:
    // The low word of wParam is the control's id and the high word its notification code, so 70001
    // with code 0 records "command 4465/0". Passing the message on to CWnd keeps the default
    // handling.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        g_events.push_back("command " + std::to_string(LOWORD(wParam)) + "/" +
                           std::to_string(HIWORD(wParam)));
        return CWnd::OnCommand(wParam, lParam);
    }
    // The bar pointer is recorded only as present or absent, which is how the tests tell that the
    // message came from a scroll-bar control.
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
        g_events.push_back("hscroll " + std::to_string(code) + " " + std::to_string(pos) +
                           (bar != nullptr ? " bar" : ""));
    }
    // This is recorded before the default handling, so tests can see the parent is asked about the
    // cursor before the child sets one.
    BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
        g_events.push_back("parent setcursor");
        return CWnd::OnSetCursor(wnd, hit, message);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Parent, CWnd)
ON_WM_HSCROLL()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

// A static text that chooses its own colours (reflected from its parent).
class LinkText : public CStatic {
protected:
    // The parent reflects this back to the control. It sets blue text over a transparent
    // background and returns the null brush, so the pale fill from OnEraseBkgnd is not painted
    // over.
    HBRUSH CtlColor(CDC* dc, UINT) {
        dc->SetTextColor(RGB(0, 0, 238));
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    // Returning TRUE reports the background as erased after filling the whole client area.
    BOOL OnEraseBkgnd(CDC* dc) {
        CRect rc;
        GetClientRect(&rc);
        dc->FillSolidRect(&rc, RGB(250, 250, 200));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(LinkText, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// A button that tracks the mouse leaving it.
class HoverButton : public CButton {
public:
    int leaves = 0;
    int moves = 0;

protected:
    // Each move re-arms leave tracking. The test sends two Leave events after one move and expects
    // one notification, so one arming yields one leave.
    void OnMouseMove(UINT flags, CPoint p) {
        ++moves;
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        TrackMouseEvent(&tme);
        CButton::OnMouseMove(flags, p);
    }
    LRESULT OnMouseLeave(WPARAM, LPARAM) {
        ++leaves;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HoverButton, CButton)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

class PlatformControlsTest : public ::testing::Test {
protected:
    // Each test gets a visible 300 x 200 popup as the parent of its controls. The event log is
    // emptied before the window is made.
    void SetUp() override {
        ensure_app();
        g_events.clear();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 300, 200), nullptr, 0));
        pump(30);
    }
    void TearDown() override { parent.DestroyWindow(); }
    // The pixel is read through a client DC of the given window, so x and y are that window's
    // client coordinates.
    COLORREF pixel(CWnd& w, int x, int y) {
        return zel::platform::test::pixel(CClientDC(&w), x, y);
    }
    // The check state is asked of the control itself by message, not read from the wrapper object.
    static int check_of(CButton& b) { return int(b.SendMessage(BM_GETCHECK)); }
    Parent parent;
};

// Both clicks land at the centre of the client rectangle. Each click flips the auto check box and
// sends one BN_CLICKED, which is code 0. 70001 minus 65536 is 4465.
TEST_F(PlatformControlsTest, AutoCheckBoxTogglesAndNotifies) {
    CButton box;
    ASSERT_TRUE(box.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 100, 30),
                           &parent, 70001));
    CRect rc;
    box.GetClientRect(&rc);
    click(box, rc.CenterPoint());
    EXPECT_EQ(check_of(box), BST_CHECKED);
    click(box, rc.CenterPoint());
    EXPECT_EQ(check_of(box), BST_UNCHECKED);
    // 70001 arrives as its low 16 bits.
    EXPECT_EQ(Parent::commands(), (std::vector<std::string>{"command 4465/0", "command 4465/0"}));
}

// WS_GROUP on `a` starts a group that `b` joins, while WS_GROUP on `c` starts a second group.
// Clicking `a` and then `b` leaves only `b` checked in the first group and leaves `c` alone.
TEST_F(PlatformControlsTest, RadioButtonsOfAGroupExcludeEachOther) {
    CButton a, b, c;
    a.Create("A", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 0, 60, 20),
             &parent, 1);
    b.Create("B", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 20, 60, 40), &parent, 2);
    c.Create("C", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 40, 60, 60),
             &parent, 3);
    c.SetCheck(BST_CHECKED);
    a.SendMessage(BM_CLICK);
    b.SendMessage(BM_CLICK);
    EXPECT_EQ(check_of(a), BST_UNCHECKED);
    EXPECT_EQ(check_of(b), BST_CHECKED);
    EXPECT_EQ(check_of(c), BST_CHECKED); // another group
    EXPECT_EQ(parent.SendDlgItemMessage(2, BM_GETCHECK), LRESULT(BST_CHECKED));
}

// The button is 70 x 30, so (69, 29) is its bottom-right client pixel. BM_SETSTATE TRUE shows the
// pressed look: the top-left corner turns grey.
TEST_F(PlatformControlsTest, PushButtonDrawsClassicAndSunkenWhilePressed) {
    CButton button;
    ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 80, 40),
                              &parent, 5));
    button.UpdateWindow();
    EXPECT_EQ(pixel(button, 0, 0), RGB(255, 255, 255));  // raised: light top-left
    EXPECT_EQ(pixel(button, 69, 29), RGB(0, 0, 0));      // dark bottom-right
    EXPECT_EQ(pixel(button, 3, 15), RGB(192, 192, 192)); // face
    button.SendMessage(BM_SETSTATE, TRUE);
    EXPECT_EQ(pixel(button, 0, 0), RGB(128, 128, 128)); // sunken
}

// A button that turns itself owner-drawn when attached, however it is made.
class SelfDrawnButton : public CButton {
public:
    int presubclassed = 0;
    bool ownerDrawnAtCreate = false;

protected:
    // This replaces the low four bits of the style, the button's type, with BS_OWNERDRAW. The test
    // requires it to run once and before WM_CREATE, so OnCreate already sees the new type.
    void PreSubclassWindow() override {
        ++presubclassed;
        ModifyStyle(0x0F, BS_OWNERDRAW);
        CButton::PreSubclassWindow();
    }
    // The style is sampled at creation, then Default passes WM_CREATE on to the default handling
    // and returns its result.
    int OnCreate(LPCREATESTRUCT) {
        ownerDrawnAtCreate = (GetStyle() & 0x0F) == BS_OWNERDRAW;
        return int(Default());
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SelfDrawnButton, CButton)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(PlatformControlsTest, CreatedWindowsRunPreSubclassWindowBeforeCreate) {
    // A BS_PUSHBUTTON is asked for, yet both OnCreate and the finished window report BS_OWNERDRAW.
    SelfDrawnButton button;
    ASSERT_TRUE(button.Create("Own", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20),
                              &parent, 99001));
    EXPECT_EQ(button.presubclassed, 1);
    EXPECT_TRUE(button.ownerDrawnAtCreate);
    EXPECT_EQ(button.GetStyle() & 0x0F, DWORD(BS_OWNERDRAW));
}

// Every pixel of the 100 x 20 control is scanned. More than five blue pixels show the text used
// the reflected colour. Any pale-yellow pixel shows the erase survived drawing.
TEST_F(PlatformControlsTest, StaticColoursComeFromTheControlsReflectedHandler) {
    LinkText link;
    ASSERT_TRUE(link.Create("STATIC", "Link", WS_CHILD | WS_VISIBLE | SS_LEFT,
                            CRect(10, 10, 110, 30), &parent, 6));
    link.UpdateWindow();
    int blue = 0;
    bool background = false;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            const COLORREF c = pixel(link, x, y);
            blue += c == RGB(0, 0, 238) ? 1 : 0;
            background = background || c == RGB(250, 250, 200);
        }
    }
    EXPECT_GT(blue, 5);
    EXPECT_TRUE(background); // the null brush leaves the erased background
}

// Both statics are clicked at the same point, but only the SS_NOTIFY one reports a click. The
// quiet one adds nothing to the log.
TEST_F(PlatformControlsTest, StaticWithNotifyReportsClicks) {
    CStatic quiet, notify;
    quiet.Create("STATIC", "q", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &parent, 7);
    notify.Create("STATIC", "n", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(50, 0, 90, 20), &parent,
                  8);
    click(quiet, CPoint(5, 5));
    click(notify, CPoint(5, 5));
    EXPECT_EQ(Parent::commands(), (std::vector<std::string>{"command 8/0"}));
}

// Frame statics are checked both by hit-testing and by what the parent shows on screen.
TEST_F(PlatformControlsTest, FrameStaticsKeepOnlyTheirLine) {
    // The parent's surface, painted a colour of its own, must show inside the frames, and a
    // press inside them must reach the parent.
    {
        CClientDC dc(&parent);
        dc.FillSolidRect(0, 0, 300, 200, RGB(10, 200, 30));
    }
    CStatic black, etched, text;
    ASSERT_TRUE(black.Create("STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME,
                             CRect(10, 10, 110, 90), &parent, 0xFFFF));
    ASSERT_TRUE(etched.Create("STATIC", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME,
                              CRect(150, 10, 250, 90), &parent, 0xFFFF));
    ASSERT_TRUE(
        text.Create("STATIC", "t", WS_CHILD | WS_VISIBLE, CRect(10, 120, 110, 140), &parent, 12));
    pump(30);
    // The window handle is the Qt widget, so Qt's own hit test and grab can be used on it.
    auto* parentWidget = reinterpret_cast<QWidget*>(parent.m_hWnd);
    // Inside a frame Qt finds no child, so presses there reach the parent. On a frame's line, such
    // as column 10 of the black frame or column 151 of the etched one, the frame itself is hit.
    // Column 152 is already inside the etched frame.
    EXPECT_EQ(parentWidget->childAt(60, 50), nullptr);
    EXPECT_EQ(parentWidget->childAt(200, 50), nullptr);
    EXPECT_EQ(parentWidget->childAt(10, 50), reinterpret_cast<QWidget*>(black.m_hWnd));
    EXPECT_EQ(parentWidget->childAt(151, 50), reinterpret_cast<QWidget*>(etched.m_hWnd));
    EXPECT_EQ(parentWidget->childAt(152, 50), nullptr);
    EXPECT_EQ(parentWidget->childAt(60, 130), reinterpret_cast<QWidget*>(text.m_hWnd));
    const QImage shown = parentWidget->grab().toImage();
    // The mask drops Qt's alpha byte, leaving 0xRRGGBB. 0x0AC81E is RGB(10, 200, 30), the colour
    // painted on the parent before the frames were made.
    EXPECT_EQ(shown.pixel(60, 50) & 0xFFFFFF, 0x0AC81Eu);
    EXPECT_EQ(shown.pixel(10, 50) & 0xFFFFFF, 0u); // the black line
    EXPECT_EQ(shown.pixel(200, 50) & 0xFFFFFF, 0x0AC81Eu);
}

TEST_F(PlatformControlsTest, PictureStaticsShowTheResourceTheirTextNames) {
    // Bitmap 5101 and icon 5102 are compiled in: 8 x 6 pixels of one colour.
    CStatic bitmap, icon, missing;
    // The bitmap is named by "#5101" and the icon by the bare "5102". Creation succeeds even for
    // the missing "#5199", whose pixel is simply not the resource's colour.
    ASSERT_TRUE(bitmap.Create("STATIC", "#5101", WS_CHILD | WS_VISIBLE | SS_BITMAP,
                              CRect(0, 0, 20, 20), &parent, 21));
    ASSERT_TRUE(icon.Create("STATIC", "5102", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(30, 0, 50, 20),
                            &parent, 22));
    ASSERT_TRUE(missing.Create("STATIC", "#5199", WS_CHILD | WS_VISIBLE | SS_BITMAP,
                               CRect(60, 0, 80, 20), &parent, 23));
    pump(30);
    EXPECT_EQ(pixel(bitmap, 3, 3), RGB(40, 90, 160));
    EXPECT_EQ(pixel(icon, 3, 3), RGB(40, 90, 160));
    EXPECT_NE(pixel(missing, 3, 3), RGB(40, 90, 160));
}

// The control is made by class name through a plain CWnd. Setting its text is reported to the
// parent as a notification, which must be the last event logged.
TEST_F(PlatformControlsTest, EditReportsChangesAndKeepsItsText) {
    CWnd edit;
    ASSERT_TRUE(edit.Create("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 30),
                            &parent, 1098));
    edit.SetWindowText("abc");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "abc");
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.back(), "command 1098/768"); // EN_CHANGE
    // Typing reaches the text too.
    auto* line = reinterpret_cast<QWidget*>(edit.m_hWnd)->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText("typed");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "typed");
}

// The scroll bar only reports actions to its owner; moving it is left to the owner.
TEST_F(PlatformControlsTest, ScrollBarReportsActionsAndStaysWhereTheOwnerPutsIt) {
    CScrollBar bar;
    ASSERT_TRUE(bar.Create("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ,
                           CRect(0, 100, 200, 116), &parent, 1081));
    bar.SetScrollRange(0, 100);
    bar.SetScrollPos(40);
    EXPECT_EQ(scroll_bar(bar).position, 40);
    auto* qbar = reinterpret_cast<QWidget*>(bar.m_hWnd)->findChild<QScrollBar*>();
    ASSERT_NE(qbar, nullptr);
    // One line step right and one page step left give codes 1 and 2. Each is followed by code 8,
    // and every entry carries position 0 and a bar. Because the owner never calls SetScrollPos,
    // both the recorded position and the Qt value stay at 40.
    qbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    qbar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(g_events, (std::vector<std::string>{"hscroll 1 0 bar", "hscroll 8 0 bar",
                                                  "hscroll 2 0 bar", "hscroll 8 0 bar"}));
    EXPECT_EQ(scroll_bar(bar).position, 40);
    EXPECT_EQ(qbar->value(), 40);
    bar.SetScrollPos(500); // kept inside the range
    EXPECT_EQ(scroll_bar(bar).position, 100);
    // A scroll bar without an object of its own (made from a dialog template) is still handed
    // out as one.
    CDialog dialog;
    // A scroll bar made from a template has no CScrollBar of its own. The dynamic_cast proves that
    // GetDlgItem still hands out one whose range and position calls work.
    ASSERT_TRUE(dialog.CreateIndirect(
        DialogTemplate{"",
                       0,
                       0,
                       140,
                       40,
                       WS_POPUP,
                       "MS Sans Serif",
                       8,
                       {Control("", 1082, "SCROLLBAR", SBS_HORZ, 0, 0, 130, 10)}},
        &parent));
    auto* asBar = dynamic_cast<CScrollBar*>(dialog.GetDlgItem(1082));
    ASSERT_NE(asBar, nullptr);
    asBar->SetScrollRange(0, 10);
    asBar->SetScrollPos(4);
    EXPECT_EQ(scroll_bar(*asBar).position, 4);
    dialog.DestroyWindow();
}

TEST_F(PlatformControlsTest, MouseLeaveArrivesOnceAfterTracking) {
    HoverButton button;
    ASSERT_TRUE(button.Create("H", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 40),
                              &parent, 9));
    // Qt events are sent straight to the button's widget instead of moving the real mouse.
    QWidget* w = reinterpret_cast<QWidget*>(button.m_hWnd);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    EXPECT_EQ(button.moves, 1);
    EXPECT_EQ(g_events.front(), "parent setcursor"); // the parent decides the cursor first
    // The second Leave arrives after tracking has already delivered one leave, so the count stays
    // at 1.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    QApplication::sendEvent(w, &leave);
    EXPECT_EQ(button.leaves, 1);
}

// The tool's text lands in the widget's Qt tooltip. Deactivating empties it, but the tool and its
// latest text are kept, so reactivating shows "Cancel" again.
TEST_F(PlatformControlsTest, TooltipShowsItsTextWhileActive) {
    CButton button;
    button.Create("T", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), &parent, 10);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&button));
    ASSERT_TRUE(tip.AddTool(&button, "Done", nullptr, 1));
    QWidget* w = reinterpret_cast<QWidget*>(button.m_hWnd);
    EXPECT_EQ(w->toolTip(), "Done");
    tip.UpdateTipText("Cancel", &button, 1);
    EXPECT_EQ(w->toolTip(), "Cancel");
    tip.Activate(FALSE);
    EXPECT_TRUE(w->toolTip().isEmpty());
    EXPECT_EQ(tip.GetToolCount(), 1);
    tip.Activate(TRUE); // the text was kept
    EXPECT_EQ(w->toolTip(), "Cancel");
}

// The first WM_SETCURSOR replaces the cross with the class cursor, the arrow. After the class
// cursor is set to 0, default handling sets none, so the cross stays. The count of 2 shows each
// message was offered to the parent first.
TEST_F(PlatformControlsTest, ClearedClassCursorLeavesTheHandlersCursor) {
    CWnd child;
    ASSERT_TRUE(
        child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 11));
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    SetCursor(cross);
    child.SendMessage(WM_SETCURSOR, WPARAM(child.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(cursor(), LoadCursor(nullptr, IDC_ARROW)); // the class cursor
    SetClassLongPtr(child.m_hWnd, GCLP_HCURSOR, 0);
    SetCursor(cross);
    child.SendMessage(WM_SETCURSOR, WPARAM(child.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(cursor(), cross);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "parent setcursor"), 2);
}

// While the clip is set, the cursor position is reported inside it. ClipCursor(nullptr) removes
// the clip, after which its left edge is 0.
TEST_F(PlatformControlsTest, ClipCursorKeepsMousePositionsInside) {
    CRect clip(10, 10, 20, 20);
    ClipCursor(&clip);
    EXPECT_EQ(cursor_clip(), clip);
    POINT p;
    GetCursorPos(&p);
    EXPECT_TRUE(clip.PtInRect(p));
    ClipCursor(nullptr);
    EXPECT_EQ(cursor_clip().left, 0);
}

} // namespace
