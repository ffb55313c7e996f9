// A skinned "Make Face" dialog built from the window controls, with shade and icon buttons in
// every state (selected and focused, hovered, pressed, normal, disabled), for a person or a
// screenshot to look at. Runs until closed, or for the number of seconds given.

#include "demo_art.h"
#include "zel/common/work_folder.h"
#include "zel/controls/shade_button.h"
#include "zel/controls/skin_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

using namespace zel::controls::demo;

// Both register_template and the dialog's constructor use this id, so the dialog is built from the
// template registered here.
constexpr UINT kTemplate = 285;
// The same colour keyed writes into clear pixels (kKeyRed, 0, 0), so the areas of a keyed bitmap
// that were left unpainted are the ones the buttons are told to treat as transparent.
constexpr COLORREF kKey = RGB(zel::controls::demo::kKeyRed, 0, 0);

// One row of the parts panel: its caption, the id of its shade button, and the ids of the arrow
// buttons on either side of it.
struct Part {
    const char* caption;
    int id, previous, next;
};
// Index order matters: ShowStates uses index 1 for EYES, 2 for NOSE, 4 for GLASSES and 0 for
// BROWS, and OnInitDialog treats the last entry, Expression, differently.
constexpr std::array<Part, 6> kParts = {{{"BROWS", 1029, 1028, 1030},
                                         {"EYES", 1032, 1031, 1033},
                                         {"NOSE", 1112, 1037, 1039},
                                         {"MOUTH", 1113, 1043, 1045},
                                         {"GLASSES", 1050, 1049, 1051},
                                         {"Expression", 1053, 1052, 1054}}};
// Each of these ids, like the ids in kParts, must be an item of the template register_template
// builds, or the DDX_Control call for it has nothing to bind.
constexpr int kDoneId = 1082, kCancelId = 1128, kManId = 1170, kWomanId = 1171, kChildId = 1172;

class MakeFaceDemo : public CSkinDialog {
public:
    // The folder named by art must already hold the pictures make_art writes, since every bitmap
    // and icon is loaded from it by id.
    explicit MakeFaceDemo(std::string art)
        : CSkinDialog(kTemplate, nullptr), m_art(std::move(art)) {}

    // The states a person should see at once.
    void ShowStates() {
        m_parts[1].SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 12)); // the mouse rests on EYES
        m_parts[2].SendMessage(BM_SETSTATE, TRUE);                   // NOSE held down
        m_parts[4].EnableWindow(FALSE);                              // no glasses to choose
        m_previous[4].EnableWindow(FALSE);
        m_next[4].EnableWindow(FALSE);
        m_parts[0].SetFocus(); // disabling moved the focus on; BROWS takes it
    }

protected:
    // The base exchange runs first; then each button member is bound to the template item with the
    // matching id, index by index with kParts.
    void DoDataExchange(CDataExchange* dx) override {
        CSkinDialog::DoDataExchange(dx);
        for (std::size_t i = 0; i < kParts.size(); ++i) {
            DDX_Control(dx, kParts[i].id, m_parts[i]);
            DDX_Control(dx, kParts[i].previous, m_previous[i]);
            DDX_Control(dx, kParts[i].next, m_next[i]);
        }
        DDX_Control(dx, kDoneId, m_done);
        DDX_Control(dx, kCancelId, m_cancel);
        DDX_Control(dx, kManId, m_man);
        DDX_Control(dx, kWomanId, m_woman);
        DDX_Control(dx, kChildId, m_child);
    }

    BOOL OnInitDialog() override {
        CSkinDialog::OnInitDialog();
        // Centres the dialog on the screen: a 1920-pixel-wide screen leaves (1920 - kDialogWidth)
        // / 2 on each side. FALSE leaves repainting to the first full paint.
        MoveWindow((GetSystemMetrics(SM_CXSCREEN) - kDialogWidth) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - kDialogHeight) / 2, kDialogWidth, kDialogHeight,
                   FALSE);
        // The skin is drawn at the dialog's own size and has no key colour, so all of it is shown.
        SetBitmap(bitmap(kSkinPicture), kNoTransparentColor);
        for (std::size_t i = 0; i < kParts.size(); ++i) {
            // Rows are 44 apart and 34 high: the first sits at 92 and the sixth at 312, ending at
            // 346, inside the parts card the skin draws.
            const int y = 92 + int(i) * 44;
            const bool expression = i == kParts.size() - 1;
            m_parts[i].MoveWindow(304, y, 134, 34, FALSE);
            // The 28-pixel arrows sit 3 below the row's top, centring them on the 34-pixel row:
            // (34 - 28) / 2 = 3.
            m_previous[i].MoveWindow(271, y + 3, 28, 28, FALSE);
            m_next[i].MoveWindow(443, y + 3, 28, 28, FALSE);
            if (expression) {
                m_parts[i].SetIcons(icon(kExpressionIcon), nullptr);
            } else {
                // The chosen group shows its bullet lit in both states.
                m_parts[i].SetIcons(icon(kBulletLitIcon, 16),
                                    icon(i == 0 ? kBulletLitIcon : kBulletIcon, 16));
            }
            m_parts[i].SetShade(expression ? CShadeButton::kHardBump : CShadeButton::kSoftBump, 8,
                                10, 0, 0);
            m_parts[i].SetFlatFocusDrawn(TRUE, FALSE);
            m_parts[i].SetTooltip(kParts[i].caption, TRUE);
            // Both arrows of a row get the same treatment, and only the icon and the tooltip
            // depend on which one it is.
            for (CIconButton* arrow : {&m_previous[i], &m_next[i]}) {
                arrow->ShiftColor(0, 30, TRUE);
                arrow->SetIcons(icon(arrow == &m_previous[i] ? kPreviousIcon : kNextIcon), nullptr);
                arrow->SetTooltip(arrow == &m_previous[i] ? "Previous" : "Next", TRUE);
                arrow->SetTransparent(FALSE);
            }
        }
        m_man.MoveWindow(508, 90, 56, 48, FALSE);
        m_woman.MoveWindow(508, 144, 56, 48, FALSE);
        m_child.MoveWindow(508, 198, 56, 48, FALSE);
        m_man.SetStateBitmaps(bitmap(kManPicture), kKey, nullptr, 0);
        // The woman is the one figure shown in its chosen picture, so the gender column shows a
        // choice made.
        m_woman.SetStateBitmaps(bitmap(kWomanChosenPicture), kKey, nullptr, 0);
        m_child.SetStateBitmaps(bitmap(kChildPicture), kKey, nullptr, 0);
        m_man.SetTooltip("Man", TRUE);
        m_woman.SetTooltip("Woman", TRUE);
        m_child.SetTooltip("Child", TRUE);
        m_done.MoveWindow(486, 298, 46, 46, FALSE);
        m_cancel.MoveWindow(538, 298, 46, 46, FALSE);
        m_done.SetStateBitmaps(bitmap(kDonePicture), kKey, nullptr, 0);
        m_cancel.SetStateBitmaps(bitmap(kCancelPicture), kKey, nullptr, 0);
        m_done.SetTooltip("Done", TRUE);
        m_cancel.SetTooltip("Cancel", TRUE);
        // The keyed bitmaps hide their key colour themselves, and with SetTransparent(FALSE) each
        // of these buttons paints the background it captures in OnBackgroundDrawn.
        for (CIconButton* b : {&m_man, &m_woman, &m_child, &m_done, &m_cancel}) {
            b->SetTransparent(FALSE);
        }
        return TRUE;
    }

    // Gives each icon button, the arrows and the five picture buttons, the skin as drawn
    // offscreen, so it can paint what lies behind its picture; the shade buttons take no part.
    void OnBackgroundDrawn(CDC* offscreen) override {
        for (std::size_t i = 0; i < kParts.size(); ++i) {
            m_previous[i].CaptureBackground(offscreen);
            m_next[i].CaptureBackground(offscreen);
        }
        for (CIconButton* b : {&m_man, &m_woman, &m_child, &m_done, &m_cancel}) {
            b->CaptureBackground(offscreen);
        }
    }

    // Both helpers load from m_art by id; a size of 0 is passed on unchanged.
    HBITMAP bitmap(int id) const { return art_bitmap(m_art, id); }
    HICON icon(int id, int size = 0) const { return art_icon(m_art, id, size); }
    void OnDone() { EndDialog(IDOK); }
    void OnCancelled() { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    std::string m_art; // the folder of the pictures
    std::array<CShadeButton, kParts.size()> m_parts;
    std::array<CIconButton, kParts.size()> m_previous, m_next;
    CIconButton m_done, m_cancel, m_man, m_woman, m_child;
};

// Only the Done and Cancel clicks are handled: each closes the modal dialog with IDOK or IDCANCEL.
BEGIN_MESSAGE_MAP(MakeFaceDemo, CSkinDialog)
ON_BN_CLICKED(kDoneId, OnDone)
ON_BN_CLICKED(kCancelId, OnCancelled)
END_MESSAGE_MAP()

void register_template() {
    // The items are given placeholder positions and sizes, since OnInitDialog moves every button
    // to its pixel place.
    DialogTemplate t{"Make Face",     0, 0, kDialogWidth * 4 / 6, kDialogHeight * 8 / 13, WS_POPUP,
                     "MS Sans Serif", 8, {}};
    for (const Part& p : kParts) {
        t.items.push_back(PushButton(p.caption, p.id, 0, 0, 20, 10));
        t.items.push_back(PushButton("", p.previous, 0, 0, 10, 10));
        t.items.push_back(PushButton("", p.next, 0, 0, 10, 10));
    }
    for (int id : {kManId, kWomanId, kChildId, kDoneId, kCancelId}) {
        t.items.push_back(PushButton("", id, 0, 0, 10, 10));
    }
    // Must run before the dialog is created, so that kTemplate is known when DoModal builds the
    // window from it.
    zel::platform::register_dialog(kTemplate, t);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string folder = zel::work_path("controls_demo");
    // The folder is created before make_art writes into it, so saving the pictures has somewhere
    // to go.
    QDir().mkpath(QString::fromStdString(folder));
    zel::controls::demo::make_art(folder);
    register_template();
    // Keep the real pointer away from the dialog, so the hover shown is the one asked for.
    QCursor::setPos(1, 1);
    MakeFaceDemo dialog(folder);
    // The timer fires from inside the modal loop, after the dialog exists; the reference to dialog
    // stays valid because DoModal does not return until the dialog closes.
    QTimer::singleShot(500, [&dialog] { dialog.ShowStates(); });
    if (argc > 1) {
        // argv[1] in seconds: "5" closes the dialog after 5000 ms, and text atoi cannot read gives
        // 0, which closes it at the first turn of the loop.
        QTimer::singleShot(std::atoi(argv[1]) * 1000, [&dialog] { dialog.EndDialog(IDCANCEL); });
    }
    // A DoModal result of -1 gives exit code 1; any way of closing gives 0.
    return dialog.DoModal() == -1 ? 1 : 0;
}
