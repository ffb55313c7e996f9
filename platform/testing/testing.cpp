/*
 * Drives the platform layer from tests through Qt itself. ensure_app creates one QApplication with
 * an in-memory profile store, and pump spins its event loop. The mouse and key helpers build Qt
 * events and send them synchronously to the window's widget; the mouse helpers first convert
 * client points to screen and widget coordinates. PopupChoice polls for an active QMenu pop-up and
 * triggers one of its items, which works because its timer keeps firing inside the pop-up's own
 * event loop. rasterise_pdf runs the external pdftoppm program and copies its PNG into a
 * RasterPage, and HookReset puts hooks and a fresh profile store back when it goes out of scope.
 */
#include "zel/platform/testing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace zel::platform::test {

// Only the first call creates the application. argc and argv are static because QApplication keeps
// references to them for as long as it lives.
void ensure_app() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "zel_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        // No test reads or writes the person's own profile; every sound is recorded.
        set_profile_store(std::make_shared<MemoryProfileStore>());
        // An empty sound hook is installed here.
        set_sound_hook({});
    }
}

void pump(int ms, const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    // The do-while runs at least one batch even for ms 0. Each batch is capped at 10 ms, and
    // `done` is checked after each.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (done && done()) {
            return;
        }
    } while (t.elapsed() < ms);
}

namespace {
QWidget* widget_of(CWnd& wnd) {
    // The window handle is the QWidget pointer itself.
    return reinterpret_cast<QWidget*>(wnd.m_hWnd);
}

void send_button(CWnd& wnd, CPoint p, bool press) {
    // Client coordinates start inside the window's border.
    POINT screen = p;
    wnd.ClientToScreen(&screen);
    QWidget* w = widget_of(wnd);
    // Qt needs the event position relative to the receiving widget, so the screen point is mapped
    // back. A press reports LeftButton as held; a release reports no buttons.
    const QPointF local = w->mapFromGlobal(QPointF(screen.x, screen.y));
    const QPointF global(screen.x, screen.y);
    QMouseEvent e(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, global,
                  Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

void click(CWnd& wnd, CPoint p) {
    send_button(wnd, p, true);
    send_button(wnd, p, false);
}

void mouse_press(CWnd& wnd, CPoint p) {
    send_button(wnd, p, true);
}

void mouse_release(CWnd& wnd, CPoint p) {
    send_button(wnd, p, false);
}

void mouse_move(CWnd& wnd, CPoint p, bool leftHeld) {
    POINT screen = p;
    wnd.ClientToScreen(&screen);
    QWidget* w = widget_of(wnd);
    const QPointF global(screen.x, screen.y);
    const QPointF local = w->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton,
                     leftHeld ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void mouse_leave(CWnd& wnd) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget_of(wnd), &leave);
}

namespace {

// The Qt key a person presses for a virtual key code.
int qt_key(UINT virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return int(virtualKey); // Qt's letters and digits are their upper-case characters
    }
    // F keys map by offset: VK_F1+4 gives Key_F5.
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12) {
        return Qt::Key_F1 + int(virtualKey - VK_F1);
    }
    switch (virtualKey) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        // Unmapped codes become Key_unknown, and the events are still sent.
        return Qt::Key_unknown;
    }
}

} // namespace

void key(CWnd& wnd, UINT virtualKey, UINT modifiers) {
    // Both events go straight to `wnd`'s own widget and carry no text.
    QWidget* w = widget_of(wnd);
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ControlModifier, (modifiers & MK_CONTROL) != 0);
    held.setFlag(Qt::ShiftModifier, (modifiers & MK_SHIFT) != 0);
    const int pressed = qt_key(virtualKey);
    QKeyEvent press(QEvent::KeyPress, pressed, held);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, pressed, held);
    QApplication::sendEvent(w, &release);
}

struct PopupChoice::Watch {
    QTimer timer;
    int answered = 0;
};

PopupChoice::PopupChoice(int index) : m_watch(std::make_unique<Watch>()) {
    Watch* w = m_watch.get();
    // Every 10 ms, an active QMenu pop-up gets item `index` triggered and is closed. A missing
    // pop-up or an index outside its actions does nothing. The timer lives in Watch, so it stops
    // when PopupChoice is destroyed.
    QObject::connect(&w->timer, &QTimer::timeout, [w, index] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr || index < 0 || index >= popup->actions().size()) {
            return;
        }
        ++w->answered;
        popup->actions().at(index)->trigger();
        popup->close();
    });
    w->timer.start(10);
}

PopupChoice::~PopupChoice() = default;

int PopupChoice::answered() const {
    return m_watch->answered;
}

std::string tool_tip(CWnd& wnd) {
    return widget_of(wnd)->toolTip().toStdString();
}

bool save_picture(CWnd& wnd, const std::string& path) {
    return widget_of(wnd)->grab().toImage().save(QString::fromStdString(path), "PNG");
}

COLORREF RasterPage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return RGB(255, 255, 255);
    }
    // Row-major: the index is y*width+x.
    const QRgb c = argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

RasterPage rasterise_pdf(const std::string& path, int dotsPerInch, int page) {
    RasterPage out;
    // With -singlefile, pdftoppm writes prefix+".png" with no page suffix, beside the PDF.
    const QString prefix = QString::fromStdString(path) + ".raster";
    QProcess p;
    p.start("pdftoppm",
            {"-r", QString::number(dotsPerInch), "-f", QString::number(page), "-l",
             QString::number(page), "-singlefile", "-png", QString::fromStdString(path), prefix});
    // Waits up to 60 s; a timeout, crash or nonzero exit gives the empty page.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return out;
    }
    // Converting to RGB32 makes each scan line `width` QRgb values, ready for memcpy. An
    // unreadable PNG gives size 0, and the loop does not run.
    const QImage img = QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
    out.width = img.width();
    out.height = img.height();
    out.argb.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.argb[std::size_t(y) * std::size_t(out.width)], img.constScanLine(y),
                    std::size_t(out.width) * sizeof(QRgb));
    }
    return out;
}

HookReset::~HookReset() {
    // Restores the hooks and installs a fresh in-memory profile store, so no test inherits
    // another's settings.
    reset_hooks();
    set_profile_store(std::make_shared<MemoryProfileStore>());
}

} // namespace zel::platform::test
