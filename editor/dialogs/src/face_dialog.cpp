#include "zel/dialogs/face_dialog.h"

#include "zel/dialogs/change_face_dlg.h"

BEGIN_MESSAGE_MAP(CFaceDialog, CPreviewDialog)
ON_BN_CLICKED(IDC_DONE, OnDone)
ON_BN_CLICKED(IDC_CANCEL, OnCancel)
END_MESSAGE_MAP()

CFaceDialog::CFaceDialog(UINT templateId, CWnd* parent)
    : CPreviewDialog(templateId, parent, kPreview) {}

bool CFaceDialog::BackUpHead() {
    // A head that cannot be read leaves an earlier run's picture in the preview, which is no
    // backup of this one.
    m_backedUp = m_pictures.Load(m_headPath) && m_pictures.Save(m_backupPath);
    return m_backedUp;
}

void CFaceDialog::ReloadAfterStep() {
    if (!ReloadPreview(m_headPath)) {
        MessageBox("Could not load changed image!", "In InitImage() of dlgSelect",
                   MB_OK | MB_ICONEXCLAMATION);
    }
    m_changed = 1;
}

void CFaceDialog::TakeSnapshot() {
    m_snapshot = _zel_face{};
    zel_face_copyFromDLL(&m_snapshot);
}

void CFaceDialog::OnDone() {
    EndDialog(1);
}

// The view tells Done and Cancel apart by the changed flag alone.
void CFaceDialog::OnCancel() {
    if (m_changed != 0) {
        zel_face_copyToDLL(&m_snapshot);
        // Written back exactly as it was read: picture files hold red, green and blue in
        // place, so no colour rotation belongs here. Without this run's backup, or with one
        // that cannot be read, the head file is left alone rather than a stale picture written
        // over it.
        if (m_backedUp && m_pictures.Load(m_backupPath)) {
            m_pictures.Save(m_headPath);
        }
        m_changed = 0;
    }
    EndDialog(1);
}

namespace zel::dialogs {

namespace {
// The custom colours of the colour dialog, kept for the program's run.
COLORREF g_customColours[16] = {};
} // namespace

int render_head(const std::string& headPath) {
    int part = kZelPartLeftEye;
    for (int candidate : {kZelPartMouth, kZelPartNose, kZelPartLeftBrow}) {
        if (zel_object_loaded(candidate) != 0) {
            part = candidate;
            break;
        }
    }
    _zel_face face{};
    zel_face_copyFromDLL(&face);
    int display = kZelShow;
    for (const _zel_object& object : face.parts) {
        if (object.nOid == part && object.Display == 0) {
            display = kZelHide;
        }
    }
    face_display_save(part, display, headPath.c_str());
    return part;
}

bool action_button(UINT id, int& action, int& parameter) {
    struct Button {
        UINT id;
        int action, parameter;
    };
    // Change Face's buttons; Advanced Edit has them under the same numbers and takes the same
    // actions.
    using D = ChangeFaceIds;
    using A = CChangeFaceDlg;
    const Button buttons[] = {
        {D::IDC_MOVE_UP, A::kMove, kZelMoveUp},     {D::IDC_MOVE_DOWN, A::kMove, kZelMoveDown},
        {D::IDC_MOVE_LEFT, A::kMove, kZelMoveLeft}, {D::IDC_MOVE_RIGHT, A::kMove, kZelMoveRight},
        {D::IDC_ENLARGE, A::kScale, kZelEnlarge},   {D::IDC_REDUCE, A::kScale, kZelReduce},
        {D::IDC_DISPLAY, A::kDisplay, kZelShow},    {D::IDC_HIDE, A::kDisplay, kZelHide}};
    for (const Button& b : buttons) {
        if (b.id == id) {
            action = b.action;
            parameter = b.parameter;
            return true;
        }
    }
    return false;
}

bool choose_colour(COLORREF initial, COLORREF& chosen) {
    CColorDialog dialog(initial, 0, nullptr);
    dialog.m_cc.lpCustColors = g_customColours;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    chosen = dialog.GetColor();
    return true;
}

_pixel engine_colour(COLORREF colour) {
    return _pixel{BYTE(255 - GetRValue(colour)), BYTE(255 - GetGValue(colour)),
                  BYTE(255 - GetBValue(colour)), 0};
}

} // namespace zel::dialogs
