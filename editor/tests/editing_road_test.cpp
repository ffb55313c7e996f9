// The editing dialogs run by the view's road: what Make Face, Change Face, Add Body and Add
// Background leave behind when they end with Done or Cancel, and the recomposition that
// follows in the view.

#include "editor_test_support.h"
#include "resource_ids.h"

#include <zel/common/work_folder.h>
#include <zel/composition.h>
#include <zel/imaging.h>

#include <filesystem>
#include <vector>

namespace zel::editor::test {
namespace {

namespace fs = std::filesystem;
using EditingRoadTest = EditorTest;

TEST_F(EditingRoadTest, MakeFaceKeptChangesTheFaceAndRecomposesTheBody) {
    ASSERT_TRUE(Start());
    LoadStarterFace("man");
    AddBodyThroughTheRoad();
    CTesselDoc& doc = *Doc();
    // Cleared after Add Body, so the check for 1 below reflects the recomposition caused by Make
    // Face's Done, not what Add Body left.
    doc.m_composedChanged = 0;
    const std::vector<unsigned char> faceBits = doc.m_faceBits;
    // The composed work file is read now so it can be compared after the dialog.
    const std::vector<_pixel> composed = picture_file(View()->m_composedPath);
    AnswerDialog([](CDialog& dialog) {
        // Stepping to the next mouth and the previous brow makes the drawing differ from the
        // loaded face before Done.
        Press(dialog, dlgSelect::IDC_MOUTH_NEXT);
        Press(dialog, dlgSelect::IDC_BROW_PREVIOUS);
        Press(dialog, dlgSelect::IDC_DONE);
    });
    Command(ID_MAKE_FACE);
    // The dialog's own change flag is set as well as the document's.
    EXPECT_EQ(View()->m_dlgSelect.m_changed, 1);
    EXPECT_EQ(doc.m_faceChanged, 1);
    EXPECT_NE(doc.m_faceBits, faceBits);
    // The colour face is the engine's new drawing, the one the dialog showed last.
    EXPECT_TRUE(same(pixels_of(doc.m_colorFace.get(), doc.m_colorWidth, doc.m_colorHeight),
                     picture_file(View()->m_headPath)));
    EXPECT_EQ(doc.m_composedChanged, 1);
    EXPECT_FALSE(same(picture_file(View()->m_composedPath), composed));
    // The button is enabled again once the dialog has ended.
    EXPECT_TRUE(View()->m_btnMakeFace.IsWindowEnabled());
}

TEST_F(EditingRoadTest, MakeFaceCancelledLeavesTheViewAndTheHeadPictureAsTheyWere) {
    ASSERT_TRUE(Start());
    LoadStarterFace("woman");
    CTesselDoc& doc = *Doc();
    const std::vector<unsigned char> faceBits = doc.m_faceBits;
    const std::vector<_pixel> colour =
        pixels_of(doc.m_colorFace.get(), doc.m_colorWidth, doc.m_colorHeight);
    AnswerDialog([](CDialog& dialog) {
        // Switching to the man, another eye and another expression are all thrown away by Cancel.
        Press(dialog, dlgSelect::IDC_MAN);
        Press(dialog, dlgSelect::IDC_EYE_NEXT);
        Press(dialog, dlgSelect::IDC_EXPRESSION_NEXT);
        Press(dialog, dlgSelect::IDC_CANCEL);
    });
    Command(ID_MAKE_FACE);
    EXPECT_EQ(doc.m_faceChanged, 0);
    EXPECT_EQ(doc.m_faceBits, faceBits);
    // The head work file still matches the colour face taken before the dialog.
    EXPECT_TRUE(same(picture_file(View()->m_headPath), colour));
    // No body was added in this test, so no composed file exists, and Cancel does not write one.
    EXPECT_FALSE(fs::exists(View()->m_composedPath));
}

TEST_F(EditingRoadTest, ChangeFaceColourReachesTheColourFace) {
    ASSERT_TRUE(Start());
    LoadStarterFace("man");
    // Any colour dialog the program opens answers OK with this colour without showing a window.
    zel::platform::set_color_dialog_hook([](const zel::platform::ColorDialogRequest&) {
        zel::platform::ColorDialogAnswer a;
        a.ok = true;
        a.color = RGB(200, 30, 60);
        return a;
    });
    auto painted = [this] {
        const CTesselDoc& doc = *Doc();
        int count = 0;
        for (const _pixel& p : pixels_of(doc.m_colorFace.get(), doc.m_colorWidth, doc.m_colorHeight)) {
            count += p.r == 200 && p.g == 30 && p.b == 60 ? 1 : 0;
        }
        return count;
    };
    // No pixel has the exact colour before the change, so every pixel counted afterwards comes
    // from the chosen colour.
    ASSERT_EQ(painted(), 0);
    AnswerDialog([](CDialog& dialog) {
        Press(dialog, CChangeFaceDlg::IDC_COLOR);
        Press(dialog, CChangeFaceDlg::IDC_DONE);
    });
    Command(ID_CHANGE_FACE);
    EXPECT_EQ(Doc()->m_faceChanged, 1);
    EXPECT_GT(painted(), 50); // the mouth's ink
}

TEST_F(EditingRoadTest, AddBodyThenAddBackgroundMoveHeadAndBodyTogether) {
    ASSERT_TRUE(Start());
    LoadStarterFace("child");
    AddBodyThroughTheRoad();
    EXPECT_EQ(View()->m_bodyAdded, 1);
    EXPECT_EQ(View()->m_bodyFirstTime, 0);
    // The child starter face shows in Add Body's dialog as face kind 3.
    EXPECT_EQ(View()->m_dlgAddBody.m_faceKind, 3);
    AnswerDialog([](CDialog& dialog) {
        Press(dialog, dlgAddBkgd::IDC_BEACHES_NEXT);
        Press(dialog, dlgAddBkgd::IDC_MOVE_UP);
        Press(dialog, dlgAddBkgd::IDC_DONE);
    });
    Command(ID_ADD_BKGD);
    const dlgAddBkgd& background = View()->m_dlgAddBkgd;
    // Because a body is present, the background dialog's moves act on head and body together.
    EXPECT_EQ(background.StepLayer(), ZEL2_HEAD_AND_BODY);
    EXPECT_EQ(background.Category(), dlgAddBkgd::kBeaches);
    EXPECT_EQ(View()->m_bkgdAdded, 1);
    EXPECT_EQ(View()->m_bkgdFirstTime, 0);
    EXPECT_EQ(Doc()->m_composedShown, 1);
    // The document's 600 x 800 composed rows match the file written for them.
    EXPECT_TRUE(same(pixels_of(Doc()->m_composed.get(), 600, 800), picture_file(View()->m_composedPath)));

    // A later Add Body starts from the composition as it is and a Cancel keeps it.
    const std::vector<_pixel> composed = picture_file(View()->m_composedPath);
    // Cleared so the check below shows that Cancel did not recompose.
    Doc()->m_composedChanged = 0;
    AnswerDialog([](CDialog& dialog) {
        // The script assumes the next modal dialog is Add Body's; since a body and a background
        // now exist, it opens as not the first time and with another layer added.
        EXPECT_EQ(static_cast<dlgAddBody&>(dialog).m_firstTime, 0);
        EXPECT_EQ(static_cast<dlgAddBody&>(dialog).m_otherAdded, 1);
        Press(dialog, dlgAddBody::IDC_MOVE_LEFT);
        Press(dialog, dlgAddBody::IDC_CANCEL);
    });
    Command(ID_ADD_BODY);
    EXPECT_EQ(Doc()->m_composedChanged, 0);
    EXPECT_TRUE(same(picture_file(View()->m_composedPath), composed));
}

} // namespace
} // namespace zel::editor::test
