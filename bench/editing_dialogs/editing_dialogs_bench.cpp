// Speed of one step of each editing dialog: the button's message, the face engine's or the
// composer's call with its work file, the reload of that file and the repainted preview.
// Each dialog runs modally on the offscreen platform with a starter face loaded as the view
// loads it; the benchmark loop runs inside the open dialog.
// Goals (release build, medians of one run): a step at most 60 ms; a step of Add Body or Add
// Background with a turned head at most 1.3 times the upright step; a turn step at most 60 ms;
// Add Background opened after a body with a turned head at most 100 ms.

#include "editing_test_support.h"
#include "zel/dialogs/add_bkgd_dlg.h"
#include "zel/dialogs/add_body_dlg.h"
#include "zel/dialogs/change_face_dlg.h"
#include "zel/dialogs/select_dlg.h"

#include <zel/common/work_folder.h>
#include <zel/composition.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>

namespace {

using zel::dialogs::test::LoadedFace;
using zel::dialogs::test::press;
using zel::dialogs::test::run_modal;

// Presses `first` and `second` in turn (so the face or layer goes back and forth) and
// repaints the preview after each.
void steps(benchmark::State& state, CDialog& dialog, UINT first, UINT second, UINT done) {
    run_modal(dialog, [&] {
        bool flip = false;
        for (auto _ : state) {
            press(dialog, flip ? second : first);
            dialog.UpdateWindow();
            flip = !flip;
        }
        press(dialog, done);
    });
}

void BM_MakeFaceStep(benchmark::State& state) {
    LoadedFace face;
    dlgSelect dialog;
    dialog.m_headPath = face.headPath;
    dialog.m_backupPath = zel::work_path("zel_tmp.bmp");
    steps(state, dialog, dlgSelect::IDC_MOUTH_NEXT, dlgSelect::IDC_MOUTH_PREVIOUS,
          dlgSelect::IDC_DONE);
}
BENCHMARK(BM_MakeFaceStep)->Unit(benchmark::kMillisecond);

void BM_ChangeFaceStep(benchmark::State& state) {
    LoadedFace face;
    CChangeFaceDlg dialog;
    dialog.m_headPath = face.headPath;
    steps(state, dialog, CChangeFaceDlg::IDC_MOVE_UP, CChangeFaceDlg::IDC_MOVE_DOWN,
          CChangeFaceDlg::IDC_DONE);
}
BENCHMARK(BM_ChangeFaceStep)->Unit(benchmark::kMillisecond);

// Add Body with the man's first body chosen; `turns` presses of Rotate clockwise (head layer)
// before `script` runs in the open dialog.
void in_add_body(benchmark::State& state, int turns,
                 const std::function<void(dlgAddBody&)>& script) {
    LoadedFace face;
    clear_zeledit2();
    dlgAddBody dialog;
    dialog.m_faceKind = face.kind();
    dialog.m_headPath = face.headPath;
    dialog.m_composedPath = face.composedPath;
    run_modal(dialog, [&] {
        press(dialog, dlgAddBody::IDC_NEXT);
        for (int i = 0; i < turns; ++i)
            press(dialog, dlgAddBody::IDC_ROTATE_CW);
        if (dialog.NothingChosen() != 0)
            state.SkipWithError("no body was chosen: the picture libraries are not built");
        else
            script(dialog);
        press(dialog, dlgAddBody::IDC_DONE);
    });
}

// Moves the layer the dialog steps up and down again, repainting the preview after each step.
void moves(benchmark::State& state, CDialog& dialog) {
    bool flip = false;
    for (auto _ : state) {
        press(dialog, flip ? CComposeDialog::IDC_MOVE_DOWN : CComposeDialog::IDC_MOVE_UP);
        dialog.UpdateWindow();
        flip = !flip;
    }
}

// Moves with the head upright (argument 0) and turned by one press of Rotate (1), when every
// step reads a turned head.
void BM_AddBodyStep(benchmark::State& state) {
    in_add_body(state, static_cast<int>(state.range(0)),
                [&](dlgAddBody& dialog) { moves(state, dialog); });
}
BENCHMARK(BM_AddBodyStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Rotate pressed clockwise and counter-clockwise in turn, the head first turned by as many
// presses as the argument says (1: 5 degrees; 9: 45 degrees, where the turned picture is the
// largest): every step turns the head to an angle it did not have the step before.
void BM_AddBodyTurnStep(benchmark::State& state) {
    in_add_body(state, static_cast<int>(state.range(0)), [&](dlgAddBody& dialog) {
        bool flip = false;
        for (auto _ : state) {
            press(dialog, flip ? dlgAddBody::IDC_ROTATE_CCW : dlgAddBody::IDC_ROTATE_CW);
            dialog.UpdateWindow();
            flip = !flip;
        }
    });
}
BENCHMARK(BM_AddBodyTurnStep)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

// A composition as Add Body leaves it for Add Background: the man's first body, the head turned
// `turns` times clockwise.
void body_added(const LoadedFace& face, int turns) {
    clear_zeledit2();
    zel2_set_head(" ", face.headPath.c_str(), "bmp", face.kind());
    zel2_select_body_save(0, face.kind(), face.composedPath.c_str(), 1);
    for (int i = 0; i < turns; ++i)
        zel2_rotate_save(1, 50, 2, face.composedPath.c_str(), 0);
}

// Add Background as the view opens it after Add Body.
void after_body(dlgAddBkgd& dialog, const LoadedFace& face) {
    dialog.m_faceKind = face.kind();
    dialog.m_headPath = face.headPath;
    dialog.m_composedPath = face.composedPath;
    dialog.m_otherAdded = 1;
}

// Moves of head and body over the first mountain, the head upright (argument 0) or turned (1).
void BM_AddBackgroundStep(benchmark::State& state) {
    LoadedFace face;
    body_added(face, static_cast<int>(state.range(0)));
    dlgAddBkgd dialog;
    after_body(dialog, face);
    run_modal(dialog, [&] {
        press(dialog, dlgAddBkgd::IDC_MOUNTAINS_NEXT);
        moves(state, dialog);
        press(dialog, dlgAddBkgd::IDC_DONE);
    });
}
BENCHMARK(BM_AddBackgroundStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Add Background opened for the first time after Add Body (it composes head and body before
// the preview is shown) and closed with Done at once; the head upright (argument 0) or turned
// (1).
void BM_AddBackgroundOpening(benchmark::State& state) {
    LoadedFace face;
    body_added(face, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dlgAddBkgd dialog;
        after_body(dialog, face);
        dialog.m_firstTime = 1;
        run_modal(dialog, [&] {
            dialog.UpdateWindow();
            press(dialog, dlgAddBkgd::IDC_DONE);
        });
    }
}
BENCHMARK(BM_AddBackgroundOpening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::mkdir(ZEL_BENCH_WORK_DIR, 0700);
    ::setenv("ZEL_WORKDIR", ZEL_BENCH_WORK_DIR, 1);
    ::setenv("ZEL_DATA_DIR", ZEL_DATA_BUILD_DIR, 0);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
