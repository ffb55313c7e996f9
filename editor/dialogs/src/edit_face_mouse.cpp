// Edit Face: presses, drags and releases in the drawing area, the erase, pen and text tools,
// the cursor that shows the tool, and the confinement of the cursor during a stroke.

#include "zel/dialogs/edit_face_dlg.h"

#include "zel/dialogs/edit_face_popup_dlg.h"

namespace {

// Drawing area in dialog units.
constexpr RECT kDrawingArea = {23, 26, 179, 220};
// This side is in client pixels. StampErase scales it into picture pixels.
constexpr int kEraseSide = 15; // pixels of the screen
constexpr int kPenSide = 16;
// Subtracting this offset from a point gives the top-left of the pen's 16-pixel square, which puts
// the point at the square's centre.
constexpr int kPenOffset = 8;
// Erasing paints this grey both on screen and in the work picture.
constexpr COLORREF kPaperColor = RGB(192, 192, 192);

// `r` cut to `bounds`; empty when they do not meet.
CRect clipped(CRect r, const CRect& bounds) {
    // IntersectRect leaves `out` empty when the two rectangles do not overlap.
    CRect out;
    out.IntersectRect(r, bounds);
    return out;
}

} // namespace

CRect CEditFaceDlg::GetDrawingArea() const {
    // MapDialogRect converts dialog units to client pixels, so the area scales with the dialog
    // font.
    CRect d(kDrawingArea);
    MapDialogRect(&d);
    return d;
}

CPoint CEditFaceDlg::MapToPicture(CPoint p, bool press) const {
    const CRect d = GetDrawingArea();
    const int extra = press ? 1 : 0;
    // The mapping is linear with truncating division. For example, with a drawing area at left 30
    // and width 100, and an m_source of width 200 at left 0, client x 80 gives 200*50/100 = 100,
    // or 101 for a press.
    return {m_source.Width() * (p.x - d.left) / d.Width() + m_source.left + extra,
            m_source.Height() * (p.y - d.top) / d.Height() + m_source.top + extra};
}

void CEditFaceDlg::OnLButtonDown(UINT flags, CPoint point) {
    m_pressPoint = point;
    m_pressed = TRUE;
    m_strokeOpen = false;
    // A press outside the area records the point but starts no stroke. Only a press inside applies
    // the tool with press true, which is the only case in which the text tool acts.
    if (GetDrawingArea().PtInRect(point)) {
        BeginStroke();
        const CPoint picture = MapToPicture(point, true);
        ApplyTool(point, picture, true);
        m_lastPoint = point;
        m_lastPicturePoint = picture;
    }
    CSkinDialog::OnLButtonDown(flags, point);
}

void CEditFaceDlg::OnMouseMove(UINT flags, CPoint point) {
    const bool stamps = m_mode == kModeErase || m_mode == kModePen;
    // Only erase and pen act while dragging. The cursor is chosen again on every move, pressed or
    // not.
    if (m_pressed && stamps && GetDrawingArea().PtInRect(point)) {
        // A drag that started outside the area gets its undo copy at its first point inside.
        if (!m_strokeOpen) {
            BeginStroke();
        }
        const CPoint picture = MapToPicture(point, false);
        ApplyTool(point, picture, false);
        m_lastPoint = point;
        m_lastPicturePoint = picture;
    }
    ChooseCursor(point);
    CSkinDialog::OnMouseMove(flags, point);
}

void CEditFaceDlg::OnLButtonUp(UINT flags, CPoint point) {
    m_releasePoint = point;
    // Every release ends the stroke and frees the cursor, even when no stroke was open.
    EndStroke();
    CSkinDialog::OnLButtonUp(flags, point);
}

void CEditFaceDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CSkinDialog::OnActivate(state, other, minimized);
    // The release of a drag goes elsewhere once another window takes over.
    if (state == WA_INACTIVE) {
        EndStroke();
    }
}

void CEditFaceDlg::OnCancelMode() {
    CSkinDialog::OnCancelMode();
    // A cancel-mode message ends the stroke as well, so the cursor is never left clipped.
    EndStroke();
}

void CEditFaceDlg::BeginStroke() {
    CRect screen = GetDrawingArea();
    // ClipCursor takes screen coordinates, so the client rectangle is converted first.
    ClientToScreen(&screen);
    ::ClipCursor(&screen);
    m_confined = true;
    m_strokeOpen = true;
    if (m_pictures) {
        // The copy is taken once, before the first mark of the stroke, so one undo takes back the
        // whole stroke.
        m_undoDC.BitBlt(0, 0, m_width, m_height, &m_workDC, 0, 0, SRCCOPY);
    }
    m_changed = 1;
    ++m_strokes;
}

// EndStroke may run more than once, because ReleaseCursor only unclips when m_confined is set.
void CEditFaceDlg::EndStroke() {
    m_pressed = FALSE;
    m_strokeOpen = false;
    ReleaseCursor();
}

void CEditFaceDlg::ReleaseCursor() {
    if (m_confined) {
        ::ClipCursor(nullptr);
        m_confined = false;
    }
}

void CEditFaceDlg::ApplyTool(CPoint client, CPoint picture, bool press) {
    switch (m_mode) {
    case kModeErase:
        StampErase(client, picture);
        break;
    case kModePen:
        StampPen(picture);
        break;
    case kModeText:
        // The text tool acts on the press alone, so dragging does not open the popup again.
        if (press) {
            WriteText(picture);
        }
        break;
    default:
        break;
    }
}

void CEditFaceDlg::StampErase(CPoint client, CPoint picture) {
    const CRect d = GetDrawingArea();
    const int half = kEraseSide / 2;
    const CRect onScreen =
        clipped(CRect(client.x - half, client.y - half, client.x - half + kEraseSide,
                      client.y - half + kEraseSide),
                d);
    // The screen square is clipped to the drawing area, so erasing near the edge does not paint
    // outside it.
    if (!onScreen.IsRectEmpty()) {
        CClientDC dc(this);
        dc.FillSolidRect(&onScreen, kPaperColor);
    }
    if (!m_pictures) {
        return;
    }
    // For example, with m_source 200 wide and the area 400 wide, w = 15*200/400 = 7. If either w
    // or h comes out as 0, both are set to 1.
    int w = m_source.Width() * kEraseSide / d.Width();
    int h = m_source.Height() * kEraseSide / d.Height();
    if (w == 0 || h == 0) {
        w = h = 1;
    }
    // The square is centred on the picture point and clipped to the bitmap's size.
    const CRect square = clipped(CRect(CPoint(picture.x - w / 2, picture.y - h / 2), CSize(w, h)),
                                 CRect(0, 0, m_width, m_height));
    if (!square.IsRectEmpty()) {
        m_workDC.FillSolidRect(&square, kPaperColor);
    }
}

void CEditFaceDlg::StampPen(CPoint picture) {
    if (!m_pictures || m_penBitmap.m_hObject == nullptr) {
        return;
    }
    const CRect stamp(picture.x - kPenOffset, picture.y - kPenOffset,
                      picture.x - kPenOffset + kPenSide, picture.y - kPenOffset + kPenSide);
    // Only the black pixels of the pen mark the picture.
    const CRect inPicture = clipped(stamp, CRect(0, 0, m_width, m_height));
    if (inPicture.IsRectEmpty()) {
        return;
    }
    CDC pen;
    pen.CreateCompatibleDC(&m_workDC);
    CBitmap* old = pen.SelectObject(&m_penBitmap);
    // When the stamp is clipped at the picture edge, the source is offset into the pen bitmap. For
    // example, picture.x 3 gives stamp.left -5 and inPicture.left 0, so copying starts at pen
    // column 5.
    m_workDC.BitBlt(inPicture.left, inPicture.top, inPicture.Width(), inPicture.Height(), &pen,
                    inPicture.left - stamp.left, inPicture.top - stamp.top, SRCAND);
    pen.SelectObject(old);

    // Show the stamped square where the drawing area shows it.
    const CRect shown = clipped(inPicture, m_source);
    // The emptiness check on m_source also keeps sw and sh below from being zero divisors.
    if (shown.IsRectEmpty() || m_source.IsRectEmpty()) {
        return;
    }
    const CRect d = GetDrawingArea();
    const int sw = m_source.Width(), sh = m_source.Height();
    // This is the inverse of MapToPicture: it converts picture coordinates back into client pixels
    // of the drawing area.
    const CRect target(d.left + (shown.left - m_source.left) * d.Width() / sw,
                       d.top + (shown.top - m_source.top) * d.Height() / sh,
                       d.left + (shown.right - m_source.left) * d.Width() / sw,
                       d.top + (shown.bottom - m_source.top) * d.Height() / sh);
    // A target that would spill outside the drawing area is not drawn here.
    if (!(clipped(target, d) == target) || target.IsRectEmpty()) {
        return;
    }
    CClientDC dc(this);
    // COLORONCOLOR drops rows and columns when shrinking instead of blending them, which keeps the
    // pen's hard edges.
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(target.left, target.top, target.Width(), target.Height(), &m_workDC, shown.left,
                  shown.top, shown.Width(), shown.Height(), SRCCOPY);
}

void CEditFaceDlg::WriteText(CPoint picture) {
    // The cursor is unclipped before the modal popup opens, so the mouse can reach the popup.
    ReleaseCursor();
    CEditFacePopupDlg popup(this);
    // When the popup is cancelled, nothing is drawn. The undo copy from BeginStroke is still kept
    // in that case.
    if (popup.DoModal() == IDCANCEL || !m_pictures) {
        return;
    }
    CFont font;
    font.CreateFontIndirect(&m_font);
    CFont* old = m_workDC.SelectObject(&font);
    m_workDC.SetBkMode(TRANSPARENT);
    // The text's top-left is placed at the picture point, drawn in m_font with a transparent
    // background, and the dialog is then repainted.
    m_workDC.TextOut(picture.x, picture.y, popup.m_text);
    m_workDC.SelectObject(old);
    Repaint();
}

void CEditFaceDlg::ChooseCursor(CPoint client) {
    if (!GetDrawingArea().PtInRect(client)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    switch (m_mode) {
    case kModeErase:
        // The custom cursors are loaded on first use and kept in members for later moves.
        if (m_eraseCursor == nullptr) {
            m_eraseCursor = ::LoadCursor(AfxGetResourceHandle(),
                                         MAKEINTRESOURCE(zel::dialogs::IDC_ERASE_CURSOR));
        }
        ::SetCursor(m_eraseCursor);
        break;
    case kModePen:
        if (m_penCursor == nullptr) {
            m_penCursor =
                ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(zel::dialogs::IDC_PEN_CURSOR));
        }
        ::SetCursor(m_penCursor);
        break;
    case kModeText:
        ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
        break;
    default:
        ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
        break;
    }
}
