#pragma once
// Helpers of the control tests: pictures made in memory, beside the platform's own test helpers.

#include "zel/platform/platform.h"
#include "zel/platform/testing.h"

#include <functional>
#include <string>

namespace zel::controls::test {

using zel::platform::test::click;
using zel::platform::test::cursor;
using zel::platform::test::ensure_app;
using zel::platform::test::HookReset;
using zel::platform::test::mouse_leave;
using zel::platform::test::mouse_move;
using zel::platform::test::pixel;
using zel::platform::test::place_pointer;
using zel::platform::test::PopupChoice;
using zel::platform::test::pump;
using zel::platform::test::region_box;
using zel::platform::test::region_holds;
using zel::platform::test::seed_random;
using zel::platform::test::tool_tip;
using zel::platform::test::update_rect;
using zel::platform::test::window_region;

// A screen-compatible bitmap of `width` x `height` filled by `paint`.
HBITMAP make_bitmap(int width, int height, const std::function<void(CDC&)>& paint);
COLORREF pixel(HBITMAP bitmap, int x, int y);
// Toolbar kTestToolbar, compiled in: 16 x 16 buttons for commands 701, (a separator), 702 and
// 703; its strip (bitmap kTestToolbar) holds red, green and blue squares on the face colour.
constexpr UINT kTestToolbar = 9601;
// Writes `bitmap` as a 24-bit BMP file.
void save_bmp(HBITMAP bitmap, const std::string& path);

} // namespace zel::controls::test
