#pragma once
// Helpers for tests of code written on the platform layer (the layer's own tests and the
// controls'): the Qt application on the offscreen platform, event pumping, and input sent
// through Qt so that pre-translation and the layer's own tracking run as for a person.

#include "zel/platform/platform.h"
#include "zel/platform/test_hooks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zel::platform::test {

// Makes sure the Qt application exists (offscreen in tests); no test reads or writes the
// person's own profile.
void ensure_app();
// Runs pending events (timers, posted messages, paints) for about `ms` milliseconds, or until
// `done` returns true.
void pump(int ms, const std::function<bool()>& done = {});
// Sends a mouse click (press and release) at client point `p` of `wnd` through Qt.
void click(CWnd& wnd, CPoint p);
// The two halves of a click, for drags: the left button goes down or up at client point `p`.
void mouse_press(CWnd& wnd, CPoint p);
void mouse_release(CWnd& wnd, CPoint p);
// Moves the mouse to client point `p` of `wnd`, with the left button held or not.
void mouse_move(CWnd& wnd, CPoint p, bool leftHeld = false);
// The mouse leaves `wnd`.
void mouse_leave(CWnd& wnd);
// Sends a key press and release through Qt to the focus of `wnd`'s window: `virtualKey` is a
// letter ('A' to 'Z'), a digit or one of the layer's VK_ codes, `modifiers` MK_CONTROL and
// MK_SHIFT.
void key(CWnd& wnd, UINT virtualKey, UINT modifiers = 0);
// While it lives, answers the pop-up menus that show (TrackPopupMenu) by choosing their item
// `index`, separators counted.
class PopupChoice {
public:
    explicit PopupChoice(int index);
    ~PopupChoice();
    PopupChoice(const PopupChoice&) = delete;
    PopupChoice& operator=(const PopupChoice&) = delete;
    // How many pop-ups it has answered.
    int answered() const;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

// The tooltip Qt shows for `wnd` (empty for none).
std::string tool_tip(CWnd& wnd);
// Saves what Qt shows of `wnd` as a PNG file; false when it cannot be written.
bool save_picture(CWnd& wnd, const std::string& path);

// What tests read of the layer's state, which the program itself never asks for.
// The colour at logical point (x, y) of what `dc` draws on (a window's surface, a bitmap, a
// printer page); CLR_INVALID outside it, or for a context without a picture.
COLORREF pixel(const CDC& dc, int x, int y);
// The rectangle around the area of `wnd` that waits for its paint; empty when none waits.
CRect update_rect(const CWnd& wnd);
// Whether `wnd` is a window Qt shows.
bool shown(const CWnd& wnd);
// The range and thumb position that scroll bar `bar` shows.
struct ScrollBarState {
    int low = 0, high = 0, position = 0;
};
ScrollBarState scroll_bar(const CWnd& bar);
// The menu of `wnd`'s menu bar; null for none.
CMenu* window_menu(const CWnd& wnd);
// The region that shapes `wnd` (SetWindowRgn); null for none.
HRGN window_region(const CWnd& wnd);
// Whether `region` holds point (x, y); the smallest rectangle around it (empty for none).
bool region_holds(HRGN region, int x, int y);
CRect region_box(HRGN region);
// The cursor the program set last (SetCursor), read by setting it again.
HCURSOR cursor();
// The screen rectangle the mouse is kept in (ClipCursor); the whole screen while it is free.
CRect cursor_clip();
// Puts the mouse pointer at screen point `p`, as a person moving it there unseen would.
void place_pointer(CPoint p);
// Starts the layer's generator (zel::platform::rand) again at `seed`.
void seed_random(unsigned seed);

// A PDF page rasterised by pdftoppm (poppler-utils): `pixel(x, y)` is its colour, white
// outside the page; empty (0 x 0) when the file could not be read.
struct RasterPage {
    int width = 0, height = 0;
    COLORREF pixel(int x, int y) const;
    std::vector<unsigned> argb; // rows top first, 0xAARRGGBB
};
RasterPage rasterise_pdf(const std::string& path, int dotsPerInch, int page = 1);

// Restores every hook and the profile after each test.
struct HookReset {
    ~HookReset();
};

} // namespace zel::platform::test
