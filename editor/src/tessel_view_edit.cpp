// The road every editing dialog runs by, exit, refresh and the menu states.

#include "tessel_view.h"

#include <zel/composition.h>
#include <zel/face_engine.h>

BOOL CTesselView::WriteHeadFile() {
    const CTesselDoc* doc = GetDocument();
    // Saves the colour face as a bmp at the head path; a nonzero result means it was written. An
    // empty path or a failed write shows a message and returns FALSE, and every caller then stops
    // before its dialog.
    if (!m_headPath.empty() && save_pixels(doc->m_colorFace.get(), doc->m_colorWidth,
                                           doc->m_colorHeight, m_headPath.c_str(), "bmp") != 0) {
        return TRUE;
    }
    CString text;
    text.Format("The face cannot be written to the work file %s.", m_headPath.c_str());
    Say(text, "Work file", MB_OK | MB_ICONSTOP);
    return FALSE;
}

BOOL CTesselView::Recompose() {
    // The composition uses the current body and background flags. The change flag is set only when
    // the file was both composed and shown.
    if (zel2_compose_save(m_bkgdAdded, m_bodyAdded, m_composedPath.c_str()) == 0 ||
        !ShowComposedFile(kComposedPanel)) {
        return FALSE;
    }
    // A new composed picture is unsaved work.
    GetDocument()->m_composedChanged = 1;
    return TRUE;
}

void CTesselView::OnMakeFace() {
    CTesselDoc* doc = GetDocument();
    if (doc->m_facePresent == 0 || !WorkFilesUsable()) {
        return;
    }
    // The paths are handed to the dialog before the head file is written, and buttons stay
    // disabled while it is modal.
    m_dlgSelect.m_headPath = m_headPath;
    m_dlgSelect.m_backupPath = m_backupPath;
    if (!WriteHeadFile()) {
        return;
    }
    DisableButtonsForDialog();
    m_dlgSelect.DoModal();
    EnableButtonsAfterDialog();
    AfterFaceDialog(m_dlgSelect.m_changed);
}

void CTesselView::OnChangeFace() {
    CTesselDoc* doc = GetDocument();
    if (doc->m_facePresent == 0 || !WorkFilesUsable()) {
        return;
    }
    m_dlgChangeFace.m_headPath = m_headPath;
    if (!WriteHeadFile()) {
        return;
    }
    DisableButtonsForDialog();
    m_dlgChangeFace.DoModal();
    EnableButtonsAfterDialog();
    AfterFaceDialog(m_dlgChangeFace.m_changed);
}

void CTesselView::AfterFaceDialog(int changed) {
    CTesselDoc* doc = GetDocument();
    if (changed != 0) {
        doc->m_faceChanged = 1;
        // The sizes start from the colour face and are kept only when face_compose_clr succeeds.
        // The same variables then go to face_compose_bw, whose sizes become the face rect only
        // when it drew.
        int width = doc->m_colorWidth;
        int height = doc->m_colorHeight;
        if (face_compose_clr(doc->m_colorFace.get(), &width, &height) != 0) {
            doc->m_colorWidth = width;
            doc->m_colorHeight = height;
        }
        const int drawn = face_compose_bw(doc->m_faceDrawing.get(), &width, &height);
        // Recomposes only once a body or a background has been added.
        if (m_bodyAdded != 0 || m_bkgdAdded != 0) {
            Recompose();
        }
        // The face copy follows the drawing only when the drawing was made again.
        if (drawn != 0) {
            doc->m_faceRect.SetRect(0, 0, width, height);
            doc->BuildFaceScreen();
        }
    }
    // The face panel is repainted whether or not anything changed.
    InvalidateRect(&kFacePanel, FALSE);
    UpdateWindow();
}

template <class LayerDialog>
void CTesselView::RunLayerDialog(LayerDialog& dialog, int& added, int& firstTime, int otherAdded) {
    CTesselDoc* doc = GetDocument();
    if (doc->m_facePresent == 0 || !WorkFilesUsable()) {
        return;
    }
    dialog.m_faceKind = m_faceKind;
    dialog.m_headPath = m_headPath;
    dialog.m_composedPath = m_composedPath;
    dialog.m_firstTime = firstTime;
    dialog.m_otherAdded = otherAdded;
    if (!WriteHeadFile()) {
        return;
    }
    DisableButtonsForDialog();
    dialog.DoModal();
    AfterLayerDialog(dialog.m_changed, added, firstTime);
}

void CTesselView::OnAddBody() {
    // Each layer passes its own flags and the other layer's added flag.
    RunLayerDialog(m_dlgAddBody, m_bodyAdded, m_bodyFirstTime, m_bkgdAdded);
}

void CTesselView::OnAddBkgd() {
    RunLayerDialog(m_dlgAddBkgd, m_bkgdAdded, m_bkgdFirstTime, m_bodyAdded);
}

void CTesselView::AfterLayerDialog(int changed, int& added, int& firstTime) {
    if (changed != 0) {
        CTesselDoc* doc = GetDocument();
        // Any change marks the layer added and no longer first-time, even when the composed file
        // cannot be shown.
        firstTime = 0;
        added = 1;
        // The dialog wrote the composed file; it is shown only when it can be read back.
        if (ShowComposedFile(kComposedPanel)) {
            doc->m_composedChanged = 1;
        }
    }
    EnableButtonsAfterDialog();
}

void CTesselView::OnEditFace() {
    CTesselDoc* doc = GetDocument();
    if (doc->m_facePresent == 0 || !WorkFilesUsable()) {
        return;
    }
    m_dlgEditFace.m_width = doc->m_faceRect.Width();
    m_dlgEditFace.m_height = doc->m_faceRect.Height();
    // The dialog receives pointers into the document's face copy. That copy must not be rebuilt or
    // resized while the dialog is open.
    m_dlgEditFace.m_faceBits = doc->m_faceBits.data();
    m_dlgEditFace.m_faceInfo = &doc->m_faceInfo.info;
    DisableButtonsForDialog();
    m_dlgEditFace.DoModal();
    EnableButtonsAfterDialog();
    if (m_dlgEditFace.m_changed != 0) {
        doc->m_faceChanged = 1;
        // The edited copy is read back into the drawing before the engine takes it. When the
        // engine refuses, the colour face is not recomposed.
        doc->ReadFaceScreen();
        if (set_face_edge_inDLL(doc->m_faceDrawing.get(), doc->m_faceRect.Width(),
                                doc->m_faceRect.Height()) == 0) {
            Say("The edited face cannot be taken over by the face engine.", "Edit Face",
                MB_OK | MB_ICONSTOP);
        } else {
            int width = doc->m_colorWidth;
            int height = doc->m_colorHeight;
            if (face_compose_clr(doc->m_colorFace.get(), &width, &height) != 0) {
                doc->m_colorWidth = width;
                doc->m_colorHeight = height;
            }
            // Recomposes only when the head file was written and a body or background has been
            // added.
            if (WriteHeadFile() && (m_bodyAdded != 0 || m_bkgdAdded != 0)) {
                Recompose();
            }
        }
    }
    InvalidateRect(&kFacePanel, FALSE);
    UpdateWindow();
}

void CTesselView::OnExit() {
    if (CWnd* frame = GetTopLevelParent()) {
        // Closing through the frame's WM_CLOSE lets the framework ask the document's SaveModified
        // question first.
        frame->SendMessage(WM_CLOSE);
    }
}

// Nothing reads the choice afterwards.
void CTesselView::OnAuxButtons() {
    m_dlgAux.DoModal();
}

void CTesselView::OnRefreshButtons() {
    RefreshButtonsByState();
}

void CTesselView::OnUpdateSave(CCmdUI* ui) {
    // Save is enabled only while a composed picture is shown.
    ui->Enable(GetDocument()->m_composedShown != 0);
}

void CTesselView::OnUpdateNeedsFace(CCmdUI* ui) {
    // Face commands need a face and usable work files; saving the face file needs only a face.
    ui->Enable(GetDocument()->m_facePresent != 0 && WorkFilesUsable());
}

void CTesselView::OnUpdateSaveFaceFile(CCmdUI* ui) {
    ui->Enable(GetDocument()->m_facePresent != 0);
}

void CTesselView::OnUpdateRefresh(CCmdUI* ui) {
    // Refresh is enabled only after a photo has been loaded.
    ui->Enable(GetDocument()->m_photoLoaded != 0);
}
