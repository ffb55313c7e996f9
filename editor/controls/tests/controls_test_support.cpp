/*
 * Test helpers for pictures made in memory. They paint a screen-compatible bitmap through a
 * callback, write a bitmap as an uncompressed 24-bit BMP file, and read one pixel of a bitmap. The
 * pixel reader selects the bitmap into a memory DC.
 */
#include "controls_test_support.h"

#include "bitmap_rows.h"

#include <vector>

namespace zel::controls::test {

HBITMAP make_bitmap(int width, int height, const std::function<void(CDC&)>& paint) {
    CWindowDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen.m_hDC, width, height);
    CBitmap* old = dc.SelectObject(CBitmap::FromHandle(bitmap));
    paint(dc);
    // Puts the DC's previous bitmap back before the DC is destroyed, so the returned bitmap is no
    // longer selected anywhere and the caller owns it.
    dc.SelectObject(old);
    return bitmap;
}

void save_bmp(HBITMAP bitmap, const std::string& path) {
    BITMAP bm;
    ::GetObject(bitmap, sizeof bm, &bm);
    const int w = bm.bmWidth, h = bm.bmHeight;
    // Rows from the bottom up, as the file keeps them.
    const std::vector<BYTE> rows = read_bitmap_rows(bitmap, w, h, 24, false);
    // No rows means nothing could be read, and then no file is written.
    if (rows.empty()) {
        return;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return;
    }
    // Writes `v` little-endian in `bytes` bytes: 0x4D42 becomes 'B' then 'M'.
    auto put = [f](DWORD v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            std::fputc(int((v >> (8 * i)) & 0xFF), f);
        }
    };
    put(0x4D42, 2);
    // The file size is the 54 header bytes (a 14-byte file header plus a 40-byte info header)
    // followed by the pixel rows.
    put(DWORD(54 + rows.size()), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(DWORD(w), 4);
    // A positive height declares the rows bottom-up, which matches the order read_bitmap_rows was
    // asked for.
    put(DWORD(h), 4);
    put(1, 2);
    put(24, 2);
    // Compression 0 means uncompressed. Then comes the image size, and the resolution and palette
    // fields are left at zero.
    put(0, 4);
    put(DWORD(rows.size()), 4);
    put(0, 4);
    put(0, 4);
    put(0, 4);
    put(0, 4);
    std::fwrite(rows.data(), 1, rows.size(), f);
    std::fclose(f);
}

COLORREF pixel(HBITMAP bitmap, int x, int y) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(CBitmap::FromHandle(bitmap));
    const COLORREF c = pixel(dc, x, y);
    dc.SelectObject(old);
    return c;
}

} // namespace zel::controls::test
