/*
 * The Change Face dialog lets the user pick one face part and then move, scale, colour, show or
 * hide it. Each change is written to the head picture by the face engine, and the preview is then
 * reloaded. On opening, the dialog redraws the head, backs it up and snapshots the face, so that
 * Cancel in CFaceDialog can put both back. ChoosePart sets m_part and redraws the part buttons.
 * Act applies an action to m_part, so a part must be chosen first; OnInitDialog does this by
 * starting on the mouth.
 */
#include "zel/dialogs/change_face_dlg.h"

#include "editing_templates.h"
#include "failed_backup.h"

#include <zel/common/work_folder.h>

using namespace zel::dialogs;

namespace {} // namespace

// Both face-edge buttons go to one handler. Every id between the first and last action button goes
// to OnActionButton, which ignores any id that action_button does not know.
BEGIN_MESSAGE_MAP(CChangeFaceDlg, CFaceDialog)
ON_BN_CLICKED(IDC_LEFT_BROW, OnLeftBrow)
ON_BN_CLICKED(IDC_RIGHT_BROW, OnRightBrow)
ON_BN_CLICKED(IDC_LEFT_EYE, OnLeftEye)
ON_BN_CLICKED(IDC_RIGHT_EYE, OnRightEye)
ON_BN_CLICKED(IDC_NOSE, OnNose)
ON_BN_CLICKED(IDC_MOUTH, OnMouth)
ON_BN_CLICKED(IDC_GLASSES, OnGlasses)
ON_BN_CLICKED(IDC_FACE_EDGE_LEFT, OnFaceEdge)
ON_BN_CLICKED(IDC_FACE_EDGE_RIGHT, OnFaceEdge)
ON_COMMAND_RANGE(zel::dialogs::kFirstActionButton, zel::dialogs::kLastActionButton, OnActionButton)
ON_BN_CLICKED(IDC_COLOR, OnColor)
END_MESSAGE_MAP()

CChangeFaceDlg::CChangeFaceDlg(CWnd* parent) : CFaceDialog(IDD, parent) {
    // BackUpHead writes the head picture to this path. Cancel reads it back from here.
    m_backupPath = zel::work_path("zelaedit.bmp");
    // A function-local static is initialised only once, so the Change Face template is registered
    // by the first construction and by no later one. Registration still runs before any DoModal on
    // this object.
    static const bool registered = (zel::dialogs::register_change_face_template(), true);
    (void)registered;
}

CChangeFaceDlg::~CChangeFaceDlg() = default;

void CChangeFaceDlg::DoDataExchange(CDataExchange* dx) {
    // The base runs first, so its own controls are bound before these. Every id here must also
    // appear in the template built by register_change_face_template.
    CFaceDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DONE, m_done);
    DDX_Control(dx, IDC_CANCEL, m_cancel);
    DDX_Control(dx, IDC_MOUTH, m_mouth);
    DDX_Control(dx, IDC_LEFT_EYE, m_leftEye);
    DDX_Control(dx, IDC_RIGHT_EYE, m_rightEye);
    DDX_Control(dx, IDC_LEFT_BROW, m_leftBrow);
    DDX_Control(dx, IDC_RIGHT_BROW, m_rightBrow);
    DDX_Control(dx, IDC_NOSE, m_nose);
    DDX_Control(dx, IDC_GLASSES, m_glasses);
    DDX_Control(dx, IDC_FACE_EDGE_LEFT, m_edgeLeft);
    DDX_Control(dx, IDC_FACE_EDGE_RIGHT, m_edgeRight);
    DDX_Control(dx, IDC_MOVE_LEFT, m_moveLeft);
    DDX_Control(dx, IDC_MOVE_RIGHT, m_moveRight);
    DDX_Control(dx, IDC_MOVE_DOWN, m_moveDown);
    DDX_Control(dx, IDC_MOVE_UP, m_moveUp);
    DDX_Control(dx, IDC_REDUCE, m_reduce);
    DDX_Control(dx, IDC_ENLARGE, m_enlarge);
    DDX_Control(dx, IDC_COLOR, m_color);
    DDX_Control(dx, IDC_HIDE, m_hide);
    DDX_Control(dx, IDC_DISPLAY, m_display);
}

BOOL CChangeFaceDlg::OnInitDialog() {
    CFaceDialog::OnInitDialog();
    SetBitmap(IDB_CHANGE_FACE_SKIN, kNoTransparentColor);
    // -1 marks that no part, action or parameter has been chosen yet.
    m_part = m_action = m_parameter = -1;
    // This colour is used by the colour action until the colour dialog confirms another one.
    m_colour = _pixel{192, 0, 0, 0};

    // Opening redraws the head picture without changing the face, so the snapshot and Cancel
    // see the face exactly as the user left it.
    zel::dialogs::render_head(m_headPath);
    // A failed backup is only reported and the dialog still opens. Cancel then leaves the head
    // file alone, because m_backedUp stays false.
    if (!BackUpHead()) {
        report_failed_backup(*this, m_backupPath, "face");
    }
    // The snapshot is taken after render_head, so it holds the face state that Cancel restores.
    TakeSnapshot();

    // Each entry holds a button, its bitmap resource, a key colour byte, an "out" value and a
    // tooltip, all handed to ShowPicture.
    struct Setup {
        CIconButton* button;
        int picture;
        BYTE key;
        int out;
        const char* tooltip;
    };
    const Setup setups[] = {
        {&m_done, IDB_DONE, 40, 40, "Done"},
        {&m_cancel, IDB_CANCEL, 40, 40, "Cancel"},
        {&m_mouth, IDB_MOUTH_CHOSEN, 38, 15, "Mouth"},
        {&m_leftEye, IDB_LEFT_EYE, 25, 25, "Left Eye"},
        {&m_rightEye, IDB_RIGHT_EYE, 25, 25, "Right Eye"},
        {&m_leftBrow, IDB_LEFT_BROW, 38, 18, "Left Brow"},
        {&m_rightBrow, IDB_RIGHT_BROW, 38, 18, "Right Brow"},
        {&m_nose, IDB_NOSE, 25, 38, "Nose"},
        {&m_glasses, IDB_GLASSES, 34, 25, "Eye Glasses"},
        {&m_edgeLeft, IDB_LEFT_EDGE, 18, 38, "Face Edge"},
        {&m_edgeRight, IDB_RIGHT_EDGE, 18, 38, "Face Edge"},
        {&m_moveLeft, IDB_ARROW_LEFT, 32, 32, "Move Left"},
        {&m_moveRight, IDB_ARROW_RIGHT, 32, 32, "Move Right"},
        {&m_moveDown, IDB_ARROW_DOWN, 32, 32, "Move Down"},
        {&m_moveUp, IDB_ARROW_UP, 32, 32, "Move Up"},
        {&m_reduce, IDB_ARROW_DOWN, 32, 32, "Reduce"},
        {&m_enlarge, IDB_ARROW_UP, 32, 32, "Enlarge"},
        {&m_color, IDB_COLOR, 32, 32, "Select a color for the chosen parts"},
        {&m_hide, IDB_HIDE, 32, 32, "Do NOT display the chosen parts."},
        {&m_display, IDB_DISPLAY, 32, 32, "Display the chosen parts."},
    };
    for (const Setup& s : setups) {
        if (s.button == &m_moveDown || s.button == &m_moveUp) {
            // Only the vertical move arrows get the colour shift, and it is applied before their
            // picture is set.
            s.button->ShiftColor(0, 30, TRUE);
        }
        ShowPicture(*s.button, s.picture, s.key, s.out, s.tooltip);
    }
    // In the ChoosePart table, 7 is paired with the mouth button, which the table above already
    // shows in its chosen picture.
    m_part = 7;
    return TRUE;
}

void CChangeFaceDlg::OnBackgroundDrawn(CDC* offscreen) {
    // Done and Cancel capture the freshly drawn offscreen background to draw against.
    m_done.CaptureBackground(offscreen);
    m_cancel.CaptureBackground(offscreen);
}

void CChangeFaceDlg::ChoosePart(int part) {
    m_part = part;
    // Each part button with its part, its chosen and normal pictures, and the key colour and
    // unused "out" id the dialog has always passed with them.
    struct PartButton {
        CIconButton* button;
        int part, chosen, normal;
        BYTE key;
        int out;
    };
    // Both edge entries carry part 0, so choosing the face edge highlights both buttons. A part
    // that matches no entry leaves every button in its normal picture.
    const PartButton buttons[] = {
        {&m_leftBrow, 2, IDB_LEFT_BROW_CHOSEN, IDB_LEFT_BROW, 38, 18},
        {&m_rightBrow, 3, IDB_RIGHT_BROW_CHOSEN, IDB_RIGHT_BROW, 38, 18},
        {&m_leftEye, 4, IDB_LEFT_EYE_CHOSEN, IDB_LEFT_EYE, 25, 25},
        {&m_rightEye, 5, IDB_RIGHT_EYE_CHOSEN, IDB_RIGHT_EYE, 25, 25},
        {&m_nose, 6, IDB_NOSE_CHOSEN, IDB_NOSE, 25, 38},
        {&m_mouth, 7, IDB_MOUTH_CHOSEN, IDB_MOUTH, 38, 20},
        {&m_glasses, 20, IDB_GLASSES_CHOSEN, IDB_GLASSES, 34, 25},
        {&m_edgeLeft, 0, IDB_LEFT_EDGE_CHOSEN, IDB_LEFT_EDGE, 18, 38},
        {&m_edgeRight, 0, IDB_RIGHT_EDGE_CHOSEN, IDB_RIGHT_EDGE, 18, 38},
    };
    for (const PartButton& b : buttons) {
        // Every button is redrawn on each call, so the previously chosen one goes back to normal.
        // The tooltip passed is null, which is why the edge tooltips are set again below.
        ShowPicture(*b.button, b.part == part ? b.chosen : b.normal, b.key, b.out, nullptr);
        b.button->SetTransparent(FALSE);
    }
    m_edgeLeft.SetTooltip("Face Edge", TRUE);
    m_edgeRight.SetTooltip("Face Edge", TRUE);
}

void CChangeFaceDlg::Act(int action, int parameter) {
    m_action = action;
    m_parameter = parameter;
    const char* head = m_headPath.c_str();
    int result = 0;
    // kDisplay and any unknown action fall to the default case. The colour case ignores parameter
    // and passes m_colour instead.
    switch (action) {
    case kMove:
        result = face_move_save(m_part, parameter, head);
        break;
    case kScale:
        result = face_scale_save(m_part, parameter, head);
        break;
    case kColour:
        result = face_color_save(m_part, m_colour, head);
        break;
    default:
        result = face_display_save(m_part, parameter, head);
        break;
    }
    // Only a missing pair of glasses is reported; every other result is ignored.
    if (result == kZelNotLoaded && m_part == kZelPartGlasses) {
        MessageBox("Please select a pair of eye glasses first.", "Eye Glasses",
                   MB_OK | MB_ICONEXCLAMATION);
    }
    // A failed read is silent: the preview keeps the previous picture.
    ReloadPreview(m_headPath);
    // The flag is set even when the engine call failed, so Cancel still restores the snapshot and
    // the backup.
    m_changed = 1;
}

void CChangeFaceDlg::OnLeftBrow() {
    ChoosePart(kZelPartLeftBrow);
}
void CChangeFaceDlg::OnRightBrow() {
    ChoosePart(kZelPartRightBrow);
}
void CChangeFaceDlg::OnLeftEye() {
    ChoosePart(kZelPartLeftEye);
}
void CChangeFaceDlg::OnRightEye() {
    ChoosePart(kZelPartRightEye);
}
void CChangeFaceDlg::OnNose() {
    ChoosePart(kZelPartNose);
}
void CChangeFaceDlg::OnMouth() {
    ChoosePart(kZelPartMouth);
}
void CChangeFaceDlg::OnGlasses() {
    ChoosePart(kZelPartGlasses);
}
void CChangeFaceDlg::OnFaceEdge() {
    ChoosePart(kZelPartFaceEdge);
}

void CChangeFaceDlg::OnActionButton(UINT id) {
    int action = 0;
    int parameter = 0;
    // For an id that action_button does not know, nothing happens.
    if (zel::dialogs::action_button(id, action, parameter)) {
        Act(action, parameter);
    }
}

void CChangeFaceDlg::OnColor() {
    COLORREF chosen = 0;
    // The dialog always opens on black, not on the current m_colour.
    if (zel::dialogs::choose_colour(RGB(0, 0, 0), chosen)) {
        // engine_colour stores 255 minus each channel. For example, a chosen RGB(255, 0, 0)
        // becomes {0, 255, 255, 0}.
        m_colour = zel::dialogs::engine_colour(chosen);
    }
    // Confirmed or not, the part takes the colour as it now stands.
    Act(kColour, 4);
}
