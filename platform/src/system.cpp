// Fixed answers and small services: system colours and metrics, the operating-system kind and
// theme, folders, the desktop's opener, sounds, message boxes, cursors, keys, time, random.

#include "gdi_objects.h"
#include "hook_slots.h"
#include "modal_focus.h"
#include "window_record.h"

#include "zel/platform/docview.h"
#include "zel/platform/hooks.h"
#include "zel/platform/system.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <cstring>
#include <strings.h>

namespace zel::platform::detail {

namespace {
// The keyboard modifiers last handed to set_key_modifiers. GetKeyState answers Ctrl, Shift and Alt
// from this copy and does not ask Qt, so it reflects only what the caller last reported.
Qt::KeyboardModifiers g_modifiers;
// The handle passed to the last SetCursor call, which the next call returns as the previous
// cursor. It starts null, so the first SetCursor returns null.
HCURSOR g_cursor = nullptr;
} // namespace
void set_key_modifiers(Qt::KeyboardModifiers m) {
    g_modifiers = m;
}
} // namespace zel::platform::detail

using namespace zel::platform::detail;
using zel::platform::MessageBoxRequest;
using zel::platform::SoundRequest;

// Looks the index up in a fixed table. Any index below zero, or at or past the table's end, gives
// 0 instead of reading outside the table.
DWORD GetSysColor(int index) {
    // The classic "Windows Standard" scheme.
    static const COLORREF table[] = {
        RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128),
        RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),
        RGB(255, 255, 225), RGB(180, 180, 180), RGB(0, 0, 255),     RGB(16, 132, 208),
        RGB(181, 181, 181)};
    if (index < 0 || std::size_t(index) >= std::size(table)) {
        return 0;
    }
    return table[index];
}

// The screen size comes from Qt's primary screen, or 1024 by 768 when there is none. Every other
// metric listed here is a fixed number, and any index not listed gives 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        // Qt's primary screen can only be asked for once a Qt application exists.
        ensure_application();
        const QScreen* s = QGuiApplication::primaryScreen();
        const QSize size = s != nullptr ? s->size() : QSize(1024, 768);
        return index == SM_CXSCREEN ? size.width() : size.height();
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 19;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    default:
        return 0;
    }
}

DWORD GetVersion() {
    return 0x0A280105;
} // 5.1, build 2600, NT platform

// Fills in the same fixed version that GetVersion returns, with an empty service-pack string. A
// null pointer gives FALSE and nothing is written.
BOOL GetVersionEx(OSVERSIONINFO* info) {
    if (info == nullptr) {
        return FALSE;
    }
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::strcpy(info->szCSDVersion, "");
    return TRUE;
}

// A key handle is the address of one of three fixed objects. The field tells them apart, but no
// function below reads it.
struct HKEY__ {
    int which;
};
namespace {
// Only the first two are exported as predefined keys. The theme key can be reached only through
// RegOpenKeyEx.
HKEY__ g_classesRoot{1}, g_currentUser{2}, g_themeKey{3};
constexpr const char* kThemeKey = "Software\\Microsoft\\Plus!\\Themes\\Current";
constexpr const char* kClassicTheme = "C:\\WINDOWS\\Resources\\Themes\\Windows Classic.theme";
} // namespace
HKEY const HKEY_CLASSES_ROOT = &g_classesRoot;
HKEY const HKEY_CURRENT_USER = &g_currentUser;

// Only the current-theme subkey under HKEY_CURRENT_USER opens, and the name is compared without
// regard to case. Every other key and subkey, including anything under HKEY_CLASSES_ROOT, reports
// not found.
LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, DWORD, HKEY* result) {
    if (key == HKEY_CURRENT_USER && subKey != nullptr && ::strcasecmp(subKey, kThemeKey) == 0 &&
        result != nullptr) {
        *result = &g_themeKey;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

// Answers only the default value of the theme key, whose name is null or empty, and the answer is
// always the classic theme path. With null data only the needed size (length plus terminator) is
// stored. When the buffer is too small, the size is updated, nothing is copied, and the more-data
// code is returned.
LONG RegQueryValueEx(HKEY key, LPCTSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (key != &g_themeKey || (name != nullptr && *name != 0) || size == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    const DWORD needed = DWORD(std::strlen(kClassicTheme) + 1);
    if (type != nullptr) {
        *type = 1;
    }
    if (data != nullptr) {
        if (*size < needed) {
            *size = needed;
            return 234; // more data
        }
        std::memcpy(data, kClassicTheme, needed);
    }
    *size = needed;
    return ERROR_SUCCESS;
}

// The key objects are static, so closing a key has nothing to release.
LONG RegCloseKey(HKEY) {
    return ERROR_SUCCESS;
}

// Hands the verb (open when null) and the file to the shell-open hook and returns the hook's
// integer cast to an instance handle. Parameters, directory and show command are dropped.
HINSTANCE ShellExecute(HWND, LPCTSTR verb, LPCTSTR file, LPCTSTR, LPCTSTR, int) {
    const int result =
        shell_open_hook()(verb != nullptr ? verb : "open", file != nullptr ? file : "");
    return reinterpret_cast<HINSTANCE>(std::intptr_t(result));
}

BOOL ShellExecuteEx(SHELLEXECUTEINFO* info) {
    if (info == nullptr) {
        return FALSE;
    }
    const int result = shell_open_hook()(info->lpVerb != nullptr ? info->lpVerb : "open",
                                         info->lpFile != nullptr ? info->lpFile : "");
    info->hInstApp = reinterpret_cast<HINSTANCE>(std::intptr_t(result));
    // Success means a hook result above 32, so one integer decides both hInstApp and the return
    // value.
    return result > 32;
}

BOOL PlaySound(LPCTSTR sound, HMODULE, DWORD flags) {
    // A null name, which would stop a playing sound, does nothing and succeeds.
    if (sound == nullptr) {
        return TRUE; // stops nothing: sounds are short
    }
    SoundRequest r;
    // Built by appending: GCC 12 at -O3 reports a false -Wrestrict for "literal" + string.
    if ((flags & SND_RESOURCE) == SND_RESOURCE && IS_INTRESOURCE(sound)) {
        r.name = "#";
        r.name += std::to_string(reinterpret_cast<std::uintptr_t>(sound));
    } else {
        r.name = sound;
    }
    r.flags = flags;
    sound_hook()(r);
    return TRUE;
}

BOOL MessageBeep(UINT type) {
    // A beep reaches the sound hook as the name "beep:" followed by the type number, with no
    // flags. For example, type 0 gives "beep:0".
    SoundRequest r{std::string("beep:").append(std::to_string(type)), 0};
    sound_hook()(r);
    return TRUE;
}

// A null text becomes empty and a null caption becomes "Error". The FocusReturn for the owner
// stays alive until the hook has returned the box's answer.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    MessageBoxRequest r;
    r.owner = owner;
    r.text = text != nullptr ? text : "";
    r.caption = caption != nullptr ? caption : "Error";
    r.type = type;
    const FocusReturn focus(owner);
    return message_box_hook()(r);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    // A null caption is replaced by the application name before the global MessageBox is called,
    // so its "Error" default never applies on this path.
    return ::MessageBox(m_hWnd, text, caption != nullptr ? caption : AfxGetAppName(), type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    CWnd* main = AfxGetMainWnd();
    // The box is owned by the main window when there is one. The caption is always the application
    // name, and the help context is ignored.
    return MessageBox(main != nullptr ? main->m_hWnd : nullptr, text, AfxGetAppName(), type);
}

// Records the handle, then applies it to the widget grabbing the mouse or, if none, the widget
// under the pointer. When live yields no icon object for the handle, that widget gets a blank
// cursor. When no widget is found, only the record changes.
HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g_cursor;
    g_cursor = cursor;
    auto* c = live<IconObject>(cursor, GdiObject::Kind::Icon);
    QWidget* w = QWidget::mouseGrabber();
    if (w == nullptr) {
        w = QApplication::widgetAt(QCursor::pos());
    }
    if (w != nullptr) {
        if (c != nullptr) {
            w->setCursor(c->qcursor());
        } else {
            w->setCursor(Qt::BlankCursor);
        }
    }
    return old;
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    // Without a Qt application the position is the origin. A clip set by ClipCursor pins the point
    // inside it: a pointer at x 900 against a clip whose right edge is 799 reads as 799.
    QPoint p = QCoreApplication::instance() != nullptr ? QCursor::pos() : QPoint();
    if (const QRect* clip = cursor_clip()) {
        p.setX(std::clamp(p.x(), clip->left(), clip->right()));
        p.setY(std::clamp(p.y(), clip->top(), clip->bottom()));
    }
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    if (rect == nullptr) {
        set_cursor_clip(nullptr);
        return TRUE;
    }
    // RECT's right and bottom are exclusive and QRect's are inclusive, so left 0, right 800
    // becomes a clip covering x 0 to 799. A null rectangle removes the clip.
    const QRect r(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    set_cursor_clip(&r);
    return TRUE;
}

// Only the non-client-metrics query is answered, and only its four fonts are set. The menu, status
// and message fonts share one normal-weight face of height -11, and the caption font is the same
// face in bold.
BOOL SystemParametersInfo(UINT action, UINT, void* out, UINT) {
    if (action != SPI_GETNONCLIENTMETRICS || out == nullptr) {
        return FALSE;
    }
    NONCLIENTMETRICS m;
    LOGFONT lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = lf;
    lf.lfWeight = FW_BOLD;
    m.lfCaptionFont = lf;
    *static_cast<NONCLIENTMETRICS*>(out) = m;
    return TRUE;
}

// Only the class-cursor index is handled. Setting it marks the cursor as chosen, so a later null
// value means no cursor change, not the default arrow (see WM_SETCURSOR in plain_proc). Returns
// the previous cursor, or 0 for a dead window or any other index.
UINT_PTR SetClassLongPtr(HWND wnd, int index, INT_PTR value) {
    WindowRecord* r = live_window(wnd);
    if (r == nullptr || index != GCLP_HCURSOR) {
        return 0;
    }
    const auto old = reinterpret_cast<UINT_PTR>(r->classCursor);
    r->classCursor = reinterpret_cast<HCURSOR>(value);
    r->classCursorSet = true;
    return old;
}

// Only the pressed bit is ever reported, never the toggle bit. Ctrl, Shift and Alt come from the
// stored modifiers, key code 1 comes from Qt's left mouse button state, and every other key reads
// as up.
SHORT GetKeyState(int key) {
    Qt::KeyboardModifiers m = g_modifiers;
    switch (key) {
    case VK_CONTROL:
        return (m & Qt::ControlModifier) ? SHORT(0x8000) : 0;
    case VK_SHIFT:
        return (m & Qt::ShiftModifier) ? SHORT(0x8000) : 0;
    case VK_MENU:
        return (m & Qt::AltModifier) ? SHORT(0x8000) : 0;
    case 0x01:
        return (QApplication::mouseButtons() & Qt::LeftButton) ? SHORT(0x8000) : 0;
    default:
        return 0;
    }
}

// Counts milliseconds from the first call, not from program start, because the timer starts
// lazily, so the first call returns about 0. The count is truncated to 32 bits and wraps after
// about 49.7 days.
DWORD GetTickCount() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return DWORD(timer.elapsed());
}

// Uses Qt's override-cursor stack, so nested CWaitCursor objects stack and each destructor pops
// one level.
CWaitCursor::CWaitCursor() {
    ensure_application();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}

namespace zel::platform {
// One shared state that starts at 1, so a sequence that is never reseeded is the same on every
// run. It is returned by reference so other code can reseed it.
unsigned long& detail::random_state() {
    static unsigned long state = 1;
    return state;
}
int rand() {
    // The classic C-library generator: 15 bits out of a 32-bit linear congruence.
    unsigned long& state = detail::random_state();
    // Masking keeps the state at 32 bits even where unsigned long is wider, so the sequence is the
    // same on every platform. The result is bits 16 to 30, from 0 to 32767. From state 1 the first
    // value is 2745024 >> 16 = 41.
    state = (state * 214013UL + 2531011UL) & 0xFFFFFFFFUL;
    return int((state >> 16) & 0x7FFF);
}
} // namespace zel::platform
