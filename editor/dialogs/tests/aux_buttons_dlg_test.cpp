// The auxiliary buttons dialog: its radio buttons follow the choice, which outlives each run.

#include "zel/dialogs/aux_buttons_dlg.h"

#include "zel/platform/testing.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zel::platform::test;

namespace {

// Installs a hook that runs script once the box is open; script must end the box so that DoModal
// returns its result.
INT_PTR run(CDialog& dialog, const std::function<void()>& script) {
    zel::platform::set_modal_dialog_hook([&](CDialog&) { script(); });
    return dialog.DoModal();
}

struct AuxFixture : ::testing::Test {
    void SetUp() override { ensure_app(); }
    HookReset hooks;
    // One dialog object serves every run within a test, so its m_choice carries over from run to
    // run.
    CAuxButtonsDlg aux;
};

} // namespace

TEST_F(AuxFixture, OpensOnTheFirstChoiceWithTheFocusOnOk) {
    // A fresh dialog holds choice 1, shown as the first button checked.
    EXPECT_EQ(aux.m_choice, 1);
    const INT_PTR result = run(aux, [&] {
        EXPECT_EQ(aux.SendDlgItemMessage(CAuxButtonsDlg::IDC_FIRST, BM_GETCHECK),
                  LRESULT(BST_CHECKED));
        EXPECT_EQ(aux.SendDlgItemMessage(CAuxButtonsDlg::IDC_SECOND, BM_GETCHECK),
                  LRESULT(BST_UNCHECKED));
        // Focus arrives only once the window is active, so the test waits for any focus before
        // checking that OK has it.
        pump(100, [] { return CWnd::GetFocus() != nullptr; }); // the window becomes active
        EXPECT_EQ(CWnd::GetFocus(), aux.GetDlgItem(IDOK));
        aux.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(aux.m_choice, 1);
}

TEST_F(AuxFixture, TheChoiceFollowsTheButtonsAndOutlivesTheRun) {
    run(aux, [&] {
        aux.GetDlgItem(CAuxButtonsDlg::IDC_SECOND)->SendMessage(BM_CLICK);
        // m_choice follows each click at once, before OK is pressed: the second button gives 0,
        // the first gives 1.
        EXPECT_EQ(aux.m_choice, 0);
        aux.GetDlgItem(CAuxButtonsDlg::IDC_FIRST)->SendMessage(BM_CLICK);
        EXPECT_EQ(aux.m_choice, 1);
        aux.GetDlgItem(CAuxButtonsDlg::IDC_SECOND)->SendMessage(BM_CLICK);
        aux.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(aux.m_choice, 0);
    // The next run shows the second choice; Cancel keeps what was clicked.
    const INT_PTR result = run(aux, [&] {
        EXPECT_EQ(aux.SendDlgItemMessage(CAuxButtonsDlg::IDC_FIRST, BM_GETCHECK),
                  LRESULT(BST_UNCHECKED));
        EXPECT_EQ(aux.SendDlgItemMessage(CAuxButtonsDlg::IDC_SECOND, BM_GETCHECK),
                  LRESULT(BST_CHECKED));
        aux.GetDlgItem(CAuxButtonsDlg::IDC_FIRST)->SendMessage(BM_CLICK);
        // Cancel comes after clicking the first button, and the choice stays at 1: the click set
        // it, not OK.
        aux.SendMessage(WM_COMMAND, IDCANCEL);
    });
    // DoModal reports IDCANCEL while the choice keeps the last click.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(aux.m_choice, 1);
}
