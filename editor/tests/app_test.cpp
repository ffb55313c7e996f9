// Start-up, the main window, the command table and the command line.

#include "editor_test_support.h"
#include "resource_ids.h"

#include <zel/common/work_folder.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zel::editor::test {
namespace {

using AppTest = EditorTest;

// A ZEL_WORKDIR that cannot serve is told at start-up, on standard error and in a box, and no
// other folder takes its place: the editing commands stay disabled.
TEST_F(AppTest, ANamedWorkFolderThatCannotServeIsReportedAtStartUp) {
    // The test's own work folder is kept so that ZEL_WORKDIR can be put back once Start has read
    // the bad value; the later steps and tests still build their paths in it.
    const std::string own = std::getenv("ZEL_WORKDIR");
    // A plain file inside the work folder is named as the work folder: the path exists, but it is
    // not a folder.
    const std::string file = zel::work_path("not-a-folder");
    std::ofstream(file) << "x";
    ::setenv("ZEL_WORKDIR", file.c_str(), 1);
    ::testing::internal::CaptureStderr();
    // Standard error is captured only around Start, so that the message written at start-up can be
    // searched for below.
    const BOOL started = Start();
    const std::string told = ::testing::internal::GetCapturedStderr();
    // The problem is read while the bad value is still set, before ZEL_WORKDIR is put back on the
    // next line.
    const std::string problem = zel::work_folder_problem();
    ::setenv("ZEL_WORKDIR", own.c_str(), 1);
    // A work folder that cannot serve does not end start-up: the window still opens.
    ASSERT_TRUE(started);
    const std::string expected = "The work folder ZEL_WORKDIR names, " + file +
                                 ", cannot serve as a private folder: it is not a folder. The "
                                 "editing commands stay disabled.";
    // The text the person is told is the work-folder problem with one sentence added about the
    // disabled commands.
    EXPECT_EQ(problem + " The editing commands stay disabled.", expected);
    // Standard error carries the same text, led by the program's name and ended by a newline.
    EXPECT_NE(told.find("zel-editor: " + expected + "\n"), std::string::npos) << told;
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, expected);
    // MB_ICONMASK keeps only the icon bits of the box type, so the buttons do not take part in the
    // comparison.
    EXPECT_EQ(m_boxes[0].type & MB_ICONMASK, UINT(MB_ICONSTOP));
    // No head work path is set when no work folder serves.
    EXPECT_TRUE(View()->m_headPath.empty());
    LoadStarterFace("man");
    // Even with a face loaded, Make Face stays disabled while no work folder serves.
    EXPECT_FALSE(CommandEnabled(ID_MAKE_FACE));
}

TEST_F(AppTest, AUsableWorkFolderIsNotMentionedAtStartUp) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(AppTest, StartsWithAnEmptyDocumentInAFixedWindowAtATenthOfTheScreen) {
    ASSERT_TRUE(Start());
    CRect window;
    Frame()->GetWindowRect(&window);
    CClientDC screen(nullptr);
    EXPECT_GT(screen.GetDeviceCaps(HORZRES), 0);
    // The window's corner is a tenth of the screen in from each edge, truncated by int: a screen
    // 1366 wide gives a left edge at 136.
    EXPECT_EQ(window.left, int(screen.GetDeviceCaps(HORZRES) * 0.1));
    EXPECT_EQ(window.top, int(screen.GetDeviceCaps(VERTRES) * 0.1));
    EXPECT_EQ(window.Width(), 720);
    EXPECT_EQ(window.Height(), 530);
    const DWORD style = Frame()->GetStyle();
    // Without a thick frame or a maximize box the window keeps its size of 720 by 530; it may
    // still be minimized.
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    CString title;
    Frame()->GetWindowText(title);
    EXPECT_EQ(title, "Untitled - ZEL Editor");
    EXPECT_EQ(Doc()->m_facePresent, 0);
    EXPECT_EQ(Doc()->m_photoLoaded, 0);
    EXPECT_EQ(Doc()->m_composedShown, 0);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(View()->m_faceKind, 1);
    // Each work file's path is built inside the work folder.
    EXPECT_EQ(View()->m_headPath, zel::work_path("zel_head.bmp"));
    EXPECT_EQ(View()->m_composedPath, zel::work_path("zel_all.bmp"));
    EXPECT_EQ(View()->m_backupPath, zel::work_path("zel_tmp.bmp"));
    EXPECT_FLOAT_EQ(View()->m_leftMargin, 0.1f);
    EXPECT_FLOAT_EQ(View()->m_bottomMargin, 0.9f);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(AppTest, MenuAndCommandStatesWithoutAFace) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(CommandEnabled(ID_LOAD_CARICATURE));
    EXPECT_TRUE(CommandEnabled(ID_FILE_OPEN));
    EXPECT_TRUE(CommandEnabled(ID_APP_EXIT));
    EXPECT_TRUE(CommandEnabled(ID_FILE_NEW));
    EXPECT_FALSE(CommandEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(CommandEnabled(ID_SAVE_FACE_FILE));
    for (UINT id : {ID_EDIT_FACE, ID_MAKE_FACE, ID_CHANGE_FACE, ID_ADD_BODY, ID_ADD_BKGD}) {
        EXPECT_FALSE(CommandEnabled(id)) << id;
    }
    // The refresh command has no state of its own to enable, so it also reads as disabled here.
    EXPECT_FALSE(CommandEnabled(ID_REFRESH_BUTTONS));
    // No handler: the editing keys' commands stay disabled.
    EXPECT_FALSE(CommandEnabled(ID_EDIT_COPY));
}

TEST_F(AppTest, CtrlOOpensThePhotoDialogAndEditingKeysDoNothing) {
    ASSERT_TRUE(Start());
    zel::platform::test::key(*View(), 'O', MK_CONTROL);
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].initialName, "*.bmp");
    // Every format the photo command reads is offered, all four at first, each on its own too.
    using Filter = std::pair<std::string, std::string>;
    // The filters are compared in order, so the index checked next points at a known entry.
    EXPECT_EQ(m_fileDialogs[0].filters,
              (std::vector<Filter>{{"Windows Bitmap", "*.bmp"},
                                   {"BMP, JPEG, PSD and TGA", "*.bmp;*.jpg;*.jpeg;*.psd;*.tga"},
                                   {"JPEG (*.JPG;*.JPEG)", "*.jpg;*.jpeg"},
                                   {"PSD (*.PSD)", "*.psd"},
                                   {"TGA (*.TGA)", "*.tga"}}));
    // The filter index counts from 1: 2 picks "BMP, JPEG, PSD and TGA", the entry that OnLoadPhoto
    // sets.
    EXPECT_EQ(m_fileDialogs[0].filterIndex, 2);
    for (int k : {'C', 'V', 'X', 'Z'}) {
        zel::platform::test::key(*View(), k, MK_CONTROL);
    }
    // The copy, paste, cut and undo keys open no dialog, show no box and load nothing.
    EXPECT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(Doc()->m_facePresent, 0);
}

TEST_F(AppTest, HelpCommandsAndF1OpenTheManual) {
    ASSERT_TRUE(Start());
    Command(ID_HELP_FINDER);
    Command(ID_DEFAULT_HELP);
    View()->SetFocus();
    zel::platform::test::key(*View(), VK_F1);
    // The two help commands and F1 each open the manual once, so three openings are counted.
    ASSERT_EQ(m_opened.size(), 3u);
    for (const auto& target : m_opened) {
        EXPECT_EQ(target, CTesselApp::ManualPath());
    }
}

TEST_F(AppTest, ExitClosesAFreshProgramWithoutAQuestion) {
    ASSERT_TRUE(Start());
    Command(ID_APP_EXIT);
    // A fresh program holds nothing unsaved, so Exit destroys the main window without asking.
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(AppTest, AFileThatCannotBeOpenedEndsStartUpWithoutAWindow) {
    testing::internal::CaptureStderr();
    // A path that does not exist ends start-up: Start returns false and no window is left.
    EXPECT_FALSE(Start({"/nonexistent/face.zel"}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot open /nonexistent/face.zel"), std::string::npos) << err;
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

// A pipe nobody writes to does not hold the start-up: a helper opens its writing end after a
// while only to free a start-up that waits for one, and tells that it had to.
TEST_F(AppTest, APipeOnTheCommandLineDoesNotHoldTheStartUp) {
    const std::string pipe = zel::work_path("named.zel");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> started{false};
    std::atomic<bool> freed{false};
    std::thread helper([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The helper waits at most five seconds, so a start-up blocked on the pipe is freed
        // instead of holding the test.
        while (!started && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Opens only while a reader waits on the other end.
        if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
            // freed becomes true only if the helper found a reader while Start had not yet
            // returned, that is, when start-up needed the helper to go on.
            freed = !started;
            ::close(fd);
        }
    });
    const BOOL ok = Start({pipe});
    started = true;
    helper.join();
    EXPECT_TRUE(ok);
    // Start returned without the helper, so the pipe never held it.
    EXPECT_FALSE(freed);
    ::unlink(pipe.c_str());
}

TEST_F(AppTest, AFileOnTheCommandLineOrDroppedLeavesTheDocumentAsItIs) {
    const std::string photo = zel::work_path("named.bmp");
    // A one-byte file named .bmp is no picture: start-up goes on with no photo loaded and the
    // document unmodified.
    std::ofstream(photo) << "x";
    ASSERT_TRUE(Start({photo}));
    EXPECT_EQ(Doc()->m_photoLoaded, 0);
    EXPECT_FALSE(Doc()->IsModified());
    LoadStarterFace("man");
    ASSERT_EQ(Doc()->m_facePresent, 1);
    // A changed face is set up so that the next step can show that opening a file disturbs neither
    // the change flag nor the title.
    Doc()->m_faceChanged = 1;
    const CString title = Doc()->GetTitle();
    // OpenDocumentFile is the route that a dropped file takes as well as a name on the command
    // line.
    m_app->OpenDocumentFile(photo.c_str());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->m_faceChanged, 1);
    EXPECT_EQ(Doc()->m_facePresent, 1);
    EXPECT_EQ(Doc()->GetTitle(), title);
    EXPECT_TRUE(m_boxes.empty());
}

} // namespace
} // namespace zel::editor::test
