/*
 * Helpers and the fixture behind the editor's tests. SetUp routes the program's message boxes,
 * file dialogs, modal dialogs and shell opens to hooks that record each request and answer from
 * queues the test fills beforehand. Start builds the application and runs its start-up, and Frame,
 * View and Doc reach the live objects through the main window. The free functions turn picture
 * arrays and files into flat pixel lists that compare by colour alone. Answers must be queued
 * before the command that shows the dialog, and TearDown removes the work files and drops the
 * application.
 */
#include "editor_test_support.h"

#include "resource_ids.h"

#include <zel/common/data_folder.h>
#include <zel/dialogs/compose_paths.h>
#include <zel/imaging.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zel::editor::test {

using namespace zel::platform;

std::string starter_face(const std::string& name) {
    return zel::data_path("faces/" + name + ".zel");
}

std::vector<_pixel> pixels_of(_pixel** rows, int width, int height) {
    std::vector<_pixel> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Clearing spare keeps that byte out of any comparison of whole pixels.
            _pixel p = rows[y][x];
            p.spare = 0;
            out.push_back(p);
        }
    }
    return out;
}

bool same(const std::vector<_pixel>& a, const std::vector<_pixel>& b) {
    // The size check comes first because std::equal with three iterators reads b for as long as a
    // runs, so a shorter b would be read past its end.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const _pixel& p, const _pixel& q) {
               return p.r == q.r && p.g == q.g && p.b == q.b;
           });
}

std::vector<_pixel> picture_file(const std::string& path) {
    // The array is freed with the same row count it was allocated with; a failed load leaves the
    // list empty, so same() against any real picture is false.
    _pixel** rows = ppm_allocarray(720, 960);
    _BmpHeader header{};
    int w = 0, h = 0;
    std::vector<_pixel> out;
    if (LoadGeneralImage(rows, path.c_str(), &w, &h, &header) != 0) {
        out = pixels_of(rows, w, h);
    }
    ppm_freearray(rows, 960);
    return out;
}

bool write_photo(const std::string& path, int cols, int rows, _pixel colour) {
    _pixel** pixels = ppm_allocarray(cols, rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            pixels[r][c] = colour;
        }
    }
    // Every pixel holds the one colour; the result is true only when save_pixels reports success.
    const bool written = save_pixels(pixels, cols, rows, path.c_str(), "bmp") != 0;
    ppm_freearray(pixels, rows);
    return written;
}

void EditorTest::SetUp() {
    zel::platform::test::ensure_app();
    // Each box is recorded; with the queue empty, the low four bits of the type pick the answer,
    // so MB_YESNOCANCEL | MB_ICONQUESTION masks to MB_YESNOCANCEL and gets IDNO, while anything
    // else gets IDOK.
    set_message_box_hook([this](const MessageBoxRequest& r) {
        m_boxes.push_back(r);
        if (!m_boxAnswers.empty()) {
            const int a = m_boxAnswers.front();
            m_boxAnswers.pop_front();
            return a;
        }
        return (r.type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
    });
    set_file_dialog_hook([this](const FileDialogRequest& r) {
        m_fileDialogs.push_back(r);
        FileDialogAnswer a;
        // With the queue empty the answer stays default-built, the same value CancelFileDialog
        // queues.
        if (!m_fileAnswers.empty()) {
            a = m_fileAnswers.front();
            m_fileAnswers.pop_front();
        }
        return a;
    });
    // Until a test sets a script, each modal dialog ends at once.
    AnswerDialog({});
    set_shell_open_hook([this](const std::string&, const std::string& target) {
        m_opened.push_back(target);
        // Nothing is opened; the target is only recorded.
        return 42;
    });
}

void EditorTest::TearDown() {
    if (m_app && Doc() != nullptr) {
        // Clearing the flag keeps the document's unsaved state from raising a save question while
        // the application is torn down.
        Doc()->SetModifiedFlag(FALSE);
    }
    // The next test in this process starts without the work files this one left.
    if (m_app && View() != nullptr) {
        for (const std::string& path :
             {View()->m_headPath, View()->m_composedPath, View()->m_backupPath,
              zel::dialogs::composed_backup_path(View()->m_composedPath)}) {
            // Errors are ignored because a test may never have written some of these files.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
    m_app.reset();
    zel::set_message_handler(nullptr);
}

BOOL EditorTest::Start(std::vector<std::string> args) {
    m_app = std::make_unique<CTesselApp>();
    m_app->m_args.emplace_back("zel-editor");
    for (auto& a : args) {
        m_app->m_args.push_back(std::move(a));
    }
    const BOOL started = m_app->InitInstance();
    if (started) {
        // Pending start-up messages run before the test begins driving the program.
        zel::platform::test::pump(20);
    }
    return started;
}

CMainFrame* EditorTest::Frame() const {
    return m_app ? static_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr;
}

CTesselView* EditorTest::View() const {
    // Each accessor returns null when the one before it does, so Doc() is null before Start or
    // after TearDown.
    return Frame() != nullptr ? static_cast<CTesselView*>(Frame()->GetActiveView()) : nullptr;
}

CTesselDoc* EditorTest::Doc() const {
    return View() != nullptr ? View()->GetDocument() : nullptr;
}

void EditorTest::AnswerFileDialog(const std::string& path, int filterIndex) {
    FileDialogAnswer a;
    a.ok = true;
    a.path = path;
    a.filterIndex = filterIndex;
    m_fileAnswers.push_back(a);
}

void EditorTest::CancelFileDialog() {
    m_fileAnswers.push_back(FileDialogAnswer{});
}

void EditorTest::AnswerDialog(std::function<void(CDialog&)> script) {
    if (!script) {
        // An empty script becomes one that ends the dialog with 1, the default the header
        // describes.
        script = [](CDialog& dialog) { dialog.EndDialog(1); };
    }
    set_modal_dialog_hook(std::move(script));
}

void EditorTest::Press(CDialog& dialog, UINT id) {
    // A missing control is skipped silently, so a wrong id leaves the dialog waiting for its end.
    if (CWnd* button = dialog.GetDlgItem(int(id))) {
        button->SendMessage(BM_CLICK);
    }
}

void EditorTest::AnswerMessageBox(int answer) {
    m_boxAnswers.push_back(answer);
}

void EditorTest::Command(UINT id) {
    Frame()->SendMessage(WM_COMMAND, id, 0);
}

bool EditorTest::CommandEnabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    // DoUpdate asks the frame's command routing, so the result is what a menu item for that id
    // would show.
    ui.DoUpdate(Frame(), TRUE);
    return ui.m_bEnabled != FALSE;
}

void EditorTest::LoadStarterFace(const std::string& name) {
    // The answer is queued first because the file dialog opens inside Command.
    AnswerFileDialog(starter_face(name));
    Command(ID_LOAD_CARICATURE);
}

void EditorTest::AddBodyThroughTheRoad() {
    AnswerDialog([](CDialog& dialog) {
        Press(dialog, dlgAddBody::IDC_NEXT);
        Press(dialog, dlgAddBody::IDC_DONE);
    });
    Command(ID_ADD_BODY);
    // The default script is restored so later dialogs are not pressed with Add Body's button ids.
    AnswerDialog({});
}

void EditorTest::Repaint() {
    // Passing FALSE skips erasing, and UpdateWindow paints now rather than when messages are next
    // pumped.
    View()->Invalidate(FALSE);
    View()->UpdateWindow();
}

COLORREF EditorTest::Pixel(int x, int y) {
    // The colour is read through the view's client DC, so x and y are in view client coordinates.
    CClientDC dc(View());
    return pixel(dc, x, y);
}

} // namespace zel::editor::test
