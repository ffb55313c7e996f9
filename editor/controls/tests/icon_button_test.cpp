// The icon button: subclassing, colours, pictures per state, drawing of every state, hover
// tracking, tooltips, clicks (check box, drop-down menu, address) and sounds.

#include "zel/controls/icon_button.h"

#include "controls_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zel::controls::test;

namespace {

// Id under which the fixture registers its dialog template.
constexpr UINT kDialog = 7501;
// kLast has no CIconButton member, so it stays an ordinary push button next to the four subclassed
// ones.
constexpr int kCaption = 1501, kDefault = 1502, kCheck = 1503, kPicture = 1504, kLast = 1505;
// Compiled in: 20 x 20 pictures of the key colour with a 12 x 12 square at (4, 4), red "in" and
// blue "out".
constexpr UINT kInBitmap = 9101, kOutBitmap = 9102, kMenu = 9201;
// Pixels of this colour are drawn transparent in the pictures.
constexpr COLORREF kKey = RGB(40, 0, 0);
// The face colour the tests expect wherever a button's default colour or its parent shows through.
constexpr COLORREF kFace = RGB(192, 192, 192);

// Dialog that subclasses four of its buttons as CIconButton and records the commands and
// application messages that reach it.
class ButtonDialog : public CDialog {
public:
    ButtonDialog() : CDialog(kDialog) {}
    CIconButton caption, def, check, picture;
    // Every WM_COMMAND and every message at or above WM_APP, with its wParam, in order of arrival.
    std::vector<std::pair<UINT, WPARAM>> messages; // WM_COMMAND and WM_APP + n seen
    // Counts BN_CLICKED notices from the picture button only.
    int clicks = 0;

protected:
    // DDX_Control subclasses each control into its member while the dialog is being created.
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, kCaption, caption);
        DDX_Control(dx, kDefault, def);
        DDX_Control(dx, kCheck, check);
        DDX_Control(dx, kPicture, picture);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Messages are recorded before the default handling, so they appear even when the dialog
        // handles them.
        if (message == WM_COMMAND || message >= WM_APP) {
            messages.emplace_back(message, wParam);
        }
        // Only the picture's clicks are counted; the other buttons' commands are just recorded.
        if (message == WM_COMMAND && LOWORD(wParam) == kPicture && HIWORD(wParam) == BN_CLICKED) {
            ++clicks;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// A 20 x 20 picture: a red square on the transparent key colour.
HBITMAP square_picture(COLORREF fill) {
    // The key colour covers all 20 x 20 first, then the 12 x 12 square at (4, 4) is drawn, leaving
    // a 4-pixel key border around it.
    return make_bitmap(20, 20, [fill](CDC& dc) {
        dc.FillSolidRect(0, 0, 20, 20, kKey);
        dc.FillSolidRect(4, 4, 12, 12, fill);
    });
}

struct ButtonFixture : ::testing::Test {
    // Each test gets a freshly registered template and a dialog that has been created and shown.
    void SetUp() override {
        ensure_app();
        // Five buttons: three push buttons, one default push button and an auto check box, placed
        // in dialog units.
        zel::platform::register_dialog(
            kDialog, DialogTemplate{"",
                                    0,
                                    0,
                                    200,
                                    120,
                                    WS_POPUP,
                                    "MS Sans Serif",
                                    8,
                                    {PushButton("Done", kCaption, 4, 4, 60, 20),
                                     DefPushButton("Default", kDefault, 70, 4, 60, 20),
                                     Control("", kCheck, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 4,
                                             30, 40, 30),
                                     PushButton("", kPicture, 70, 30, 40, 24),
                                     PushButton("Last", kLast, 130, 30, 40, 20)}});
        // Create runs DoDataExchange, so all four members are subclassed once it returns.
        ASSERT_TRUE(dialog.Create(kDialog));
        dialog.ShowWindow(SW_SHOW);
        // Messages are pumped so the first painting is done before any pixel is read.
        pump(20);
    }
    // Forces a full repaint before reading, so a change made just before the call shows in the
    // pixel.
    COLORREF at(CWnd& w, int x, int y) {
        w.Invalidate();
        w.UpdateWindow();
        CClientDC dc(&w);
        return pixel(dc, x, y);
    }
    // Declared before the dialog, so it is built first and destroyed after the dialog is gone.
    HookReset hooks;
    ButtonDialog dialog;
};

} // namespace

TEST(IconButtonColours, ShiftColorKeepsTheHueAndChecksItsArguments) {
    CIconButton button;
    COLORREF c = 0;
    // Before any change, the hover background is the face colour, 192 grey.
    ASSERT_EQ(button.GetStateColor(CIconButton::kBackHover, &c), CIconButton::kButtonOk);
    EXPECT_EQ(c, kFace);
    // ShiftColor adds the same offset to every channel: 192 + 30 = 222.
    EXPECT_EQ(button.ShiftColor(0, 30, FALSE), CIconButton::kButtonOk);
    button.GetStateColor(0, &c);
    EXPECT_EQ(c, RGB(222, 222, 222));
    button.SetStateColor(0, RGB(240, 240, 240), FALSE);
    // The shift is cut so that no channel passes 255, which lets 240 rise by only 15.
    button.ShiftColor(0, 30, FALSE);
    button.GetStateColor(0, &c);
    EXPECT_EQ(c, RGB(255, 255, 255));
    button.SetStateColor(2, RGB(20, 100, 200), FALSE);
    // Going down, the smallest channel sets the limit: 20 can fall only by 20, so every channel
    // drops by 20 and the hue is kept, turning (20, 100, 200) into (0, 80, 180).
    button.ShiftColor(2, -30, FALSE);
    button.GetStateColor(2, &c);
    EXPECT_EQ(c, RGB(0, 80, 180));
    button.SetStateColor(2, RGB(20, 100, 250), FALSE);
    // Going up, the largest channel sets the limit: 250 can rise only by 5, so (20, 100, 250)
    // becomes (25, 105, 255).
    button.ShiftColor(2, 10, FALSE);
    button.GetStateColor(2, &c);
    EXPECT_EQ(c, RGB(25, 105, 255));

    // An offset of 256 or -256 is refused with kButtonBadOffset.
    EXPECT_EQ(button.ShiftColor(0, 256, FALSE), CIconButton::kButtonBadOffset);
    EXPECT_EQ(button.ShiftColor(0, -256, FALSE), CIconButton::kButtonBadOffset);
    // Colour index 6 is refused by the shift, the set and the get alike.
    EXPECT_EQ(button.ShiftColor(6, 30, FALSE), CIconButton::kButtonBadColorIndex);
    EXPECT_EQ(button.SetStateColor(6, 0, FALSE), CIconButton::kButtonBadColorIndex);
    EXPECT_EQ(button.GetStateColor(6, &c), CIconButton::kButtonBadColorIndex);
    // Alignment 4 is refused while 3 is taken.
    EXPECT_EQ(button.SetImageAlignment(4, FALSE), CIconButton::kButtonBadAlignment);
    EXPECT_EQ(button.SetImageAlignment(3, FALSE), CIconButton::kButtonOk);
    // 2 is refused as a pressed shift.
    EXPECT_EQ(button.SetPressedShift(2, FALSE), CIconButton::kButtonBadPressedStyle);
    // After a reset, colour index 5 reads black.
    button.ResetColors(FALSE);
    button.GetStateColor(5, &c);
    EXPECT_EQ(c, RGB(0, 0, 0));

    // Each channel is multiplied by 1 - 0.25 and cut down: 150, 75.75 to 75, and 2.25 to 2.
    EXPECT_EQ(CIconButton::DarkenColor(RGB(200, 101, 3), 0.25), RGB(150, 75, 2));
    EXPECT_EQ(CIconButton::DarkenColor(RGB(200, 101, 3), 0.0), RGB(200, 101, 3));
    // Factors of 0 and 1.5 leave the colour as it was.
    EXPECT_EQ(CIconButton::DarkenColor(RGB(200, 101, 3), 1.5), RGB(200, 101, 3));
}

TEST_F(ButtonFixture, SubclassingMakesOwnerDrawnButtonsAndReadsTheirKind) {
    // The low five bits of the style hold the button type, and after subclassing that type is
    // owner-drawn.
    EXPECT_EQ(dialog.caption.GetStyle() & 0x1F, DWORD(BS_OWNERDRAW));
    // The button's kind still reads true to the style the template gave it, even though the type
    // bits now say owner-drawn.
    EXPECT_FALSE(dialog.caption.IsDefaultButton());
    EXPECT_FALSE(dialog.caption.IsCheckBox());
    EXPECT_TRUE(dialog.def.IsDefaultButton());
    EXPECT_TRUE(dialog.check.IsCheckBox());
    // WM_GETDLGCODE tells the dialog manager whether the button is the default, which is how the
    // default can move between buttons.
    EXPECT_EQ(dialog.def.SendMessage(WM_GETDLGCODE) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON),
              DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(dialog.caption.SendMessage(WM_GETDLGCODE) &
                  (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON),
              DLGC_UNDEFPUSHBUTTON);
    // Made the default button, it stays owner-drawn.
    dialog.caption.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(dialog.caption.IsDefaultButton());
    // Only the default flag changes; the type bits stay owner-drawn.
    EXPECT_EQ(dialog.caption.GetStyle() & 0x1F, DWORD(BS_OWNERDRAW));
    dialog.caption.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(dialog.caption.IsDefaultButton());
}

TEST_F(ButtonFixture, CheckBoxModeTogglesOnClickAndTakesCheckMessages) {
    CIconButton& check = dialog.check;
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), 0);
    // BST_INDETERMINATE reads back as 1, the same as checked.
    check.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
    EXPECT_EQ(check.GetCheckState(), 1);
    // A value of 3 reads back as 0.
    check.SendMessage(BM_SETCHECK, 3);
    EXPECT_EQ(check.GetCheckState(), 0);
    check.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), 1);
    // BM_CLICK toggles the box: checked becomes 0, then 1 again.
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(check.GetCheckState(), 0);
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(check.GetCheckState(), 1);
    // A push button ignores check states.
    dialog.caption.SetCheckState(1, FALSE);
    EXPECT_EQ(dialog.caption.GetCheckState(), 0);
}

TEST_F(ButtonFixture, StateBitmapsChooseTheOutPicture) {
    CIconButton& b = dialog.picture;
    const CPoint centre(30, 19); // 60 x 39 button, 20 x 20 picture centred at (20, 9)
    // "out" 0: the "in" picture in both states.
    ASSERT_EQ(b.SetStateBitmaps(int(kInBitmap), kKey, 0, 0), CIconButton::kButtonOk);
    EXPECT_EQ(at(b, centre.x, centre.y), RGB(200, 0, 0));
    // (21, 10) lies in the picture's key border, one pixel in from its corner at (20, 9), so the
    // face beneath shows through.
    EXPECT_EQ(at(b, 21, 10), kFace); // key colour is transparent
    // An id that names no bitmap: the same.
    ASSERT_EQ(b.SetStateBitmaps(int(kInBitmap), kKey, 4242, 0), CIconButton::kButtonOk);
    EXPECT_EQ(at(b, centre.x, centre.y), RGB(200, 0, 0));
    // A real "out" picture shows while normal.
    ASSERT_EQ(b.SetStateBitmaps(int(kInBitmap), kKey, int(kOutBitmap), kKey),
              CIconButton::kButtonOk);
    EXPECT_EQ(at(b, centre.x, centre.y), RGB(0, 0, 200));
    // A grey copy: 0.299 * 200 = 59; the key colour stays transparent.
    ASSERT_EQ(b.SetStateBitmaps(int(kInBitmap), kKey, CIconButton::kGreyOut, 0),
              CIconButton::kButtonOk);
    EXPECT_EQ(at(b, centre.x, centre.y), RGB(59, 59, 59));
    EXPECT_EQ(at(b, 21, 10), kFace);
    // A darker copy: three quarters of each channel.
    ASSERT_EQ(b.SetStateBitmaps(int(kInBitmap), kKey, CIconButton::kDarkerOut, 0),
              CIconButton::kButtonOk);
    EXPECT_EQ(at(b, centre.x, centre.y), RGB(150, 0, 0));
    EXPECT_EQ(at(b, 21, 10), kFace);
    // No "in" picture: no pictures at all.
    ASSERT_EQ(b.SetStateBitmaps(4242, kKey, int(kOutBitmap), 0), CIconButton::kButtonOk);
    EXPECT_EQ(at(b, centre.x, centre.y), kFace);
    // A handle whose description cannot be read.
    HBITMAP gone = square_picture(RGB(1, 2, 3));
    ::DeleteObject(gone);
    // The description of a deleted handle cannot be read, so the call returns kButtonNoResource.
    EXPECT_EQ(b.SetStateBitmaps(gone, kKey, nullptr, 0), CIconButton::kButtonNoResource);
}

TEST_F(ButtonFixture, EveryStateDrawsItsOwnLook) {
    CIconButton& b = dialog.picture;
    b.SetStateBitmaps(int(kInBitmap), kKey, int(kOutBitmap), kKey);
    b.SetStateColor(CIconButton::kBackNormal, RGB(10, 20, 30), FALSE);
    b.SetStateColor(CIconButton::kBackHover, RGB(200, 210, 220), FALSE);
    b.SetStateColor(CIconButton::kBackFocus, RGB(90, 90, 0), FALSE);
    // Focus goes to another button so the picture starts out in its normal state.
    dialog.caption.SetFocus();
    pump(10);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);

    // Normal: its colour, the "out" picture, no border.
    EXPECT_EQ(at(b, 2, 2), RGB(10, 20, 30));
    // The corner has the background colour too, because a normal flat button draws no border.
    EXPECT_EQ(at(b, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(at(b, 30, 19), RGB(0, 0, 200));

    // Hover: hover colour, the "in" picture, a raised border.
    mouse_move(b, CPoint(30, 19));
    ASSERT_TRUE(b.IsHovered());
    EXPECT_EQ(at(b, 2, 2), RGB(200, 210, 220));
    EXPECT_EQ(at(b, 30, 19), RGB(200, 0, 0));
    // The raised border puts highlight at the top-left pixel and shadow at the bottom-right one,
    // (59, 38) of the 60 x 39 button.
    EXPECT_EQ(at(b, 0, 0), highlight);
    EXPECT_EQ(at(b, 59, 38), shadow);

    // Pressed: sunken border and the picture moved by the pressed shift (1, 1).
    b.SendMessage(BM_SETSTATE, TRUE);
    // While pressed the border is sunken: shadow at the top-left, highlight at the bottom-right.
    EXPECT_EQ(at(b, 0, 0), shadow);
    EXPECT_EQ(at(b, 59, 38), highlight);
    // The square that started at (24, 13) now starts at (25, 14), so (24, 14) is no longer red.
    EXPECT_EQ(at(b, 25, 14), RGB(200, 0, 0));
    EXPECT_NE(at(b, 24, 14), RGB(200, 0, 0));
    b.SendMessage(BM_SETSTATE, FALSE);
    // Leaving ends the hover before the focus part begins.
    mouse_leave(b);
    ASSERT_FALSE(b.IsHovered());

    // Focused: the focus colour; the focus rectangle only when asked for on a flat button.
    b.SetFocus();
    pump(10);
    EXPECT_EQ(at(b, 2, 2), RGB(90, 90, 0));
    EXPECT_EQ(at(b, 3, 3), RGB(90, 90, 0));
    // Counts the pixels along row 3, from x 3 to 56, that differ from the focus colour; a focus
    // rectangle drawn along that row makes them differ.
    auto focus_line = [&] {
        b.Invalidate();
        b.UpdateWindow();
        CClientDC dc(&b);
        int n = 0;
        for (int x = 3; x < 57; ++x) {
            n += pixel(dc, x, 3) != RGB(90, 90, 0) ? 1 : 0;
        }
        return n;
    };
    // By default a flat button draws no focus rectangle.
    EXPECT_EQ(focus_line(), 0);
    b.SetFlatFocusDrawn(TRUE, FALSE);
    EXPECT_GT(focus_line(), 10);
    b.SetFlatFocusDrawn(FALSE, FALSE);

    // Disabled: the picture embossed, no blue left.
    b.EnableWindow(FALSE);
    pump(10);
    EXPECT_NE(at(b, 30, 19), RGB(0, 0, 200));
    EXPECT_NE(at(b, 30, 19), RGB(200, 0, 0));
    // The background keeps the normal colour while disabled.
    EXPECT_EQ(at(b, 2, 2), RGB(10, 20, 30));
    b.EnableWindow(TRUE);

    // Classic (not flat): 3-D border when normal, black frame while focused.
    b.SetFlatLook(FALSE, FALSE);
    dialog.caption.SetFocus();
    pump(10);
    EXPECT_EQ(at(b, 0, 0), highlight);
    // The classic 3-D border puts the dark shadow at the bottom-right pixel.
    EXPECT_EQ(at(b, 59, 38), ::GetSysColor(COLOR_3DDKSHADOW));
    b.SetFocus();
    pump(10);
    // While focused, the classic button's corner turns black.
    EXPECT_EQ(at(b, 0, 0), RGB(0, 0, 0));
}

TEST_F(ButtonFixture, CaptionIsCentredBesideTheImageAndGreysWhenDisabled) {
    CIconButton& b = dialog.caption; // 90 x 32, caption "Done"
    // The normal text colour is set to blue so the caption's pixels can be counted.
    b.SetStateColor(CIconButton::kTextNormal, RGB(0, 0, 255), FALSE);
    auto count = [&](COLORREF c) {
        b.Invalidate();
        b.UpdateWindow();
        CClientDC dc(&b);
        CRect rc;
        b.GetClientRect(&rc);
        int n = 0;
        for (int y = 0; y < rc.bottom; ++y) {
            for (int x = 0; x < rc.right; ++x) {
                n += pixel(dc, x, y) == c ? 1 : 0;
            }
        }
        return n;
    };
    // Focus goes elsewhere so the caption is drawn in its normal text colour.
    dialog.picture.SetFocus();
    pump(10);
    EXPECT_GT(count(RGB(0, 0, 255)), 10);
    b.EnableWindow(FALSE);
    pump(10);
    // Disabled, the caption is drawn embossed in shadow and highlight instead of its text colour.
    EXPECT_EQ(count(RGB(0, 0, 255)), 0);
    EXPECT_GT(count(::GetSysColor(COLOR_BTNSHADOW)), 10);
    EXPECT_GT(count(::GetSysColor(COLOR_BTNHIGHLIGHT)), 10);
}

TEST_F(ButtonFixture, HoverFollowsTheMouseOnlyOnFlatButtons) {
    CIconButton& b = dialog.picture;
    zel::platform::clear_recorded_sounds();
    // With the third argument FALSE the name is played on hover; TRUE as the fourth argument adds
    // SND_ASYNC, as the flags below show.
    b.SetButtonSound("hover.wav", nullptr, FALSE, TRUE);
    // Moving in with the left button held does not start hovering.
    mouse_move(b, CPoint(5, 5), true);
    EXPECT_FALSE(b.IsHovered());
    mouse_move(b, CPoint(5, 5));
    EXPECT_TRUE(b.IsHovered());
    // Entering once plays the hover sound once, named by file, asynchronously and with no default
    // sound.
    ASSERT_EQ(zel::platform::recorded_sounds().size(), 1u);
    EXPECT_EQ(zel::platform::recorded_sounds()[0].name, "hover.wav");
    EXPECT_EQ(zel::platform::recorded_sounds()[0].flags,
              SND_FILENAME | SND_NOWAIT | SND_NODEFAULT | SND_ASYNC);
    mouse_move(b, CPoint(6, 6)); // still inside: nothing new
    EXPECT_EQ(zel::platform::recorded_sounds().size(), 1u);
    // The leave notice ends it, as do focus loss and cancel mode.
    mouse_leave(b);
    EXPECT_FALSE(b.IsHovered());
    mouse_move(b, CPoint(5, 5));
    ASSERT_TRUE(b.IsHovered());
    // WM_CANCELMODE ends hovering.
    b.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(b.IsHovered());
    mouse_move(b, CPoint(5, 5));
    // So does WM_KILLFOCUS.
    b.SendMessage(WM_KILLFOCUS);
    EXPECT_FALSE(b.IsHovered());
    mouse_move(b, CPoint(5, 5));
    // And so does WM_MOUSELEAVE when it is sent directly.
    b.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(b.IsHovered());
    // A classic button never hovers and never plays the sound.
    zel::platform::clear_recorded_sounds();
    // With the flat look turned off, a mouse move neither starts a hover nor plays a sound.
    b.SetFlatLook(FALSE, FALSE);
    mouse_move(b, CPoint(7, 7));
    EXPECT_FALSE(b.IsHovered());
    EXPECT_TRUE(zel::platform::recorded_sounds().empty());
}

TEST_F(ButtonFixture, TooltipIsMadeOnceAndFollowsItsText) {
    CIconButton& b = dialog.picture;
    // A null text adds no tool.
    b.SetTooltip(nullptr, TRUE);
    EXPECT_EQ(b.Tooltip().GetToolCount(), 0);
    // The first text adds the single tool and activates the tooltip.
    b.SetTooltip("Done", TRUE);
    ASSERT_EQ(b.Tooltip().GetToolCount(), 1);
    EXPECT_TRUE(b.Tooltip().IsActive());
    EXPECT_EQ(tool_tip(b), "Done");
    // A new text replaces the tool's text rather than adding a second tool.
    b.SetTooltip("Cancel", TRUE);
    EXPECT_EQ(b.Tooltip().GetToolCount(), 1);
    EXPECT_EQ(tool_tip(b), "Cancel");
    b.ActivateTooltip(FALSE);
    // A deactivated tooltip reads back no text.
    EXPECT_EQ(tool_tip(b), "");
    // Setting the text again with TRUE makes it show once more.
    b.SetTooltip("Cancel", TRUE);
    EXPECT_EQ(tool_tip(b), "Cancel");
    // Input passing through pre-translation finds the tooltip ready.
    CIconButton& other = dialog.caption;
    // The caption button has no tooltip window yet.
    EXPECT_EQ(other.Tooltip().m_hWnd, nullptr);
    mouse_move(other, CPoint(3, 3));
    // A message passing through pre-translation creates the tooltip window, which stays inactive
    // because no text was set.
    EXPECT_NE(other.Tooltip().m_hWnd, nullptr);
    EXPECT_FALSE(other.Tooltip().IsActive());
}

TEST_F(ButtonFixture, DoubleClickCountsAsTwoClicks) {
    CIconButton& b = dialog.picture;
    // A double click arrives as down, up, double-click, up, and the button counts the double-click
    // like a second down.
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
        // wParam is MK_LBUTTON for every message except the button-ups.
        b.PostMessage(m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
    }
    // Pumps until both clicks are counted or the pump's limit of 50 is reached.
    pump(50, [&] { return dialog.clicks == 2; });
    EXPECT_EQ(dialog.clicks, 2);
}

TEST_F(ButtonFixture, CaptureBackgroundNeedsTransparencyAndAContext) {
    CIconButton& b = dialog.picture;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Each refusal in this test returns kButtonBadOffset.
    EXPECT_EQ(b.CaptureBackground(&dc), CIconButton::kButtonBadOffset);
    b.SetTransparent(FALSE);
    EXPECT_EQ(b.CaptureBackground(nullptr), CIconButton::kButtonBadOffset);
    // Without a capture the button copies its parent's surface under itself.
    dialog.Invalidate();
    dialog.UpdateWindow();
    // With no capture, the dialog's face colour shows through at (5, 5).
    EXPECT_EQ(at(b, 5, 5), kFace);
}

TEST_F(ButtonFixture, LinkTargetIsCutToItsBufferWithoutSplittingACharacter) {
    std::vector<std::string> opened;
    // The hook records each verb and target and returns 42, a value above 32, the range the shell
    // uses for success.
    zel::platform::set_shell_open_hook([&](const std::string& verb, const std::string& target) {
        opened.push_back(verb + " " + target);
        return 42;
    });
    CIconButton& b = dialog.picture;
    // A 400-character target is cut to 259 characters, leaving room for a terminator in a 260-byte
    // buffer.
    b.SetLinkTarget(std::string(400, 'a').c_str());
    b.SendMessage(BM_CLICK);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "open " + std::string(259, 'a'));
    // The byte that fits last would be the first half of a two-byte letter: cut before it.
    b.SetLinkTarget((std::string(258, 'b') + "\xC3\xA9z").c_str());
    b.SendMessage(BM_CLICK);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "open " + std::string(258, 'b'));
    b.SetLinkTarget("https://example.invalid/face");
    b.SendMessage(BM_CLICK);
    EXPECT_EQ(opened.back(), "open https://example.invalid/face");
    // A null target makes a click open nothing, so the count stays at 3.
    b.SetLinkTarget(nullptr);
    b.SendMessage(BM_CLICK);
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(ButtonFixture, ClickSoundNamesAreBoundedAndResourcesPassedOn) {
    CIconButton& b = dialog.picture;
    zel::platform::clear_recorded_sounds();
    // With the third argument TRUE the name is played on click; the 300-character name is cut to
    // 259.
    b.SetButtonSound(std::string(300, 's').c_str(), nullptr, TRUE, FALSE);
    b.SendMessage(BM_CLICK);
    ASSERT_EQ(zel::platform::recorded_sounds().size(), 1u);
    EXPECT_EQ(zel::platform::recorded_sounds()[0].name, std::string(259, 's'));
    // Without the async flag the click plays with SND_FILENAME, SND_NOWAIT and SND_NODEFAULT only.
    EXPECT_EQ(zel::platform::recorded_sounds()[0].flags, SND_FILENAME | SND_NOWAIT | SND_NODEFAULT);
    // A module handle makes the name a resource of that module, and TRUE as the last argument adds
    // SND_ASYNC.
    b.SetButtonSound(MAKEINTRESOURCE(77), AfxGetInstanceHandle(), TRUE, TRUE);
    b.SendMessage(BM_CLICK);
    ASSERT_EQ(zel::platform::recorded_sounds().size(), 2u);
    EXPECT_EQ(zel::platform::recorded_sounds()[1].flags,
              SND_RESOURCE | SND_NOWAIT | SND_NODEFAULT | SND_ASYNC);
    // A resource named by text outlives the caller's string.
    {
        std::string name = "CLICK";
        b.SetButtonSound(name.c_str(), AfxGetInstanceHandle(), TRUE, FALSE);
        name.assign(40, 'x');
    }
    b.SendMessage(BM_CLICK);
    ASSERT_EQ(zel::platform::recorded_sounds().size(), 3u);
    EXPECT_EQ(zel::platform::recorded_sounds()[2].name, "CLICK");
    // A number without a module is no file name: it names a resource of the program.
    b.SetButtonSound(MAKEINTRESOURCE(78), nullptr, TRUE, FALSE);
    b.SendMessage(BM_CLICK);
    ASSERT_EQ(zel::platform::recorded_sounds().size(), 4u);
    // A numeric resource name is passed on as "#78", the text form of a resource number.
    EXPECT_EQ(zel::platform::recorded_sounds()[3].name, "#78");
    EXPECT_EQ(zel::platform::recorded_sounds()[3].flags, SND_RESOURCE | SND_NOWAIT | SND_NODEFAULT);
    // A null name clears the sound, so the click plays nothing.
    b.SetButtonSound(nullptr, nullptr, TRUE, FALSE);
    b.SendMessage(BM_CLICK);
    EXPECT_EQ(zel::platform::recorded_sounds().size(), 4u);
}

TEST_F(ButtonFixture, DisablingMovesTheFocusOn) {
    dialog.picture.SetFocus();
    pump(10);
    ASSERT_EQ(CWnd::GetFocus(), &dialog.picture);
    // Disabling the focused button hands the focus to another window rather than leaving none.
    dialog.picture.EnableWindow(FALSE);
    pump(10);
    EXPECT_NE(CWnd::GetFocus(), &dialog.picture);
    EXPECT_NE(CWnd::GetFocus(), nullptr);
}

TEST_F(ButtonFixture, DropDownMenuOpensUnderTheButtonAndPostsTheChoice) {
    zel::platform::register_menu(kMenu,
                                 {MenuItemTemplate{"&Face",
                                                   0,
                                                   MF_POPUP,
                                                   {MenuItemTemplate{"&Open\tCtrl+O", 501, 0, {}},
                                                    MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
                                                    MenuItemTemplate{"E&xit", 502, 0, {}}}}});
    CIconButton& b = dialog.picture;
    // A menu id with no template is refused with kButtonNoResource.
    EXPECT_EQ(b.SetDropDownMenu(4711, &dialog, 0, 0, 16, 15, kFace, FALSE),
              CIconButton::kButtonNoResource);
    ASSERT_EQ(b.SetDropDownMenu(kMenu, &dialog, 0, 0, 16, 15, kFace, FALSE),
              CIconButton::kButtonOk);
    // Names the dialog and WM_APP + 5 as the target of the menu's notice; the check below only
    // looks for that message arriving.
    b.SetMenuNotify(&dialog, WM_APP + 5, 77);
    {
        const PopupChoice exit(2); // "Exit" (after the separator)
        b.SendMessage(BM_CLICK);
        // The click opens the menu, and the choice answers it exactly once.
        EXPECT_EQ(exit.answered(), 1);
    }
    // The chosen command arrives as a posted message, so it is pumped through before the check.
    pump(30);
    bool notified = false, chosen = false;
    for (const auto& [message, wParam] : dialog.messages) {
        notified = notified || message == WM_APP + 5;
        // Choosing Exit posts WM_COMMAND with its command, 502.
        chosen = chosen || (message == WM_COMMAND && wParam == 502);
    }
    EXPECT_TRUE(notified);
    EXPECT_TRUE(chosen);
}

TEST_F(ButtonFixture, DropDownMenuWithAMissingToolbarIsRefused) {
    zel::platform::register_menu(
        kMenu, {MenuItemTemplate{"&Face", 0, MF_POPUP, {MenuItemTemplate{"&Open", 701, 0, {}}}}});
    CIconButton& b = dialog.picture;
    // A toolbar id that names no resource makes the whole call fail.
    EXPECT_EQ(b.SetDropDownMenu(kMenu, &dialog, 1, 4242, 16, 16, kFace, FALSE),
              CIconButton::kButtonNoResource);
    EXPECT_EQ(b.SetDropDownMenu(kMenu, &dialog, 1, kTestToolbar, 16, 16, kFace, FALSE),
              CIconButton::kButtonOk);
    // The menu draw mode is static and shared by every menu, so the test sets it to 0 before later
    // tests run.
    IcoMenu::SetMenuDrawMode(0);
}
