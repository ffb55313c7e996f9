// The application framework: command routing view, document, frame, application with update
// handlers, control identifiers as their low 16 bits, accelerators, menu enabling, closing and
// the recent-file list.

#include "zel/platform/testing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zel::platform::test;

namespace {

// kViewCmd, kDocCmd, kFrameCmd and kAppCmd each have a handler at one level of the route,
// kSharedCmd at both view and document, kDisabledCmd a handler plus an update handler that
// disables it, and kNoHandlerCmd none.
constexpr UINT kViewCmd = 32771, kSharedCmd = 32772, kDocCmd = 32773, kFrameCmd = 32774,
               kAppCmd = 32775, kDisabledCmd = 32776, kNoHandlerCmd = 32777;
// Worked: 99015 - 65536 = 33479, which is why the view's message map names 33479 and not
// kButtonId.
constexpr UINT kButtonId = 99015; // arrives as 33479
// 99005 - 65536 = 33469, the id in the ON_COMMAND entry for OnExit.
constexpr UINT kExitId = 99005;   // arrives as 33469

// Which handlers ran, in order; SetUp clears it and the tests compare it whole.
std::vector<std::string> g_route;

// Document with a switchable answer to closing and two commands, one of which the view also
// handles.
class RouteDoc : public CDocument {
    DECLARE_DYNCREATE(RouteDoc)
public:
    BOOL allowClose = TRUE;
    // Asked before the frame closes; FALSE keeps the frame as main window, as
    // ClosingAsksTheDocument shows.
    BOOL SaveModified() override {
        g_route.push_back("doc:may-close");
        return allowClose;
    }

protected:
    void OnShared() { g_route.push_back("doc:shared"); }
    void OnDoc() { g_route.push_back("doc:doc"); }
    DECLARE_MESSAGE_MAP()
};
// Lets the template create the document from RUNTIME_CLASS(RouteDoc) when the first document is
// made.
IMPLEMENT_DYNCREATE(RouteDoc, CDocument)
BEGIN_MESSAGE_MAP(RouteDoc, CDocument)
ON_COMMAND(kSharedCmd, OnShared)
ON_COMMAND(kDocCmd, OnDoc)
END_MESSAGE_MAP()

class RouteView : public CView {
    DECLARE_DYNCREATE(RouteView)
public:
    CButton button;
    CButton exitButton;
    void OnDraw(CDC* dc) override {
        CRect rc;
        GetClientRect(&rc);
        dc->FillSolidRect(&rc, RGB(0, 128, 128));
    }

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        // The buttons are created only after the base window exists, as they need it as their
        // parent; -1 from the base aborts creation.
        if (CView::OnCreate(cs) == -1) {
            return -1;
        }
        button.Create("Go", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(29, 15, 90, 55), this,
                      kButtonId);
        exitButton.Create("Exit", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(29, 415, 90, 455), this,
                          kExitId);
        return 0;
    }
    void OnViewCmd() { g_route.push_back("view:view"); }
    void OnShared() { g_route.push_back("view:shared"); }
    void OnDisabled() { g_route.push_back("view:disabled"); }
    // Disabling here also drops the command itself, so OnDisabled never runs in these tests.
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnButton() { g_route.push_back("view:button"); }
    // Closing the main window destroys this view while its button is still handling the click.
    void OnExit() { AfxGetMainWnd()->SendMessage(WM_CLOSE); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteView, CView)
BEGIN_MESSAGE_MAP(RouteView, CView)
ON_WM_CREATE()
ON_COMMAND(kViewCmd, OnViewCmd)
ON_COMMAND(kSharedCmd, OnShared)
ON_COMMAND(kDisabledCmd, OnDisabled)
ON_UPDATE_COMMAND_UI(kDisabledCmd, OnUpdateDisabled)
ON_COMMAND(33479, OnButton)
ON_COMMAND(33469, OnExit)
END_MESSAGE_MAP()

class RouteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(RouteFrame)
public:
    // No WS_THICKFRAME, so the frame has the thin dialog frame the size test subtracts; 80, 60
    // with 720 by 530 gives the window rect (80, 60, 800, 590).
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        cs.style = LONG(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
        cs.cx = 720;
        cs.cy = 530;
        cs.x = 80;
        cs.y = 60;
        return CFrameWnd::PreCreateWindow(cs);
    }

protected:
    void OnFrame() { g_route.push_back("frame:frame"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(RouteFrame, CFrameWnd)
ON_COMMAND(kFrameCmd, OnFrame)
END_MESSAGE_MAP()

class RouteApp : public CWinApp {
public:
    RouteApp() : CWinApp("Route") {}
    // Registers the resources under id 128 before AddDocTemplate uses that id for the doc string,
    // menu and accelerators, then runs the command-line shell command that creates the document,
    // frame and view SetUp looks up.
    BOOL InitInstance() override {
        // The doc string's fields are separated by newlines; the fifth, .BMP, is the filterExt the
        // title test reads.
        zel::platform::register_strings(
            {{128, "Route\n\nRoute\nRoute Files (*.bmp)\n.BMP\nRoute.Document\nRoute Document"}});
        // One File pop-up with five items, separator included; the menu tests check them in this
        // order.
        zel::platform::register_menu(128, {{"&File",
                                            0,
                                            MF_POPUP,
                                            {{"View", kViewCmd, 0, {}},
                                             {"Disabled", kDisabledCmd, 0, {}},
                                             {"", 0, MF_SEPARATOR, {}},
                                             {"Nobody", kNoHandlerCmd, 0, {}},
                                             {"App", kAppCmd, 0, {}}}}});
        // Ctrl+R and Ctrl+D; WORD() fits the ids into the 16 bits an accelerator entry holds.
        zel::platform::register_accelerators(128, {{FVIRTKEY | FCONTROL, 'R', WORD(kViewCmd)},
                                                   {FVIRTKEY | FCONTROL, 'D', WORD(kDisabledCmd)}});
        // Keeps at most four recent files, the limit RecentFilesAndProfileLiveInTheProfileStore
        // relies on.
        LoadStdProfileSettings(4);
        AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(RouteDoc),
                                              RUNTIME_CLASS(RouteFrame), RUNTIME_CLASS(RouteView)));
        CCommandLineInfo info;
        ParseCommandLine(info);
        // With no arguments the command is FileNew; its result is what SetUp asserts.
        return ProcessShellCommand(info);
    }

protected:
    void OnApp() { g_route.push_back("app:app"); }
    DECLARE_MESSAGE_MAP()
};
// ID_FILE_NEW is mapped to OnFileNew here so the shell command's new-file request finds a handler
// and creates the document.
BEGIN_MESSAGE_MAP(RouteApp, CWinApp)
ON_COMMAND(kAppCmd, OnApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

class PlatformDocViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_app();
        // The memory store goes in before InitInstance so LoadStdProfileSettings and later profile
        // writes never reach the user's settings.
        zel::platform::set_profile_store(std::make_shared<zel::platform::MemoryProfileStore>());
        g_route.clear();
        // A fatal failure in SetUp keeps the test body from running on a missing frame, view or
        // document.
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<RouteFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<RouteView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        doc = dynamic_cast<RouteDoc*>(view->GetDocument());
        ASSERT_NE(doc, nullptr);
    }
    // lParam 0 marks a command from a menu or accelerator, so it takes the route view, document,
    // frame, application.
    void command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
    HookReset reset;
    RouteApp app;
    RouteFrame* frame = nullptr;
    RouteView* view = nullptr;
    RouteDoc* doc = nullptr;
};

TEST_F(PlatformDocViewTest, CommandsRouteThroughViewDocumentFrameApplication) {
    command(kViewCmd);
    command(kSharedCmd); // the view comes before the document
    command(kDocCmd);
    command(kFrameCmd);
    command(kAppCmd);
    // Handled nowhere, so it leaves no entry.
    command(kNoHandlerCmd);
    EXPECT_EQ(g_route, (std::vector<std::string>{"view:view", "view:shared", "doc:doc",
                                                 "frame:frame", "app:app"}));
}

TEST_F(PlatformDocViewTest, UpdateHandlerDisablesACommand) {
    // Dropped although the view maps it, because its update handler disables it.
    command(kDisabledCmd);
    EXPECT_TRUE(g_route.empty());
    CMenu* file = frame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    // Runs each item's update handler before the states are read.
    frame->UpdateMenuItems(file);
    EXPECT_TRUE(file->GetMenuState(kDisabledCmd, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(file->GetMenuState(kNoHandlerCmd, MF_BYCOMMAND) & MF_GRAYED); // nobody handles it
    EXPECT_FALSE(file->GetMenuState(kViewCmd, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(file->GetMenuState(kAppCmd, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(PlatformDocViewTest, ButtonInTheViewArrivesAsLow16Bits) {
    // The control keeps its full id; only the id in the command is cut to 16 bits.
    EXPECT_EQ(view->button.GetDlgCtrlID(), int(kButtonId));
    // Reaches OnButton through the 33479 entry.
    view->button.SendMessage(BM_CLICK);
    EXPECT_EQ(g_route, (std::vector<std::string>{"view:button"}));
    // A real click does the same.
    g_route.clear();
    // Lets pending events be processed before clicking at real coordinates.
    pump(50);
    CRect rc;
    view->button.GetClientRect(&rc);
    click(view->button, rc.CenterPoint());
    EXPECT_EQ(g_route, (std::vector<std::string>{"view:button"}));
}

TEST_F(PlatformDocViewTest, AcceleratorsReachTheRouteUnlessDisabled) {
    pump(50);
    key(*view, 'R', MK_CONTROL);
    // Ctrl+D maps to kDisabledCmd, which its update handler blocks, so nothing is logged.
    key(*view, 'D', MK_CONTROL);
    key(*view, 'R'); // without Ctrl: no accelerator
    EXPECT_EQ(g_route, (std::vector<std::string>{"view:view"}));
}

TEST_F(PlatformDocViewTest, FrameHasTheAskedPlacementAndTheViewFillsTheClientArea) {
    CRect wr;
    frame->GetWindowRect(&wr);
    EXPECT_EQ(wr, CRect(80, 60, 800, 590));
    CRect client, vr;
    frame->GetClientRect(&client);
    view->GetClientRect(&vr);
    EXPECT_EQ(vr, client);
    // Width loses only the thin dialog frame on both sides.
    EXPECT_EQ(client.Width(), 720 - 2 * GetSystemMetrics(SM_CXDLGFRAME));
    // Height loses the caption, two frame edges and the menu bar.
    EXPECT_EQ(client.Height(), 530 - GetSystemMetrics(SM_CYCAPTION) -
                                   2 * GetSystemMetrics(SM_CYDLGFRAME) -
                                   GetSystemMetrics(SM_CYMENU));
    // Lets the view paint before OnDraw's teal is read back.
    pump(100);
    CClientDC dc(view);
    EXPECT_EQ(dc.GetPixel(200, 200), RGB(0, 128, 128));
    EXPECT_EQ(frame->GetStyle() & WS_THICKFRAME, 0u);
}

TEST_F(PlatformDocViewTest, ClosingAsksTheDocument) {
    doc->allowClose = FALSE;
    // Refused: the log shows the question and the frame stays the main window.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_route, (std::vector<std::string>{"doc:may-close"}));
    ASSERT_EQ(app.m_pMainWnd, frame);
    doc->allowClose = TRUE;
    frame->SendMessage(WM_CLOSE);
    // Accepted: the frame closes and the application has no main window left.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(PlatformDocViewTest, ExitButtonClosesTheMainWindowFromInsideTheView) {
    pump(50);
    CRect rc;
    view->exitButton.GetClientRect(&rc);
    // Runs OnExit, which closes the main window while the button and view are still handling the
    // click; the test needs this to return with the main window gone.
    click(view->exitButton, rc.CenterPoint());
    EXPECT_EQ(g_route, (std::vector<std::string>{"doc:may-close"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    pump(50); // the windows' widgets go away afterwards
}

TEST_F(PlatformDocViewTest, MenuBarAsksTheUpdateHandlersBeforeOpening) {
    // The frame's HWND is cast to its QWidget so its Qt menu bar can be found as a child.
    auto* bar = reinterpret_cast<QWidget*>(frame->m_hWnd)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "&File");
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    // Emitting aboutToShow stands in for opening the menu and runs the update handlers.
    emit file->aboutToShow();
    const auto items = file->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled()); // its update handler disables it
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_FALSE(items[3]->isEnabled()); // nobody handles it
    // Sends kAppCmd down the route, where only the application handles it.
    items[4]->trigger();
    EXPECT_EQ(g_route, (std::vector<std::string>{"app:app"}));
    // Drawn again, the bar holds the pop-ups of its menu and no more.
    for (int i = 0; i < 3; ++i) {
        frame->DrawMenuBar();
    }
    // Deferred deletions are flushed before counting, so pop-ups already scheduled for deletion do
    // not count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->findChildren<QMenu*>().size(), 1);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_NE(bar->actions()[0]->menu(), nullptr);
}

TEST_F(PlatformDocViewTest, DroppedFileOpensAsTheDocument) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/faces/smile.zel")});
    auto* w = reinterpret_cast<QWidget*>(frame->m_hWnd);
    // Must come before the enter event, whose acceptance is asserted next.
    frame->DragAcceptFiles(); // as the program does at start-up
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    EXPECT_EQ(doc->GetPathName(), "/faces/smile.zel");
    // The title is the last component of the path.
    EXPECT_EQ(doc->GetTitle(), "smile.zel");
    // Opening also puts the path at the front of the recent list.
    EXPECT_EQ(app.GetRecentFileList()->Files().front(), "/faces/smile.zel");
}

TEST_F(PlatformDocViewTest, RecentFilesAndProfileLiveInTheProfileStore) {
    // Worked: after a to d the list is d, c, b, a; e pushes out a for e, d, c, b; b again moves to
    // the front, giving b, e, d, c.
    for (const char* f : {"/a.zel", "/b.zel", "/c.zel", "/d.zel", "/e.zel", "/b.zel"}) {
        app.AddToRecentFileList(f);
    }
    const auto& files = app.GetRecentFileList()->Files();
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0], "/b.zel");
    EXPECT_EQ(files[1], "/e.zel");
    EXPECT_EQ(files[3], "/c.zel");
    std::string first;
    // The newest entry is stored in section Recent File List under key File1.
    EXPECT_TRUE(zel::platform::profile_store().read("Recent File List", "File1", first));
    EXPECT_EQ(first, "/b.zel");
    app.WriteProfileInt("Settings", "PreviewPages", 2);
    EXPECT_EQ(app.GetProfileInt("Settings", "PreviewPages", 1), 2u);
    // A key never written gives the default passed in.
    EXPECT_EQ(app.GetProfileInt("Settings", "Missing", 7), 7u);
}

// A number read from the profile is one WriteProfileInt could have written; anything else, as a
// hand-edited or damaged profile may hold, gives the default.
TEST_F(PlatformDocViewTest, AProfileValueThatIsNoIntGivesTheDefault) {
    // Writes the raw text straight into the store, past WriteProfileInt, then reads it back with
    // default 1.
    auto read = [this](const char* text) {
        zel::platform::profile_store().write("Settings", "PreviewPages", text);
        return app.GetProfileInt("Settings", "PreviewPages", 1);
    };
    EXPECT_EQ(read("2"), 2u);
    // Surrounding spaces are accepted.
    EXPECT_EQ(read(" 2 "), 2u);
    // A negative number comes back as the UINT with the same bits: -3 reads as 4294967293.
    EXPECT_EQ(read("-3"), UINT(-3));
    EXPECT_EQ(read("2147483647"), 2147483647u);
    // The lowest int is the bottom of the accepted range.
    EXPECT_EQ(read("-2147483648"), 0x80000000u);
    // One past the largest int is out of range, so the default.
    EXPECT_EQ(read("2147483648"), 1u);
    // 4294967298 is 2^32 + 2; a reading that wrapped would give 2, but out of range it gives the
    // default.
    EXPECT_EQ(read("4294967298"), 1u);
    EXPECT_EQ(read("99999999999999999999"), 1u);
    // Trailing text, a fraction, a word and an empty value all give the default too.
    EXPECT_EQ(read("2 pages"), 1u);
    EXPECT_EQ(read("2.5"), 1u);
    EXPECT_EQ(read("two"), 1u);
    EXPECT_EQ(read(""), 1u);
}

// The user's profile, kept in a folder of the test's own: a file name comes back byte for byte,
// whether it is UTF-8 or not.
TEST_F(PlatformDocViewTest, TheUsersProfileKeepsFileNamesAsTheirBytes) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running side by side out of each other's
    // folders.
    const fs::path folder = fs::temp_directory_path() / ("zel-profile-" + std::to_string(getpid()));
    // Points Qt's user-scope INI settings at that folder; set_profile_store(nullptr) then leaves
    // the platform on the user's profile instead of a memory store.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(folder.string()));
    zel::platform::set_profile_store(nullptr);
    // The same name written with a single Latin-1 byte and with a two-byte UTF-8 sequence; each
    // must come back unchanged.
    const std::string latin1 = "/faces/caf\xe9.zel";
    const std::string utf8 = "/faces/caf\xc3\xa9.zel";
    app.AddToRecentFileList(latin1.c_str());
    app.AddToRecentFileList(utf8.c_str());
    // Reloading fills the list from the profile, so the checks below see what survived the round
    // trip.
    app.LoadStdProfileSettings(4);
    const auto& files = app.GetRecentFileList()->Files();
    // Settings path and memory store are restored before the assertions, so a failing ASSERT
    // cannot leave later tests on this folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    zel::platform::set_profile_store(std::make_shared<zel::platform::MemoryProfileStore>());
    fs::remove_all(folder);
    ASSERT_EQ(files.size(), 2u);
    // Newest first, so the UTF-8 name, added second, leads.
    EXPECT_EQ(files[0].str(), utf8);
    EXPECT_EQ(files[1].str(), latin1);
}

TEST_F(PlatformDocViewTest, DocumentTitleAndStrings) {
    CString name;
    // filterExt selects the fifth newline-separated field of string 128.
    EXPECT_TRUE(doc->GetDocTemplate()->GetDocString(name, CDocTemplate::filterExt));
    EXPECT_EQ(name, ".BMP");
    doc->SetTitle("Caricature");
    CString title;
    frame->GetWindowText(title);
    // The caption is the document title, a dash and Route.
    EXPECT_EQ(title, "Caricature - Route");
}

} // namespace

TEST_F(PlatformDocViewTest, ADocumentThatCannotSaveItselfStaysOpenWithItsChanges) {
    // A bare CDocument, with no way to write itself.
    CDocument plain;
    plain.SetModifiedFlag(TRUE);
    int answer = IDYES;
    std::vector<std::string> prompts;
    // Each prompt's text is recorded and the current answer returned.
    zel::platform::set_message_box_hook([&](const zel::platform::MessageBoxRequest& r) {
        prompts.push_back(r.text);
        return answer;
    });
    // Yes asks for a save nothing can make: the close is refused and the changes kept.
    EXPECT_FALSE(plain.SaveModified());
    EXPECT_TRUE(plain.IsModified());
    // The base save fails without asking anything, which is why Yes cannot close.
    EXPECT_FALSE(plain.OnSaveDocument("/tmp/never-written"));
    answer = IDCANCEL;
    // Cancel refuses the close.
    EXPECT_FALSE(plain.SaveModified());
    answer = IDNO;
    // No discards the changes and allows it.
    EXPECT_TRUE(plain.SaveModified());
    EXPECT_EQ(prompts.size(), 3u);
    plain.SetModifiedFlag(FALSE);
    // An unmodified document closes without a prompt, so the count stays at three.
    EXPECT_TRUE(plain.SaveModified());
    EXPECT_EQ(prompts.size(), 3u);
}

TEST_F(PlatformDocViewTest, ExitIsAStandardCommandOfTheApplication) {
    CCmdUI ui;
    ui.m_nID = ID_APP_EXIT;
    // With TRUE an item nobody handles is disabled, so an enabled result shows a handler for
    // ID_APP_EXIT although RouteApp's map has none.
    ui.DoUpdate(frame, TRUE);
    EXPECT_TRUE(ui.m_bEnabled);
    command(ID_APP_EXIT);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // Exit goes through the same close as WM_CLOSE, asking the document first.
    EXPECT_EQ(g_route, (std::vector<std::string>{"doc:may-close"}));
}

TEST_F(PlatformDocViewTest, HelpOpensTheManualAndF1ReachesTheParentsHandler) {
    std::vector<std::string> opened;
    // Records each open as verb and target; 33 lies above ShellExecute's failure values of 32 and
    // below, so the open counts as done.
    zel::platform::set_shell_open_hook([&](const std::string& verb, const std::string& target) {
        opened.push_back(verb + " " + target);
        return 33;
    });
    app.WinHelp(0, HELP_FINDER); // no manual named: nothing to open
    EXPECT_TRUE(opened.empty());
    const std::string manual = "/opt/route/manual.html";
    app.m_pszHelpFilePath = manual.c_str();
    // The frame's help command opens the manual with the verb open.
    frame->OnHelpFinder();
    EXPECT_EQ(opened, (std::vector<std::string>{"open " + manual}));

    // A manual that cannot be opened is reported, not ignored.
    std::vector<std::string> boxes;
    // 2 lies within the failure range, so a message box naming the manual must follow.
    zel::platform::set_shell_open_hook([](const std::string&, const std::string&) { return 2; });
    zel::platform::set_message_box_hook([&](const zel::platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    app.WinHelp(0, HELP_CONTEXT);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(manual), std::string::npos);
    // With no program to open it, the person is told where the manual is.
    zel::platform::set_shell_open_hook(
        [](const std::string&, const std::string&) { return SE_ERR_NOASSOC; });
    // SE_ERR_NOASSOC gives its own wording with the path in place of the general failure message.
    app.WinHelp(0, HELP_CONTEXT);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "No program here opens the manual. It is the page " + manual + ".");
    // Cleared because the pointer refers to manual, a local that ends with this test while app is
    // a fixture member.
    app.m_pszHelpFilePath = nullptr;
}

TEST_F(PlatformDocViewTest, AbsolutePathsOnTheCommandLineAreFileNames) {
    // The first element plays the program name and is not taken as an argument.
    app.m_args = {"route", "/home/u/face.zel", "/p"};
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_strFileName, "/home/u/face.zel");
    // /p after the file turns the command into printing, while the leading slash of an absolute
    // path is not read as a flag.
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrint);
    app.m_args = {"route", "-x", "/Embedding"};
    CCommandLineInfo none;
    app.ParseCommandLine(none);
    EXPECT_TRUE(none.m_strFileName.IsEmpty());
    // Neither -x nor /Embedding names a file, and FileNew stays in place.
    EXPECT_EQ(none.m_nShellCommand, CCommandLineInfo::FileNew);
}

namespace {
// Window that counts help requests and records which control asked.
class HelpParent : public CWnd {
public:
    int requests = 0;
    int fromControl = 0;

protected:
    BOOL OnHelpInfo(HELPINFO* info) {
        ++requests;
        // A null HELPINFO is recorded as -1.
        fromControl = info != nullptr ? info->iCtrlId : -1;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HelpParent, CWnd)
ON_WM_HELPINFO()
END_MESSAGE_MAP()
} // namespace

TEST(PlatformHelpTest, F1OnAChildReachesTheFirstParentThatAnswersHelp) {
    HookReset reset;
    ensure_app();
    HelpParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "help", WS_POPUP | WS_CAPTION, CRect(0, 0, 300, 200),
                                nullptr, 0));
    // A plain window between parent and button with no help handler, so the request has to pass it
    // by.
    CWnd middle;
    ASSERT_TRUE(
        middle.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &parent, 7));
    CButton button;
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE, CRect(5, 5, 60, 30), &middle, 1234));
    // lParam 1 is a repeat count of one.
    button.SendMessage(WM_KEYDOWN, VK_F1, 1);
    EXPECT_EQ(parent.requests, 1);
    // The id is the button's 1234, not the middle window's 7.
    EXPECT_EQ(parent.fromControl, 1234);
    // F6 is no help key, so the count stays at one.
    button.SendMessage(WM_KEYDOWN, VK_F6, 1);
    EXPECT_EQ(parent.requests, 1);
    // Children are destroyed before their parents.
    button.DestroyWindow();
    middle.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(PlatformDocViewTest, TheLoopEndsWhenTheMainWindowCloses) {
    // A hidden top-level window that refuses to close must not keep the loop running.
    class Stubborn : public QWidget {
    protected:
        // Refuses every close, so it stays a top-level widget that could hold the loop open.
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    } stubborn;
    // Shown off-screen and hidden again so it exists as a top-level window without being
    // displayed.
    stubborn.setAttribute(Qt::WA_DontShowOnScreen);
    stubborn.show();
    stubborn.hide();
    bool watchdog = false;
    // The timers go with the test: a watchdog left waiting would end the event loop of a later
    // test (a modal dialog, a pop-up menu) and write to this test's finished frame.
    QObject scope;
    // A 0 ms timer runs the exit only once exec below has started its loop.
    QTimer::singleShot(0, &scope, [this] { command(ID_APP_EXIT); });
    QTimer::singleShot(3000, &scope, [&watchdog] {
        watchdog = true;
        QCoreApplication::exit(1);
    });
    // 0 means the loop ended with the main window; the watchdog would end it with 1.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(watchdog);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}
