// The view's panels: fitting a picture into a panel and drawing the photo, the face drawing and
// the composed picture from their screen copies.

#include "tessel_view.h"

#include <zel/dialogs/screen_copy.h>

CRect CTesselView::FitIntoPanel(const CRect& panel, int width, int height) {
    // The picture's width over height, or 1 when the height is 0. For a 300 x 200 panel and a 100
    // x 100 picture, 1.5 >= 1 picks the full height, giving 200 x 200. The result is anchored at
    // the panel's top-left, not centred.
    const float ratio = height > 0 ? float(width) / float(height) : 1.0f;
    const int panelWidth = panel.Width();
    const int panelHeight = panel.Height();
    int w = 0;
    int h = 0;
    if (float(panelWidth) / float(panelHeight) >= ratio) {
        h = panelHeight;
        w = int(float(panelHeight) * ratio);
    } else {
        w = panelWidth;
        h = int(float(panelWidth) / ratio);
    }
    return CRect(panel.left, panel.top, panel.left + w, panel.top + h);
}

void CTesselView::DrawPhoto(CDC* dc, const CRect& panel) {
    const CTesselDoc* doc = GetDocument();
    if (doc != nullptr && doc->m_photoLoaded != 0) {
        // Unlike the face and composed panels, which draw through view members, the photo uses a
        // new local PanelPicture on each draw.
        PanelPicture photo; // drawn once after a load: nothing to keep
        photo.Draw(dc, panel, doc->m_photoBits, doc->m_photoInfo);
    }
}

void CTesselView::DrawFace(CDC* dc, const CRect& panel) {
    const CTesselDoc* doc = GetDocument();
    if (doc != nullptr && doc->m_facePresent != 0) {
        m_facePicture.Draw(dc, panel, doc->m_faceBits, doc->m_faceInfo.info.bmiHeader);
    }
}

void CTesselView::DrawComposed(CDC* dc, const CRect& panel) {
    const CTesselDoc* doc = GetDocument();
    if (doc != nullptr && doc->m_composedShown != 0) {
        m_composedPicture.Draw(dc, panel, doc->m_composedBits, doc->m_composedInfo);
    }
}

BOOL CTesselView::ShowComposedFile(const CRect& panel) {
    CTesselDoc* doc = GetDocument();
    int cols = 0;
    int rows = 0;
    // The load writes straight into the document's composed array. When the path is empty or the
    // load fails, the shown flag and bits are cleared, so drawing and the Save command treat the
    // picture as absent.
    if (m_composedPath.empty() || LoadGeneralImage(doc->m_composed.get(), m_composedPath.c_str(),
                                                   &cols, &rows, &doc->m_composedHeader) == 0) {
        doc->m_composedShown = 0;
        doc->m_composedBits.clear();
        return FALSE;
    }
    doc->m_composedWidth = cols;
    doc->m_composedHeight = rows;
    doc->m_composedShown = 1;
    doc->BuildComposedScreen();
    // The picture is drawn at once in a client DC rather than waiting for the next paint.
    CClientDC dc(this);
    DrawComposed(&dc, panel);
    return TRUE;
}

void CTesselView::InvalidatePanels() {
    // FALSE keeps the background from being erased before the repaint.
    InvalidateRect(&kFacePanel, FALSE);
    InvalidateRect(&kComposedPanel, FALSE);
}
