// The pictures of the editing dialogs' buttons: each one is its button's size and covers it
// exactly, pixel for pixel, in every state it shows (no pixel of the dialogs' key colours lets
// the background through, and no picture sits under the small ids passed as "out" pictures).

#include "editing_test_support.h"
#include "zel/dialogs/add_bkgd_dlg.h"
#include "zel/dialogs/add_body_dlg.h"
#include "zel/dialogs/change_face_dlg.h"
#include "zel/dialogs/dialog_pictures.h"
#include "zel/dialogs/select_dlg.h"

#include <zel/common/work_folder.h>
#include <zel/composition.h>
#include <zel/platform/testing.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace zel::dialogs::test;
using zel::platform::test::pixel;
using Shown = std::vector<std::pair<UINT, int>>; // button, picture

// Pixels of button `id` that differ from bitmap `picture`; -1 when the sizes differ.
int picture_mismatches(CWnd& dialog, UINT id, int picture) {
    // The button is looked up by its dialog id. A missing control or an unloadable resource gives
    // -2, distinct from -1 (sizes differ) and from a pixel count. The caller expects 0, so both
    // negative values fail.
    CWnd* button = dialog.GetDlgItem(int(id));
    CBitmap bitmap;
    if (button == nullptr || !bitmap.LoadBitmap(MAKEINTRESOURCE(picture))) {
        return -2;
    }
    BITMAP info{};
    // GetObject fills bmWidth and bmHeight, which must equal the client area exactly. For example,
    // a 40x20 picture on a 41x20 button returns -1 before any pixel is read.
    bitmap.GetObject(sizeof info, &info);
    CRect client;
    button->GetClientRect(&client);
    if (client.Width() != info.bmWidth || client.Height() != info.bmHeight) {
        return -1;
    }
    // UpdateWindow makes the button paint its pending invalid area now, so the screen read shows
    // its current state.
    button->UpdateWindow();
    CClientDC surface(button);
    CDC memory;
    // The memory DC is made compatible with the button's screen DC. Both surfaces are then
    // compared point by point at the same (x, y).
    memory.CreateCompatibleDC(&surface);
    CBitmap* old = memory.SelectObject(&bitmap);
    int mismatches = 0;
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            // Every differing pixel is counted, so a failure's number shows how much of the button
            // is wrong. A key-colour pixel that lets the background through counts as one.
            mismatches += pixel(surface, x, y) != pixel(memory, x, y) ? 1 : 0;
        }
    }
    // The previous bitmap is selected back before the DC goes away. That leaves the CBitmap free
    // for its own destructor.
    memory.SelectObject(old);
    return mismatches;
}

// Each button is reported separately with its id and picture, so one wrong picture does not hide
// the others.
void expect_pictures(CDialog& dialog, const Shown& shown) {
    for (const auto& [id, picture] : shown) {
        EXPECT_EQ(picture_mismatches(dialog, id, picture), 0)
            << "button " << id << ", picture " << picture;
    }
}

// The members are built in order, with hooks first and face second. They are destroyed in reverse
// order, so the face goes before hooks.
struct EditingArtwork : ::testing::Test {
    zel::platform::test::HookReset hooks;
    LoadedFace face;
};

// Runs the make-face dialog and checks each button's picture at opening, while the mouse hovers
// over Done, and after the category buttons are pressed.
TEST_F(EditingArtwork, MakeFacePicturesCoverTheirButtonsAlsoWhenHovered) {
    dlgSelect dialog;
    dialog.m_headPath = face.headPath;
    dialog.m_backupPath = zel::work_path("zel_tmp.bmp");
    // Every check runs inside the script, while the dialog is shown modally. The script ends by
    // pressing Done, which lets DoModal return.
    run_modal(dialog, [&] {
        // At opening the category pictures are Man 308, Woman 310 and Child 307. The later checks
        // compare against these numbers.
        expect_pictures(dialog, {{dlgSelect::IDC_DONE, 312},
                                 {dlgSelect::IDC_CANCEL, 313},
                                 {dlgSelect::IDC_EXPRESSION, 360},
                                 {dlgSelect::IDC_EXPRESSION_PREVIOUS, 316},
                                 {dlgSelect::IDC_EXPRESSION_NEXT, 317},
                                 {dlgSelect::IDC_MAN, 308},
                                 {dlgSelect::IDC_WOMAN, 310},
                                 {dlgSelect::IDC_CHILD, 307}});
        // The pressed or hovered look is the same picture: no "out" picture exists.
        CWnd* done = dialog.GetDlgItem(dlgSelect::IDC_DONE);
        // The mouse is moved onto Done so that Done is hovered. The check after pressing Child
        // then expects 312, which is the same picture Done showed before.
        zel::platform::test::mouse_move(*done, CPoint(10, 10));
        ASSERT_TRUE(static_cast<CIconButton*>(done)->IsHovered());
        // Pressing Child moves the choice away from Man. Man turns from 308 to 300, and Child
        // turns from 307 to 306.
        press(dialog, dlgSelect::IDC_CHILD);
        expect_pictures(
            dialog,
            {{dlgSelect::IDC_DONE, 312}, {dlgSelect::IDC_MAN, 300}, {dlgSelect::IDC_CHILD, 306}});
        // Woman turns from 310 to 309. That is the pair the add-body dialog shows for Woman at
        // opening with m_faceKind 2.
        press(dialog, dlgSelect::IDC_WOMAN);
        expect_pictures(dialog, {{dlgSelect::IDC_WOMAN, 309}});
        press(dialog, dlgSelect::IDC_DONE);
    });
}

TEST_F(EditingArtwork, ChangeFacePicturesCoverTheirButtons) {
    CChangeFaceDlg dialog;
    dialog.m_headPath = face.headPath;
    using D = CChangeFaceDlg;
    run_modal(dialog, [&] {
        // Several buttons share a picture: 314 serves both move-down and reduce, and 318 serves
        // both move-up and enlarge. Each of them must still be exactly its button's size.
        expect_pictures(dialog, {{D::IDC_DONE, 312},
                                 {D::IDC_CANCEL, 313},
                                 {D::IDC_MOUTH, 160},
                                 {D::IDC_LEFT_EYE, 173},
                                 {D::IDC_RIGHT_EYE, 175},
                                 {D::IDC_LEFT_BROW, 353},
                                 {D::IDC_RIGHT_BROW, 359},
                                 {D::IDC_NOSE, 157},
                                 {D::IDC_GLASSES, 355},
                                 {D::IDC_FACE_EDGE_LEFT, 161},
                                 {D::IDC_FACE_EDGE_RIGHT, 385},
                                 {D::IDC_MOVE_LEFT, 316},
                                 {D::IDC_MOVE_RIGHT, 317},
                                 {D::IDC_MOVE_DOWN, 314},
                                 {D::IDC_MOVE_UP, 318},
                                 {D::IDC_REDUCE, 314},
                                 {D::IDC_ENLARGE, 318},
                                 {D::IDC_COLOR, 319},
                                 {D::IDC_HIDE, 320},
                                 {D::IDC_DISPLAY, 321}});
        // One press changes three pictures at once. The mouth goes from 160 to 159, the left edge
        // from 161 to 162, and the right edge from 385 to 386.
        press(dialog, D::IDC_FACE_EDGE_LEFT);
        expect_pictures(
            dialog,
            {{D::IDC_MOUTH, 159}, {D::IDC_FACE_EDGE_LEFT, 162}, {D::IDC_FACE_EDGE_RIGHT, 386}});
        // Each part button is pressed in turn. Only its own picture is checked right after,
        // because every press changes that picture from its opening number, for example left brow
        // 353 to 352 and nose 157 to 158.
        for (auto [id, picture] : Shown{{D::IDC_LEFT_BROW, 352},
                                        {D::IDC_RIGHT_BROW, 358},
                                        {D::IDC_LEFT_EYE, 174},
                                        {D::IDC_RIGHT_EYE, 176},
                                        {D::IDC_NOSE, 158},
                                        {D::IDC_GLASSES, 354}}) {
            press(dialog, id);
            expect_pictures(dialog, {{id, picture}});
        }
        press(dialog, D::IDC_DONE);
    });
}

TEST_F(EditingArtwork, AddBodyAndAddBackgroundPicturesCoverTheirButtons) {
    // The zeledit2 state is cleared before this test. It runs two dialogs, one after the other.
    clear_zeledit2();
    dlgAddBody body;
    // With m_faceKind 2 the dialog opens showing Man 300, Woman 309 and Child 307.
    body.m_faceKind = 2;
    body.m_headPath = face.headPath;
    body.m_composedPath = face.composedPath;
    using B = dlgAddBody;
    run_modal(body, [&] {
        expect_pictures(body, {{B::IDC_DONE, 312},
                               {B::IDC_CANCEL, 313},
                               {B::IDC_MAN, 300},
                               {B::IDC_WOMAN, 309},
                               {B::IDC_CHILD, 307},
                               {B::IDC_STEP_HEAD, 372},
                               {B::IDC_STEP_BODY, 371},
                               {B::IDC_STEP_BOTH, 375},
                               {B::IDC_FAST, 368},
                               {B::IDC_SLOW, 376},
                               {B::IDC_MOVE_UP, 318},
                               {B::IDC_MOVE_DOWN, 314},
                               {B::IDC_MOVE_LEFT, 316},
                               {B::IDC_MOVE_RIGHT, 317},
                               {B::IDC_ENLARGE, 318},
                               {B::IDC_REDUCE, 314},
                               {B::IDC_ROTATE_CW, 366},
                               {B::IDC_ROTATE_CCW, 367}});
        // Three presses come before a single check, so the check sees their combined result. Fast
        // goes from 368 to 377, slow from 376 to 369, step-head from 372 to 373, step-both from
        // 375 to 374, Man from 300 to 308 and Woman from 309 to 310.
        press(body, B::IDC_FAST);
        press(body, B::IDC_STEP_BOTH);
        press(body, B::IDC_MAN);
        expect_pictures(body, {{B::IDC_FAST, 377},
                               {B::IDC_SLOW, 369},
                               {B::IDC_STEP_HEAD, 373},
                               {B::IDC_STEP_BOTH, 374},
                               {B::IDC_MAN, 308},
                               {B::IDC_WOMAN, 310}});
        // Step-body goes from 371 to 370.
        press(body, B::IDC_STEP_BODY);
        expect_pictures(body, {{B::IDC_STEP_BODY, 370}});
        press(body, B::IDC_DONE);
    });
    // The background dialog opens only after the body dialog has closed. It reuses the same head
    // and composed paths.
    dlgAddBkgd background;
    background.m_headPath = face.headPath;
    background.m_composedPath = face.composedPath;
    using G = dlgAddBkgd;
    run_modal(background, [&] {
        expect_pictures(background, {{G::IDC_DONE, 312},
                                     {G::IDC_CANCEL, 313},
                                     {G::IDC_MOVE_UP, 318},
                                     {G::IDC_MOVE_DOWN, 314},
                                     {G::IDC_MOVE_LEFT, 316},
                                     {G::IDC_MOVE_RIGHT, 317}});
        press(background, G::IDC_DONE);
    });
}

// The chosen category's bullet is lit: the accent colour at the centre of its icon, which sits
// at the button's left, vertically centred.
TEST_F(EditingArtwork, TheChosenCategoryShowsItsBulletLit) {
    // The zeledit2 state is cleared here as well, before the background dialog is built.
    clear_zeledit2();
    dlgAddBkgd dialog;
    dialog.m_headPath = face.headPath;
    dialog.m_composedPath = face.composedPath;
    // The bullet is read at x = 3 + 8 = 11 and at half the client height. For example, a button 24
    // pixels high is read at y = 12. UpdateWindow runs first so that the repaint after a press is
    // already on screen.
    auto bullet = [&dialog](UINT id) {
        CWnd* button = dialog.GetDlgItem(int(id));
        CRect client;
        button->GetClientRect(&client);
        button->UpdateWindow();
        return pixel(CClientDC(button), 3 + 8, client.Height() / 2);
    };
    // The colour is compared exactly, so only the accent colour itself counts as lit.
    constexpr COLORREF kLit = RGB(0xD9, 0x77, 0x2B);
    run_modal(dialog, [&] {
        // Both buttons are checked before and after the press. A press that lit Beaches without
        // dimming Mountains fails the last check.
        EXPECT_EQ(bullet(dlgAddBkgd::IDC_MOUNTAINS), kLit);
        EXPECT_NE(bullet(dlgAddBkgd::IDC_BEACHES), kLit);
        press(dialog, dlgAddBkgd::IDC_BEACHES);
        EXPECT_EQ(bullet(dlgAddBkgd::IDC_BEACHES), kLit);
        EXPECT_NE(bullet(dlgAddBkgd::IDC_MOUNTAINS), kLit);
        press(dialog, dlgAddBkgd::IDC_DONE);
    });
}

} // namespace
