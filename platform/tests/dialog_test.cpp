// Dialogs from templates: an owner-drawn button and a timer in a modal dialog answered through
// the hook, reflection before the parent, dialog keys, data exchange and dialog units.

#include "zel/platform/testing.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

using namespace zel::platform::test;

namespace {

// Resource id under which register_template stores the template; DoModal looks it up, and an id
// nobody registered, as 245 in MissingTemplateShowsNothing, makes DoModal return -1 without
// showing anything.
constexpr UINT kTemplate = 900;
// Worked: 99001 - 65536 = 33465, the id a WM_COMMAND carries; the first test still expects
// TestDialog's ON_BN_CLICKED entry for this constant to run OnGo on a click.
constexpr int kOwnerButton = 99001; // arrives in commands as its low 16 bits
constexpr int kEdit = 1001;
// First of the two auto radio buttons; WS_GROUP on it starts the group DDX_Radio counts from, so
// choice 0 is this button and 1 is kRadio + 1.
constexpr int kRadio = 1010;

// Trace shared by the handlers and the tests; SetUp clears it and the tests compare the order of
// its entries.
std::vector<std::string> g_log;

// Sizes are dialog units; with the base units DialogUnitsUseFixedBaseUnits expects, 160 by 80
// gives a 240 by 130 client area. The first control is declared a plain push button and paints
// itself only once OwnerButton subclasses it.
void register_template() {
    zel::platform::register_dialog(
        kTemplate,
        DialogTemplate{
            "Test dialog",
            0,
            0,
            160,
            80,
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
            "MS Sans Serif",
            8,
            {Control("", kOwnerButton, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 40, 20),
             EditText(kEdit, 60, 10, 60, 12),
             Control("A", kRadio, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 60, 30, 40, 10),
             Control("B", kRadio + 1, "BUTTON", BS_AUTORADIOBUTTON, 60, 42, 40, 10),
             DefPushButton("OK", IDOK, 10, 60, 40, 14),
             PushButton("Cancel", IDCANCEL, 60, 60, 40, 14)}});
}

// Button that paints itself: subclassing switches it to owner drawing, DrawItem fills the item
// rectangle, and its click is logged through reflection before the dialog handles it.
class OwnerButton : public CButton {
public:
    // Unpressed fill colour; the tests set it and read it back from the painted pixels.
    COLORREF face = RGB(0, 128, 0);
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // Pressed and unpressed paints log different entries, so position() finds the pressed draw
        // apart from the first plain one.
        g_log.push_back((dis->itemState & ODS_SELECTED) ? "drawitem:pressed" : "drawitem");
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 128) : face);
    }

protected:
    void PreSubclassWindow() override {
        g_log.push_back("subclass");
        // Without BS_OWNERDRAW DrawItem would never be called; the type bits are cleared first so
        // the push-button type does not mix with it.
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        CButton::PreSubclassWindow();
    }
    BOOL OnClicked() {
        g_log.push_back("button:clicked");
        return FALSE; // the parent sees the click too
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class TestDialog : public CDialog {
public:
    // Binds to the registered template id, so register_template must have run before DoModal.
    TestDialog() : CDialog(kTemplate) {}
    OwnerButton button;
    CString text = "start";
    // Index within the radio group; 1 checks kRadio + 1 when the exchange fills the controls.
    int choice = 1;

protected:
    // DDX_Control subclasses the template's button into the member during the exchange at
    // initialisation, which is why 'subclass' follows 'init' in the log.
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, kOwnerButton, button);
        DDX_Text(dx, kEdit, text);
        DDX_Radio(dx, kRadio, choice);
    }
    BOOL OnInitDialog() override {
        // Logged before the base call, which runs the data exchange and with it the subclassing.
        g_log.push_back("init");
        CDialog::OnInitDialog();
        // Timer id 5, firing after 20 ms; the first test waits for its entry before clicking.
        SetTimer(5, 20, nullptr);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) {
        g_log.push_back("timer");
        KillTimer(id);
    }
    void OnGo() {
        g_log.push_back("dialog:clicked");
        // 42 becomes DoModal's return value, which the first test checks.
        EndDialog(42);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(kOwnerButton, OnGo)
END_MESSAGE_MAP()

std::ptrdiff_t position(const std::string& what) {
    // Index of the first matching entry, or g_log.size() when there is none, so a missing entry
    // sorts after every present one and an EXPECT_LT with it on the left fails.
    return std::find(g_log.begin(), g_log.end(), what) - g_log.begin();
}

class PlatformDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_app();
        register_template();
        g_log.clear();
    }
    HookReset reset;
};

TEST_F(PlatformDialogTest, OwnerDrawnButtonAndTimerInAModalDialog) {
    TestDialog dlg;
    COLORREF drawn = 0;
    zel::platform::set_modal_dialog_hook([&](CDialog& d) {
        // Keeps the dialog's events flowing for up to 2000 ms until both the timer and a first
        // paint are logged.
        pump(2000, [] {
            return std::count(g_log.begin(), g_log.end(), "timer") > 0 &&
                   std::count(g_log.begin(), g_log.end(), "drawitem") > 0;
        });
        {
            CClientDC dc(&dlg.button);
            // (3, 3) lies inside the item rectangle DrawItem fills, so the pixel shows the
            // unpressed face colour.
            drawn = dc.GetPixel(3, 3);
        }
        CRect rc;
        dlg.button.GetClientRect(&rc);
        // The click presses the button, logged as drawitem:pressed, then reaches OnClicked by
        // reflection and OnGo, which ends the dialog with 42.
        click(dlg.button, rc.CenterPoint());
        (void)d;
    });
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(drawn, RGB(0, 128, 0));
    // Initialisation subclasses the control; then it paints; the timer fires; a click goes
    // to the control first, then to the dialog.
    EXPECT_LT(position("init"), position("subclass"));
    EXPECT_LT(position("subclass"), position("drawitem"));
    EXPECT_LT(position("timer"), position("button:clicked"));
    EXPECT_LT(position("drawitem:pressed"), position("button:clicked"));
    // Adjacent entries: nothing is logged between the reflected handler and the dialog's.
    EXPECT_EQ(position("button:clicked") + 1, position("dialog:clicked"));
    EXPECT_EQ(dlg.m_hWnd, nullptr); // the window is gone after DoModal
}

TEST_F(PlatformDialogTest, OneDialogObjectRunsManyTimes) {
    // The editor keeps one object per dialog and opens it again and again.
    TestDialog dlg;
    for (int run = 0; run < 3; ++run) {
        g_log.clear();
        COLORREF drawn = 0;
        zel::platform::set_modal_dialog_hook([&](CDialog& d) {
            pump(1000, [] { return std::count(g_log.begin(), g_log.end(), "drawitem") > 0; });
            CClientDC dc(&dlg.button);
            drawn = dc.GetPixel(1, 1);
            // Each run ends with its own index, so the returned value shows which run's hook
            // answered.
            d.EndDialog(run);
        });
        // Worked: run 2 paints RGB(100, 0, 0); it is set before DoModal because DrawItem reads it
        // at the first paint.
        dlg.button.face = RGB(run * 50, 0, 0);
        EXPECT_EQ(dlg.DoModal(), run);
        EXPECT_EQ(drawn, RGB(run * 50, 0, 0));
        // One subclass per run: the control is released when the window goes, so the next run can
        // subclass the same member again.
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "subclass"), 1);
        EXPECT_EQ(dlg.button.m_hWnd, nullptr);
    }
}

// No pump: the hook returns straight after the IDOK command, and DoModal takes the result of the
// already ended dialog.
TEST_F(PlatformDialogTest, HookAnswersThroughEndDialogWithoutALoop) {
    TestDialog dlg;
    int calls = 0;
    zel::platform::set_modal_dialog_hook([&](CDialog& d) {
        ++calls;
        d.SetDlgItemText(kEdit, "typed");
        d.CheckDlgButton(kRadio, BST_CHECKED);
        d.CheckDlgButton(kRadio + 1, BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, IDOK, 0); // OnOK: exchange data, end with IDOK
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dlg.text, "typed");
    // 0 because the hook checked the first radio of the group and cleared the second.
    EXPECT_EQ(dlg.choice, 0);
}

// A modal dialog whose window is destroyed from inside its loop, without EndDialog: DoModal
// returns instead of waiting on for a window that is gone.
TEST_F(PlatformDialogTest, ModalDialogDestroyedWithoutEndingReturns) {
    TestDialog dlg;
    bool rescued = false;
    // Parent of both timers; destroying it when the test ends cancels any that has not fired.
    QObject scope;
    zel::platform::set_modal_dialog_hook([&](CDialog& d) {
        CDialog* shown = &d;
        // After 10 ms the window is destroyed from a timer, inside the dialog's loop and without
        // EndDialog.
        QTimer::singleShot(10, &scope, [shown] { shown->DestroyWindow(); });
        // Only so that a failing run ends.
        QTimer::singleShot(3000, &scope, [shown, &rescued] {
            rescued = true;
            shown->EndDialog(IDABORT);
        });
    });
    dlg.DoModal();
    // Still false means DoModal returned on the destruction, not on the 3000 ms rescue.
    EXPECT_FALSE(rescued);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(PlatformDialogTest, DataExchangeFillsTheControlsOnOpening) {
    TestDialog dlg;
    // Both differ from the defaults, so the checks below tell the exchanged values from the
    // template's.
    dlg.text = "hello";
    dlg.choice = 0;
    CString seen;
    UINT firstChecked = 0;
    zel::platform::set_modal_dialog_hook([&](CDialog& d) {
        d.GetDlgItemText(kEdit, seen);
        firstChecked = d.IsDlgButtonChecked(kRadio);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(seen, "hello");
    EXPECT_EQ(firstChecked, UINT(BST_CHECKED));
}

TEST_F(PlatformDialogTest, EscapeCancelsAndEnterPressesTheDefaultButton) {
    {
        TestDialog dlg;
        zel::platform::set_modal_dialog_hook(
            [&](CDialog& d) { key(*d.GetDlgItem(kEdit), VK_ESCAPE); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    {
        TestDialog dlg;
        zel::platform::set_modal_dialog_hook([&](CDialog& d) {
            d.SetDlgItemText(kEdit, "enter");
            // Enter presses the default OK button, whose data exchange copies the typed text into
            // dlg.text.
            key(*d.GetDlgItem(kEdit), VK_RETURN);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.text, "enter");
    }
}

TEST_F(PlatformDialogTest, MissingTemplateShowsNothing) {
    CDialog dlg(245);
    bool called = false;
    zel::platform::set_modal_dialog_hook([&](CDialog&) { called = true; });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(called);
}

TEST_F(PlatformDialogTest, DialogUnitsUseFixedBaseUnits) {
    CDialog dlg;
    // Worked with base units 6 by 13: 23 * 6 / 4 = 34.5 rounds to 35, 26 * 13 / 8 = 42.25 gives
    // 42, 179 * 6 / 4 = 268.5 rounds to 269 and 232 * 13 / 8 = 377.
    CRect r(23, 26, 179, 232);
    dlg.MapDialogRect(&r);
    EXPECT_EQ(r, CRect(35, 42, 269, 377));
    TestDialog sized;
    CRect client;
    zel::platform::set_modal_dialog_hook([&](CDialog& d) {
        d.GetClientRect(&client);
        d.EndDialog(1);
    });
    sized.DoModal();
    // The client area is the template's full size: 160 * 6 / 4 = 240 and 80 * 13 / 8 = 130, with
    // nothing taken off for caption or frame.
    EXPECT_EQ(client, CRect(0, 0, 240, 130));
}

} // namespace
