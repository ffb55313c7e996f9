// Documents, views, frames, the single-document template, the application object, the profile
// and the recent-file list.

#include "window_record.h"

#include "zel/platform/docview.h"
#include "zel/platform/hooks.h"
#include "zel/platform/resources.h"
#include "zel/platform/system.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
// The one application object. The CWinApp constructor sets it and the destructor clears it, and
// the Afx functions, documents, frames and templates read it.
CWinApp* g_app = nullptr;
}

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp* AfxGetApp() {
    return g_app;
}
CWnd* AfxGetMainWnd() {
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}
LPCTSTR AfxGetAppName() {
    // Without an application or a name this gives an empty string rather than null.
    return g_app != nullptr && g_app->m_pszAppName != nullptr ? g_app->m_pszAppName : "";
}

// ---- document -----------------------------------------------------------------------------

CDocument::CDocument() = default;

// Each view's pointer back to this document is cleared, so a view destroyed later does not call
// RemoveView on a deleted document.
CDocument::~CDocument() {
    for (CView* v : m_views) {
        v->m_pDocument = nullptr;
    }
}

// Contents, path and modified flag are cleared here; the title is set afterwards by the template.
BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The path is not read here: the base only empties the document and clears the flag, so a document
// that loads files answers this itself.
BOOL CDocument::OnOpenDocument(LPCTSTR) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The framework knows no document's contents, so it has nothing it could write: a document that
// is saved answers this itself. Claiming success here would let a close drop the changes.
BOOL CDocument::OnSaveDocument(LPCTSTR) {
    return FALSE;
}

void CDocument::DeleteContents() {}

// TRUE lets the close go on. Yes returns the result of the save, No drops the changes and goes on,
// and Cancel stops the close.
BOOL CDocument::SaveModified() {
    if (!IsModified()) {
        return TRUE;
    }
    CString prompt;
    prompt.Format("Save changes to %s?", m_strTitle.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // With the base OnSaveDocument this returns FALSE, so the close is stopped.
        return OnSaveDocument(m_strPathName);
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) {
    return SaveModified();
}

// Each view's top-level window is given "title - name", where name is the template's windowTitle
// string; an empty title shows the name alone. Example: "a.zel" with "Zel" gives "a.zel - Zel".
void CDocument::SetTitle(LPCTSTR title) {
    m_strTitle = title;
    for (CView* v : m_views) {
        CWnd* frame = v->GetTopLevelParent();
        CString app;
        if (m_pDocTemplate != nullptr) {
            m_pDocTemplate->GetDocString(app, CDocTemplate::windowTitle);
        }
        if (frame != nullptr) {
            frame->SetWindowText(m_strTitle.IsEmpty() ? app : m_strTitle + " - " + app);
        }
    }
}

void CDocument::SetPathName(LPCTSTR path, BOOL addToRecent) {
    m_strPathName = path;
    // With no '/' ReverseFind gives -1, so Mid(0) makes the whole path the title; "/tmp/a.zel"
    // gives "a.zel".
    const int slash = m_strPathName.ReverseFind('/');
    SetTitle(m_strPathName.Mid(slash + 1));
    if (addToRecent && g_app != nullptr) {
        // AddToRecentFileList also writes the list to the profile straight away.
        g_app->AddToRecentFileList(path);
    }
}

// The sender is skipped because it made the change; a null sender updates every view.
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    for (CView* v : m_views) {
        if (v != sender) {
            v->OnUpdate(sender, hint, hintObject);
        }
    }
}

// Adding the same view twice has no effect: the view is stored, and its document pointer set, only
// the first time.
void CDocument::AddView(CView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
        view->m_pDocument = this;
    }
}

// The view's pointer is cleared only if it points here, so removing it from a document it does not
// belong to leaves its real document alone.
void CDocument::RemoveView(CView* view) {
    std::erase(m_views, view);
    if (view->m_pDocument == this) {
        view->m_pDocument = nullptr;
    }
}

// ---- view ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
ON_WM_CREATE()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return TRUE;
}

// LoadFrame passes the template's CCreateContext as the create parameter, and this is where the
// new view joins its document.
int CView::OnCreate(LPCREATESTRUCT cs) {
    if (cs != nullptr && cs->lpCreateParams != nullptr) {
        auto* ctx = static_cast<CCreateContext*>(cs->lpCreateParams);
        if (ctx->m_pCurrentDoc != nullptr) {
            ctx->m_pCurrentDoc->AddView(this);
        }
    }
    return 0;
}

void CView::OnPaint() {
    // OnPrepareDC runs before OnDraw so that a view can set up the context before drawing.
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}
// By default any update, including the initial one, only invalidates the view with erasing, so it
// is repainted through OnDraw.
void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}
void CView::OnPrepareDC(CDC*, CPrintInfo*) {}
BOOL CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
// A printed page is drawn with the same OnDraw as the screen.
void CView::OnPrint(CDC* dc, CPrintInfo*) {
    OnDraw(dc);
}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// The view's own message map is tried first, then its document's, if it has one.
BOOL CView::OnCmdMsg(UINT id, int code, void* extra) {
    if (CWnd::OnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, extra);
}

void CView::PostNcDestroy() {
    if (m_bAutoDelete) {
        delete this;
    }
}

// ---- frame --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_INITMENUPOPUP()
ON_WM_DROPFILES()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

// The title is the first line of string resource id, up to its first '\n'. The frame starts at
// 100,100 and is 640 by 480. A menu and an accelerator table with the same id are used when they
// exist.
BOOL CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, void* context) {
    m_nIDResource = id;
    CString title;
    title.LoadString(id);
    const int nl = title.Find('\n');
    if (nl >= 0) {
        title = title.Left(nl);
    }
    CRect rect(100, 100, 100 + 640, 100 + 480);
    if (!CreateEx(0, nullptr, title, style, rect, parent, 0, context)) {
        return FALSE;
    }
    if (m_menu.LoadMenu(id)) {
        SetMenu(&m_menu);
    }
    m_hAccelTable = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
    auto* ctx = static_cast<CCreateContext*>(context);
    if (ctx != nullptr && ctx->m_pNewViewClass != nullptr) {
        // The view is made from the context's class and fills the client area as the first pane,
        // and it receives the context so that OnCreate links it to the document.
        auto* view = static_cast<CView*>(ctx->m_pNewViewClass->CreateObject());
        CRect client;
        GetClientRect(&client);
        if (view == nullptr || !view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this,
                                             AFX_IDW_PANE_FIRST, ctx)) {
            // A view that fails to create is deleted here, and the frame reports failure.
            delete view;
            return FALSE;
        }
        m_pViewActive = view;
    }
    return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

// The single active view is resized to the whole client area; OnSize calls this on every resize.
void CFrameWnd::RecalcLayout(BOOL) {
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) {
        CRect client;
        GetClientRect(&client);
        m_pViewActive->MoveWindow(&client);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
    if (m_pViewActive != nullptr) {
        m_pViewActive->OnInitialUpdate();
    }
    if (doc != nullptr) {
        // Setting the title again writes "title - name" into the frame, now that the view belongs
        // to it.
        doc->SetTitle(doc->GetTitle());
    }
    if (makeVisible) {
        ShowWindow(SW_SHOW);
        // Shown, the frame takes the keyboard focus: a window manager would give it, and
        // without one nothing would, so that its menu keys waited for a click.
        SetForegroundWindow();
        UpdateWindow();
    }
}

// Only accelerator keys are taken; without a table nothing is translated.
BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    return m_hAccelTable != nullptr && TranslateAccelerator(m_hWnd, m_hAccelTable, msg) != 0;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra) {
    // View (then its document), the frame, then the application.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(id, code, extra)) {
        return TRUE;
    }
    return g_app != nullptr && g_app->OnCmdMsg(id, code, extra);
}

void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    // A document that refuses, whether by Cancel or by a failed save, keeps the frame open.
    if (doc != nullptr && !doc->CanCloseFrame(this)) {
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL) {
    UpdateMenuItems(popup);
}

// A dropped file is opened as the document, as if chosen in the open dialog.
void CFrameWnd::OnDropFiles(HDROP drop) {
    // Only the first dropped file is opened.
    char path[4096];
    if (DragQueryFile(drop, 0, path, sizeof path) > 0 && g_app != nullptr) {
        SetForegroundWindow();
        g_app->OpenDocumentFile(path);
    }
    // The drop is finished whether or not a file was opened.
    DragFinish(drop);
}

// Each command item is offered to the update handlers through this frame's routing, so they can
// enable or check it before the menu shows. Separators (0) and submenus (-1) are skipped.
void CFrameWnd::UpdateMenuItems(CMenu* popup) {
    if (popup == nullptr) {
        return;
    }
    const UINT count = popup->GetMenuItemCount();
    for (UINT i = 0; i < count; ++i) {
        const UINT id = popup->GetMenuItemID(int(i));
        if (id == 0 || id == UINT(-1)) {
            continue;
        }
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = i;
        ui.m_pMenu = popup;
        ui.DoUpdate(this, TRUE);
    }
}

void CFrameWnd::OnHelpFinder() {
    if (g_app != nullptr) {
        g_app->WinHelp(0, HELP_FINDER);
    }
}

void CFrameWnd::PostNcDestroy() {
    if (g_app != nullptr && g_app->m_pMainWnd == this) {
        g_app->m_pMainWnd = nullptr;
        // exit, not quit: quit first asks every top-level window to close, and a hidden one
        // that keeps itself open would keep the program running without a window. Only a
        // running loop is told: exit outside one would make every later loop end at once.
        if (QThread::currentThread()->loopLevel() > 0) {
            QCoreApplication::exit(0);
        }
    }
    if (m_bAutoDelete) {
        delete this;
    }
}

// ---- templates ----------------------------------------------------------------------------

CDocTemplate::CDocTemplate(UINT id, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(id), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {
}

// index chooses one of the '\n'-separated fields of the string resource. Example: "Zel\nDoc\nZel
// Files" with index 2 gives "Zel Files". A missing field gives an empty text and FALSE, and so
// does an empty field.
BOOL CDocTemplate::GetDocString(CString& text, int index) const {
    CString all;
    all.LoadString(m_nIDResource);
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int nl = all.Find('\n', start);
        if (nl < 0) {
            text.Empty();
            return FALSE;
        }
        start = nl + 1;
    }
    const int end = all.Find('\n', start);
    text = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    return !text.IsEmpty();
}

CSingleDocTemplate::~CSingleDocTemplate() {
    // The template owns its single document and deletes it with itself.
    delete m_pOnlyDoc;
}

// The first call makes the document, the frame and its view, and the first frame becomes the main
// window. Later calls reuse them after SaveModified, and a Cancel there returns null.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    bool first = false;
    if (m_pOnlyDoc == nullptr) {
        auto* doc = static_cast<CDocument*>(m_pDocClass->CreateObject());
        if (doc == nullptr) {
            return nullptr;
        }
        doc->m_pDocTemplate = this;
        m_pOnlyDoc = doc;
        auto* frame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
        CCreateContext ctx{m_pViewClass, doc};
        if (frame == nullptr ||
            !frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &ctx)) {
            delete frame;
            return nullptr;
        }
        if (g_app != nullptr && g_app->m_pMainWnd == nullptr) {
            g_app->m_pMainWnd = frame;
        }
        first = true;
    } else if (!m_pOnlyDoc->SaveModified()) {
        return nullptr;
    }
    CDocument* doc = m_pOnlyDoc;
    // A null path makes a new document, titled by the template's docName string or "Untitled".
    if (path == nullptr) {
        CString name;
        GetDocString(name, docName);
        if (!doc->OnNewDocument()) {
            return nullptr;
        }
        doc->SetTitle(name.IsEmpty() ? "Untitled" : name.GetString());
    } else {
        if (!doc->OnOpenDocument(path)) {
            return nullptr;
        }
        doc->SetPathName(path);
    }
    // The first time, each view's frame gets its initial update and is shown; later, every view is
    // updated.
    if (first) {
        for (CView* v : doc->GetViews()) {
            if (auto* frame = dynamic_cast<CFrameWnd*>(v->GetTopLevelParent())) {
                frame->InitialUpdateFrame(doc, makeVisible);
            }
        }
    } else {
        doc->UpdateAllViews(nullptr);
    }
    return doc;
}

// ---- recent files -------------------------------------------------------------------------

CRecentFileList::CRecentFileList(int size) : m_size(size > 0 ? size : 0) {}

// A path already in the list moves to the front rather than appearing twice, and the oldest
// entries past the size are dropped. Example with size 4 and [a,b,c,d]: adding c gives [c,a,b,d],
// then adding e gives [e,c,a,b].
void CRecentFileList::Add(LPCTSTR path) {
    if (path == nullptr || *path == 0 || m_size == 0) {
        return;
    }
    const CString p(path);
    std::erase(m_files, p);
    m_files.insert(m_files.begin(), p);
    if (int(m_files.size()) > m_size) {
        m_files.resize(std::size_t(m_size));
    }
}

void CRecentFileList::ReadList() {
    m_files.clear();
    // Keys File1 to FileN are read; missing or empty entries are skipped, so the entries after
    // them move up.
    for (int i = 1; i <= m_size; ++i) {
        std::string value;
        if (zel::platform::profile_store().read("Recent File List", "File" + std::to_string(i),
                                                value) &&
            !value.empty()) {
            m_files.emplace_back(value);
        }
    }
}

void CRecentFileList::WriteList() const {
    auto& store = zel::platform::profile_store();
    // Keys past the end of the list are removed, so a shorter list leaves no old entries behind.
    for (int i = 1; i <= m_size; ++i) {
        const std::string entry = "File" + std::to_string(i);
        if (std::size_t(i) <= m_files.size()) {
            store.write("Recent File List", entry, m_files[std::size_t(i) - 1].str());
        } else {
            store.remove("Recent File List", entry);
        }
    }
}

// ---- application --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName) {
    // The application constructed last becomes the one Afx functions return.
    g_app = this;
    m_appName = appName;
}

CWinApp::~CWinApp() {
    if (m_pMainWnd != nullptr && IsWindow(m_pMainWnd->m_hWnd)) {
        m_pMainWnd->DestroyWindow();
    }
    m_templates.clear();
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

// The event loop runs only if InitInstance set a main window; otherwise ExitInstance follows at
// once.
int CWinApp::Run() {
    if (m_pMainWnd != nullptr) {
        QApplication::exec();
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList();
    }
    return 0;
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    m_pRecentFileList = std::make_unique<CRecentFileList>(int(maxRecentFiles));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddDocTemplate(CDocTemplate* tmpl) {
    m_templates.emplace_back(tmpl);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

namespace {
// A switch is "-name" or one of the framework's own "/name" switches; anything else (an
// absolute path above all) is a file name.
bool is_switch(const std::string& a) {
    // A lone "-" is no switch, so it counts as a file name.
    if (a.size() > 1 && a[0] == '-') {
        return true;
    }
    static const char* const switches[] = {
        "/p", "/pt", "/dde", "/automation", "/embedding", "/unregister", "/unregserver"};
    std::string lower = a;
    // The framework's switches match in any case, so "/DDE" is a switch.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(std::begin(switches), std::end(switches), lower) != std::end(switches);
}
} // namespace

// m_args[0], the program, is skipped. The first argument that is no switch becomes the file and
// later ones are ignored; "/p" or "-p" anywhere, in that exact case, makes it a print. Example:
// "prog -p a.zel b.zel" gives FilePrint on a.zel. Without a file the shell command is left as it
// was.
void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    bool print = false;
    for (std::size_t i = 1; i < m_args.size(); ++i) {
        const std::string& a = m_args[i];
        if (a == "/p" || a == "-p") {
            print = true;
        } else if (!a.empty() && !is_switch(a) && info.m_strFileName.IsEmpty()) {
            info.m_strFileName = a;
        }
    }
    if (!info.m_strFileName.IsEmpty()) {
        info.m_nShellCommand = print ? CCommandLineInfo::FilePrint : CCommandLineInfo::FileOpen;
    }
}

// TRUE means the program goes on to its event loop.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        if (OpenDocumentFile(info.m_strFileName) == nullptr) {
            return FALSE;
        }
        // The print command is sent to the main window and handled before this returns.
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        return FALSE; // printing from the command line ends the program
    default:
        return TRUE;
    }
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path) {
    CDocTemplate* t = GetFirstDocTemplate();
    return t != nullptr ? t->OpenDocumentFile(path) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
    if (m_pRecentFileList) {
        m_pRecentFileList->Add(path);
        m_pRecentFileList->WriteList();
    }
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    std::string value;
    if (section == nullptr || entry == nullptr ||
        !zel::platform::profile_store().read(section, entry, value)) {
        return UINT(defaultValue);
    }
    // Only a whole number that fits an int, as WriteProfileInt writes them, counts (with blanks
    // around it, as a hand-edited profile may have); anything else gives the default rather
    // than the digits before the junk, or a number too large cut to an unrelated one.
    const auto first = value.find_first_not_of(" \t");
    const auto last = value.find_last_not_of(" \t");
    if (first == std::string::npos) {
        return UINT(defaultValue);
    }
    const char* begin = value.data() + first;
    const char* end = value.data() + last + 1;
    int v = 0;
    // Examples: " 42 " gives 42, "42x" and "99999999999" give the default, "-1" gives the largest
    // UINT because of the conversion, and "+5" gives the default because from_chars takes no '+'.
    const auto [stop, error] = std::from_chars(begin, end, v);
    return error == std::errc() && stop == end ? UINT(v) : UINT(defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    if (section == nullptr || entry == nullptr) {
        return FALSE;
    }
    zel::platform::profile_store().write(section, entry, std::to_string(value));
    return TRUE;
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pd) {
    if (pd == nullptr) {
        return FALSE;
    }
    m_devMode.dmOrientation = short(m_printer.orientation);
    // The caller is given a pointer to the application's own DEVMODE, which holds only the
    // printer's orientation.
    pd->hDevMode = &m_devMode;
    return TRUE;
}

void CWinApp::OnFileNew() {
    OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString filter, ext;
    if (CDocTemplate* t = GetFirstDocTemplate()) {
        t->GetDocString(filter, CDocTemplate::filterName);
        t->GetDocString(ext, CDocTemplate::filterExt);
    }
    // Example: filterName "ZEL Files (*.zel)" and filterExt ".zel" give "ZEL Files
    // (*.zel)|*.zel||". No template, or an empty filter name, lists all files.
    CString filters =
        filter.IsEmpty() ? CString("All Files (*.*)|*.*||") : filter + "|*" + ext + "||";
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filters,
                    m_pMainWnd);
    if (dlg.DoModal() == IDOK) {
        OpenDocumentFile(dlg.GetPathName());
    }
}

void CWinApp::OnFilePrintSetup() {
    CPrintDialog dlg(TRUE);
    dlg.DoModal();
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) {
        // Exit goes through WM_CLOSE, so the document is asked to save just as when the frame is
        // closed.
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}

// The manual is one page: every help request opens it.
void CWinApp::WinHelp(UINT_PTR, UINT) {
    CWnd* owner = m_pMainWnd;
    if (m_pszHelpFilePath == nullptr || *m_pszHelpFilePath == 0) {
        return;
    }
    const auto code =
        reinterpret_cast<INT_PTR>(ShellExecute(owner != nullptr ? owner->m_hWnd : nullptr, "open",
                                               m_pszHelpFilePath, nullptr, nullptr, SW_SHOWNORMAL));
    // Without a program to show it, the person can still open the manual by hand.
    if (code == SE_ERR_NOASSOC) {
        CString text;
        text.Format("No program here opens the manual. It is the page %s.", m_pszHelpFilePath);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    } else if (code <= 32) {
        CString text;
        text.Format("Cannot open the help file %s.", m_pszHelpFilePath);
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    }
}

BOOL CWinApp::OnCmdMsg(UINT id, int code, void* extra) {
    return CCmdTarget::OnCmdMsg(id, code, extra);
}

int AfxWinMain(int argc, char** argv) {
    // QApplication keeps a reference to argc, so the count is kept in a static that outlives this
    // call.
    static int s_argc = argc;
    CWinApp* app = AfxGetApp();
    if (QCoreApplication::instance() == nullptr) {
        new QApplication(s_argc, argv);
    }
    if (app == nullptr) {
        return 1;
    }
    for (int i = 0; i < argc; ++i) {
        app->m_args.emplace_back(argv[i]);
    }
    if (!app->InitInstance()) {
        if (app->m_pMainWnd != nullptr) {
            app->m_pMainWnd->DestroyWindow();
        }
        // When InitInstance fails, the main window is destroyed and the program ends with
        // ExitInstance's code, or with 1 when that code is zero.
        return app->ExitInstance() != 0 ? app->ExitInstance() : 1;
    }
    return app->Run();
}
