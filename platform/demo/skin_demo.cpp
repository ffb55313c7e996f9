// Opens a skinned-looking dialog with owner-drawn buttons on a real display, for a person (or a
// screenshot) to look at. Runs until closed, or for the number of seconds given.

#include "zel/platform/platform.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

namespace {

// The resource number under which main registers the dialog template and which SkinDialog hands to
// CDialog; the two must stay equal or DoModal finds no template.
constexpr UINT kTemplate = 500;

// An owner-drawn button with a bevelled gradient face, a round icon and a caption.
class SkinButton : public CButton {
public:
    COLORREF tint = RGB(70, 110, 190);
    // Paints one solid row per pixel line with the tint shifted by k, which falls from 60 at the
    // top by 80 over the height; e.g. at height 26, row 13 gets 60 - 13*80/26 = 20. A pressed
    // button negates k, so the gradient flips, and ch clamps each channel to 0..255.
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        CDC* dc = CDC::FromHandle(dis->hDC);
        CRect rc(dis->rcItem);
        const bool pressed = (dis->itemState & ODS_SELECTED) != 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            // std::max keeps a zero-height rectangle from dividing by zero.
            const int k = 60 - (y - rc.top) * 80 / std::max(1, rc.Height());
            auto ch = [&](int c) { return std::clamp(c + (pressed ? -k : k), 0, 255); };
            dc->FillSolidRect(rc.left, y, rc.Width(), 1,
                              RGB(ch(GetRValue(tint)), ch(GetGValue(tint)), ch(GetBValue(tint))));
        }
        // Swapping the light and dark edges when pressed makes the bevel look sunken.
        dc->Draw3dRect(&rc, pressed ? RGB(40, 40, 40) : RGB(255, 255, 255),
                       pressed ? RGB(255, 255, 255) : RGB(30, 30, 60));
        CBrush dot(RGB(255, 220, 90));
        // The previous brush and pen are put back after the icon is drawn, before the local CBrush
        // and CPen are destroyed at the end of the call.
        CBrush* oldBrush = dc->SelectObject(&dot);
        CPen pen(PS_SOLID, 1, RGB(120, 80, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        // The icon is a circle of diameter half the height, 8 pixels in and centred vertically; at
        // height 26, d is 13, so it spans top+6 to top+19 and the caption starts at left+25.
        const int d = rc.Height() / 2;
        dc->RoundRect(rc.left + 8, rc.top + d / 2, rc.left + 8 + d, rc.top + d / 2 + d, d, d);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
        CString caption;
        GetWindowText(caption);
        CRect text = rc;
        text.left += d + 12;
        if (pressed) {
            text.OffsetRect(1, 1);
        }
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(255, 255, 255));
        dc->DrawText(caption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (dis->itemState & ODS_FOCUS) {
            CRect f = rc;
            f.DeflateRect(3, 3);
            dc->DrawFocusRect(&f);
        }
    }

protected:
    void PreSubclassWindow() override {
        // Forces the owner-draw type whatever the template says (main gives BS_PUSHBUTTON), so
        // DrawItem paints the button; only the type bits change.
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        CButton::PreSubclassWindow();
    }
};

// A frameless dialog whose background is a tiled skin picture drawn off screen and copied in
// one transfer, with a shaped (rounded) window region.
class SkinDialog : public CDialog {
public:
    SkinDialog() : CDialog(kTemplate) {}

protected:
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDOK, m_done);
        DDX_Control(dx, IDCANCEL, m_cancel);
        // 1001 is the id of the Next control in the template registered by main.
        DDX_Control(dx, 1001, m_next);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Set after the base OnInitDialog, which runs DoDataExchange; m_done keeps the default
        // blue.
        m_cancel.tint = RGB(170, 60, 60);
        m_next.tint = RGB(60, 140, 80);
        // The skin tile: a small picture made in memory.
        CWindowDC screen(nullptr);
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        // The tile is made compatible with the screen context, not with mem, whose fresh 1 x 1
        // bitmap would make it monochrome.
        m_tile.CreateCompatibleBitmap(&screen, 40, 40);
        CBitmap* old = mem.SelectObject(&m_tile);
        mem.FillSolidRect(0, 0, 40, 40, RGB(52, 78, 120));
        for (int i = 0; i < 40; i += 4) {
            mem.FillSolidRect(i, 0, 2, 40, RGB(60, 88, 134));
        }
        mem.FillSolidRect(0, 38, 40, 2, RGB(40, 60, 96));
        // m_tile is deselected before mem is destroyed, so OnEraseBkgnd can select it into its own
        // context.
        mem.SelectObject(old);
        CRect rc;
        GetClientRect(&rc);
        HRGN shape = CreateRectRgn(0, 0, rc.Width(), rc.Height());
        // Rows 0 to 5 lose 6 - y pixels at each end, cutting both top corners in steps from 6
        // pixels to 1; each corner region is deleted once subtracted.
        for (int y = 0; y < 6; ++y) {
            const int cut = 6 - y;
            for (HRGN corner : {CreateRectRgn(0, y, cut, y + 1),
                                CreateRectRgn(rc.Width() - cut, y, rc.Width(), y + 1)}) {
                CombineRgn(shape, shape, corner, RGN_DIFF);
                DeleteObject(corner);
            }
        }
        SetWindowRgn(shape, FALSE);
        return TRUE;
    }
    // Composes the tiled background, title band and preview frame in an off-screen bitmap and
    // copies it in one BitBlt; tiles at the right and bottom edges are clipped. Returning TRUE
    // reports the erase as done.
    BOOL OnEraseBkgnd(CDC* dc) {
        CRect rc;
        GetClientRect(&rc);
        CDC off, tile;
        off.CreateCompatibleDC(dc);
        tile.CreateCompatibleDC(dc);
        CBitmap canvas;
        canvas.CreateCompatibleBitmap(dc, rc.Width(), rc.Height());
        CBitmap* oldCanvas = off.SelectObject(&canvas);
        CBitmap* oldTile = tile.SelectObject(&m_tile);
        for (int y = 0; y < rc.Height(); y += 40) {
            for (int x = 0; x < rc.Width(); x += 40) {
                off.BitBlt(x, y, 40, 40, &tile, 0, 0, SRCCOPY);
            }
        }
        CRect title(0, 0, rc.Width(), 30);
        off.FillSolidRect(&title, RGB(28, 40, 70));
        off.SetBkMode(TRANSPARENT);
        off.SetTextColor(RGB(240, 230, 200));
        title.left += 12;
        off.DrawText("Make Face", &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        CRect preview(20, 44, 200, 260);
        off.FillSolidRect(&preview, RGB(192, 192, 192));
        off.Draw3dRect(&preview, RGB(20, 20, 20), RGB(230, 230, 230));
        dc->BitBlt(0, 0, rc.Width(), rc.Height(), &off, 0, 0, SRCCOPY);
        // The earlier bitmaps go back into both contexts before the canvas and contexts are
        // destroyed.
        off.SelectObject(oldCanvas);
        tile.SelectObject(oldTile);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_tile;
    SkinButton m_done, m_cancel, m_next;
};

// Only WM_ERASEBKGND is routed to the dialog's own handler.
BEGIN_MESSAGE_MAP(SkinDialog, CDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zel::platform::register_dialog(
        kTemplate,
        DialogTemplate{
            "Make Face",
            0,
            0,
            260,
            190,
            WS_POPUP,
            "MS Sans Serif",
            8,
            {Control("Next", 1001, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 150, 40, 90, 26),
             Control("Done", IDOK, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 150, 110, 90, 26),
             Control("Cancel", IDCANCEL, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 150, 145, 90, 26)}});
    // With a seconds argument, one timer ends the Qt loop and a second sends IDCANCEL to the
    // active window at the same moment; "5" gives 5000 ms.
    if (argc > 1) {
        QTimer::singleShot(std::atoi(argv[1]) * 1000, [] { QApplication::exit(0); });
        QTimer::singleShot(std::atoi(argv[1]) * 1000, [] {
            if (CWnd* w = CWnd::GetActiveWindow()) {
                w->SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
    }
    SkinDialog dlg;
    // DoModal returning -1 (the dialog could not be created) gives exit code 1; closing by any
    // button gives 0.
    return dlg.DoModal() == -1 ? 1 : 0;
}
