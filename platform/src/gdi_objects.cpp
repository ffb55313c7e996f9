/*
 * Implements the handle-based drawing objects on top of Qt. Each pen, brush, font, bitmap, region,
 * palette and icon is a GdiObject subclass whose address is its handle, and its constructor and
 * destructor add it to and remove it from a process-wide set, so live_object and live can reject
 * deleted or foreign handles. Device-independent sections keep caller-visible raw rows next to a
 * QImage: image_from_dib and syncFromDib decode the rows into the image, and syncToDib writes
 * direct-colour pixels back. Stock objects are made once per id and flagged so deletion refuses
 * them. The C++ wrappers own the handles they create, while FromHandle hands out one non-owning
 * wrapper kept inside the object.
 */
#include "gdi_objects.h"

#include "zel/platform/dc.h"
#include "zel/platform/system.h"

#include <QPainter>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <unordered_set>

namespace zel::platform::detail {

namespace {
// Holds the address of every GdiObject currently constructed; handle checks compare addresses
// against it and never dereference an unknown pointer.
std::unordered_set<const void*>& live_set() {
    // Never destroyed: handles may be checked while other statics are torn down.
    static auto* set = new std::unordered_set<const void*>;
    return *set;
}
} // namespace

// Every subclass goes through this constructor, so each object can be found by its address from
// construction until its destructor runs.
GdiObject::GdiObject(Kind k) : kind(k) {
    live_set().insert(this);
}
GdiObject::~GdiObject() {
    live_set().erase(this);
}

// A handle is accepted only when its address is in the live set, so a handle used after deletion,
// or a pointer that never came from these functions, yields null instead of a dangling object.
GdiObject* live_object(const void* handle) {
    if (handle == nullptr || live_set().count(handle) == 0) {
        return nullptr;
    }
    return static_cast<GdiObject*>(const_cast<void*>(handle));
}

// An empty face name falls back to a fixed default face.
QFont FontObject::qfont() const {
    QFont f(QString::fromUtf8(lf.lfFaceName[0] != 0 ? lf.lfFaceName : "DejaVu Sans"));
    // Negative heights are character heights, positive ones cell heights.
    const int h = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? lf.lfHeight * 4 / 5 : 11);
    // Worked: lfHeight -12 gives 12 px, 20 gives 16 px (four fifths of the cell), 0 gives 11 px; a
    // result of 0, e.g. from lfHeight 1 (1*4/5 = 0), is raised to 1.
    f.setPixelSize(h > 0 ? h : 1);
    // Only two weights result: anything at or above bold maps to Bold, everything lighter to
    // Normal.
    f.setWeight(lf.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

// The section's raw rows belong to the bitmap and are freed with it; for plain bitmaps dibBits
// stays null and this does nothing.
BitmapObject::~BitmapObject() {
    delete[] dibBits;
}

// Rows are padded to a multiple of 4 bytes by rounding the bits per row up to 32. Example: width
// 10 at 4 bpp is 40 bits, (40+31)>>5 = 2 words, <<2 = 8 bytes.
int dib_stride(int width, int bitCount) {
    return ((width * bitCount + 31) >> 5) << 2;
}

// Rejects a non-positive width, zero height, the one height whose negation overflows, and widths
// whose bit count plus rounding slack would exceed int, so dib_stride and the row count stay
// defined.
bool dib_size_fits(int width, int height, int bitCount) {
    return width > 0 && height != 0 && height != std::numeric_limits<int>::min() && bitCount > 0 &&
           std::int64_t(width) * bitCount + 31 <= std::numeric_limits<int>::max();
}

// None above 8 bpp; otherwise biClrUsed when set, else the full 2^bpp, e.g. 16 for 4 bpp.
int dib_color_count(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8) {
        return 0;
    }
    return h.biClrUsed != 0 ? int(h.biClrUsed) : 1 << h.biBitCount;
}

QImage image_from_dib(const BITMAPINFO* info, const void* bits) {
    if (info == nullptr || bits == nullptr) {
        return {};
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (!dib_size_fits(h.biWidth, h.biHeight, h.biBitCount)) {
        return {};
    }
    const int w = h.biWidth;
    // A negative height marks top-down storage; its magnitude is the row count.
    const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const int bpp = h.biBitCount;
    // Besides the size check, only uncompressed 1, 4, 8, 24 and 32 bpp rows are accepted.
    if (w <= 0 || rows <= 0 || h.biCompression != BI_RGB ||
        (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) {
        return {};
    }
    const int colors = dib_color_count(h);
    const RGBQUAD* table = info->bmiColors;
    QImage img(w, rows, QImage::Format_RGB32);
    const int stride = dib_stride(w, bpp);
    const auto* src = static_cast<const unsigned char*>(bits);
    for (int y = 0; y < rows; ++y) {
        // Bottom-up data stores the last image row first: with 3 rows, output row 0 reads stored
        // row 2.
        const int stored = h.biHeight < 0 ? y : rows - 1 - y;
        const unsigned char* row = src + std::size_t(stored) * std::size_t(stride);
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int index = 0;
            switch (bpp) {
            case 32:
            case 24: {
                // Both direct formats store blue, green, red in that order; for 32 bpp the fourth
                // byte of each pixel is skipped, so the result is always opaque.
                const unsigned char* p = row + x * (bpp / 8);
                out[x] = qRgb(p[2], p[1], p[0]);
                // continue skips the palette lookup below, which only the indexed formats need.
                continue;
            }
            case 8:
                index = row[x];
                break;
            case 4:
                // Two pixels per byte, the even one in the high nibble: x = 4 reads row[2] >> 4, x
                // = 5 reads row[2] & 0xF.
                index = (row[x / 2] >> ((x % 2) != 0 ? 0 : 4)) & 0xF;
                break;
            default:
                // Eight pixels per byte, most significant bit first.
                index = (row[x / 8] >> (7 - x % 8)) & 1;
                break;
            }
            // An index past the colour table reads as black instead of reading beyond the table.
            const RGBQUAD q = index < colors ? table[index] : RGBQUAD{};
            out[x] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
    }
    return img;
}

// Decodes the raw rows into image so drawing sees what the caller wrote through the pointer; plain
// bitmaps are left alone.
void BitmapObject::syncFromDib() {
    if (!dibSection || dibBits == nullptr) {
        return;
    }
    // image_from_dib expects the header followed directly by its colour table, so both are copied
    // into one buffer sized for up to 256 entries.
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    std::memcpy(info.data(), &dibHeader, sizeof dibHeader);
    if (!dibColors.empty()) {
        std::memcpy(info.data() + sizeof dibHeader, dibColors.data(),
                    dibColors.size() * sizeof(RGBQUAD));
    }
    const QImage img = image_from_dib(reinterpret_cast<const BITMAPINFO*>(info.data()), dibBits);
    // A failed decode keeps the previous image instead of replacing it with a null one.
    if (!img.isNull()) {
        image = img;
    }
}

void BitmapObject::syncToDib() {
    // Only direct-colour sections take drawing back; palette sections are read-only pictures.
    if (!dibSection || dibBits == nullptr || dibHeader.biBitCount < 24) {
        return;
    }
    const int w = dibHeader.biWidth;
    const int rows = dibHeader.biHeight < 0 ? -dibHeader.biHeight : dibHeader.biHeight;
    const int bytes = dibHeader.biBitCount / 8;
    const int stride = dib_stride(w, dibHeader.biBitCount);
    // Both loops stop at the smaller of the image and section sizes.
    for (int y = 0; y < rows && y < image.height(); ++y) {
        const int stored = dibHeader.biHeight < 0 ? y : rows - 1 - y;
        unsigned char* row = dibBits + std::size_t(stored) * std::size_t(stride);
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w && x < image.width(); ++x) {
            // Pixels are written as blue, green, red at steps of 3 or 4 bytes; for 32 bpp the
            // fourth byte keeps whatever it held.
            row[x * bytes] = BYTE(qBlue(in[x]));
            row[x * bytes + 1] = BYTE(qGreen(in[x]));
            row[x * bytes + 2] = BYTE(qRed(in[x]));
        }
    }
}

BitmapObject* new_bitmap(int width, int height, bool mono) {
    // Non-positive sizes are raised to 1, so callers always get an image of at least 1 x 1.
    QImage image(width > 0 ? width : 1, height > 0 ? height : 1, QImage::Format_RGB32);
    // Qt gives a null image for a size it cannot hold or find memory for.
    if (image.isNull()) {
        return nullptr;
    }
    // A new QImage's pixels are uninitialised, so the fill gives every new bitmap a defined black
    // start.
    image.fill(Qt::black);
    auto* b = new BitmapObject;
    b->image = std::move(image);
    b->mono = mono;
    return b;
}

// Only the red, green and blue bytes of the COLORREF are used.
QColor qcolor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Stock cursors map straight to a Qt shape; others are built from the image with the stored hot
// spot.
QCursor IconObject::qcursor() const {
    if (stockShape >= 0) {
        return QCursor(Qt::CursorShape(stockShape));
    }
    return QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
}

} // namespace zel::platform::detail

using namespace zel::platform::detail;

// Widths below 1 are stored as 1; the style is kept as given.
HPEN CreatePen(int style, int width, COLORREF color) {
    auto* p = new PenObject;
    p->style = UINT(style);
    p->width = width < 1 ? 1 : width;
    p->color = color;
    return p;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* b = new BrushObject;
    b->color = color;
    return b;
}

// Copies the caller's LOGFONT and forces the last face-name byte to zero, so qfont always reads a
// terminated string.
HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (lf == nullptr) {
        return nullptr;
    }
    auto* f = new FontObject;
    f->lf = *lf;
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return f;
}

// Only single-plane bitmaps are made; 1 bpp marks the result mono, and bits are read only for 1
// and 32 bpp, other depths keep the black fill.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1) {
        return nullptr;
    }
    BitmapObject* b = new_bitmap(width, height, bitsPerPixel == 1);
    if (b == nullptr) {
        return nullptr;
    }
    if (bits != nullptr && bitsPerPixel == 1) {
        // Word-aligned rows, top row first, bit 1 = white.
        const int stride = ((width + 15) / 16) * 2;
        const auto* src = static_cast<const unsigned char*>(bits);
        // Each source row is padded to 16 bits: width 20 needs (20+15)/16 = 2 words, a stride of 4
        // bytes whose last 12 bits go unused.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool on = (src[y * stride + x / 8] >> (7 - x % 8)) & 1;
                b->image.setPixel(x, y, on ? 0xFFFFFFFF : 0xFF000000);
            }
        }
    } else if (bits != nullptr && bitsPerPixel == 32) {
        // 32 bpp data is copied as whole 4-byte pixels in the image's own layout, top row first,
        // with no padding between rows.
        std::memcpy(b->image.bits(), bits, std::size_t(width) * std::size_t(height) * 4);
    }
    return b;
}

// The context, usage, section and offset arguments are ignored; the format comes only from the
// header.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, void*, DWORD) {
    if (info == nullptr) {
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (!dib_size_fits(h.biWidth, h.biHeight, h.biBitCount)) {
        return nullptr;
    }
    const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biWidth <= 0 || rows <= 0 || h.biCompression != BI_RGB ||
        (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24 &&
         h.biBitCount != 32)) {
        return nullptr;
    }
    // The QImage is made before the raw buffer, so a failure here needs no cleanup.
    BitmapObject* b = new_bitmap(h.biWidth, rows, false);
    if (b == nullptr) {
        return nullptr;
    }
    const std::size_t size = std::size_t(dib_stride(h.biWidth, h.biBitCount)) * std::size_t(rows);
    // Zero-filled, and allocated without throwing: stride times rows, e.g. width 10 at 24 bpp with
    // 5 rows gives 32 x 5 = 160 bytes.
    b->dibBits = new (std::nothrow) unsigned char[size]();
    if (b->dibBits == nullptr) {
        // Deleting the bitmap unregisters its handle before it was ever returned.
        delete b;
        return nullptr;
    }
    b->dibSection = true;
    b->dibHeader = h;
    const int colors = dib_color_count(h);
    // Copies as many colour entries as the header says the table holds; none for 24 and 32 bpp.
    b->dibColors.assign(info->bmiColors, info->bmiColors + colors);
    // The caller writes pixels through this pointer; the bitmap keeps ownership and frees the
    // buffer when deleted.
    if (bits != nullptr) {
        *bits = b->dibBits;
    }
    // Brings the image in line with the zeroed rows: colour-table entry 0 for indexed formats,
    // black otherwise.
    b->syncFromDib();
    return b;
}

// An empty or inverted rectangle still yields a valid handle holding an empty region.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto* r = new RegionObject;
    if (right > left && bottom > top) {
        r->region = QRegion(left, top, right - left, bottom - top);
    }
    return r;
}

// Copies palNumEntries entries from the caller's trailing array.
HPALETTE CreatePalette(const LOGPALETTE* lp) {
    if (lp == nullptr) {
        return nullptr;
    }
    auto* p = new PaletteObject;
    p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    return p;
}

HICON CreateIconIndirect(const ICONINFO* info) {
    if (info == nullptr) {
        return nullptr;
    }
    // Either bitmap may be missing or stale; one valid bitmap is enough, and the colour bitmap is
    // preferred as the picture.
    auto* color = live<BitmapObject>(info->hbmColor, GdiObject::Kind::Bitmap);
    auto* mask = live<BitmapObject>(info->hbmMask, GdiObject::Kind::Bitmap);
    if (color == nullptr && mask == nullptr) {
        return nullptr;
    }
    const QImage& base = color != nullptr ? color->image : mask->image;
    auto* icon = new IconObject;
    // ARGB32 is needed so masked pixels can be set to 0, fully transparent.
    icon->image = base.convertToFormat(QImage::Format_ARGB32);
    // Mask bit 1 is transparent, as the icon's AND mask reads.
    if (mask != nullptr) {
        // Only the area both images share is masked; icon pixels outside the mask stay opaque.
        for (int y = 0; y < icon->image.height() && y < mask->image.height(); ++y) {
            for (int x = 0; x < icon->image.width() && x < mask->image.width(); ++x) {
                if ((mask->image.pixel(x, y) & 0xFFFFFF) != 0) {
                    icon->image.setPixel(x, y, 0);
                }
            }
        }
    }
    // Icons get a centred hot spot, e.g. (16, 16) for 32 x 32; cursors keep the caller's.
    icon->hotSpot = info->fIcon ? QPoint(icon->image.width() / 2, icon->image.height() / 2)
                                : QPoint(int(info->xHotspot), int(info->yHotspot));
    icon->cursor = info->fIcon == FALSE;
    return icon;
}

// The copy is a separate object with its own handle, so destroying either leaves the other usable.
HICON CopyIcon(HICON icon) {
    auto* i = live<IconObject>(icon, GdiObject::Kind::Icon);
    if (i == nullptr) {
        return nullptr;
    }
    auto* c = new IconObject;
    c->image = i->image;
    c->hotSpot = i->hotSpot;
    c->cursor = i->cursor;
    c->stockShape = i->stockShape;
    return c;
}

HGDIOBJ GetStockObject(int which) {
    // Cache of stock objects by id, never destroyed, so a stock handle stays valid for the whole
    // run and repeated calls return the same pointer.
    static auto& stock = *new std::map<int, std::unique_ptr<GdiObject>>;
    auto it = stock.find(which);
    if (it != stock.end()) {
        return it->second.get();
    }
    std::unique_ptr<GdiObject> o;
    auto brush = [](UINT style, COLORREF c) {
        auto b = std::make_unique<BrushObject>();
        b->style = style;
        b->color = c;
        return b;
    };
    auto pen = [](UINT style, COLORREF c) {
        auto p = std::make_unique<PenObject>();
        p->style = style;
        p->color = c;
        return p;
    };
    switch (which) {
    case WHITE_BRUSH:
        o = brush(BS_SOLID, RGB(255, 255, 255));
        break;
    case LTGRAY_BRUSH:
        o = brush(BS_SOLID, RGB(192, 192, 192));
        break;
    case GRAY_BRUSH:
        o = brush(BS_SOLID, RGB(128, 128, 128));
        break;
    case DKGRAY_BRUSH:
        o = brush(BS_SOLID, RGB(64, 64, 64));
        break;
    case BLACK_BRUSH:
        o = brush(BS_SOLID, 0);
        break;
    case NULL_BRUSH:
        o = brush(BS_NULL, 0);
        break;
    case WHITE_PEN:
        o = pen(PS_SOLID, RGB(255, 255, 255));
        break;
    case BLACK_PEN:
        o = pen(PS_SOLID, 0);
        break;
    case NULL_PEN:
        o = pen(PS_NULL, 0);
        break;
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
        auto f = std::make_unique<FontObject>();
        f->lf.lfHeight = -11;
        // Only the system font is bold; all three ids otherwise share an 11 px character height.
        f->lf.lfWeight = which == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
        std::strcpy(f->lf.lfFaceName, "MS Sans Serif");
        o = std::move(f);
        break;
    }
    case DEFAULT_PALETTE: {
        auto p = std::make_unique<PaletteObject>();
        // The default palette holds 20 zeroed entries.
        p->entries.resize(20);
        o = std::move(p);
        break;
    }
    default:
        // Unknown ids return null and nothing is cached.
        return nullptr;
    }
    // The stock flag makes DeleteObject and DestroyIcon refuse these objects.
    o->stock = true;
    GdiObject* raw = o.get();
    stock.emplace(which, std::move(o));
    return raw;
}

// One brush per colour index, kept forever; its colour is reloaded on every call, so a handle
// returned earlier follows later system colour changes too.
HBRUSH GetSysColorBrush(int index) {
    static auto& brushes = *new std::map<int, std::unique_ptr<BrushObject>>;
    auto& b = brushes[index];
    if (!b) {
        b = std::make_unique<BrushObject>();
        b->stock = true;
    }
    b->color = GetSysColor(index);
    return b.get();
}

// With a null out, returns the bytes needed; with a buffer too small or any kind other than bitmap
// or font, returns 0 and writes nothing.
int GetObject(HGDIOBJ object, int size, void* out) {
    GdiObject* o = live_object(object);
    if (o == nullptr) {
        return 0;
    }
    switch (o->kind) {
    case GdiObject::Kind::Bitmap: {
        auto* b = static_cast<BitmapObject*>(o);
        if (out == nullptr) {
            return sizeof(BITMAP);
        }
        if (size < int(sizeof(BITMAP))) {
            return 0;
        }
        BITMAP bm;
        bm.bmWidth = b->image.width();
        bm.bmHeight = b->image.height();
        // Reported depth: 1 for mono, the section's own depth for sections, 32 for everything
        // else.
        bm.bmBitsPixel = b->mono ? 1 : (b->dibSection ? b->dibHeader.biBitCount : 32);
        // Mono rows use the 16-bit word padding of CreateBitmap; others report 4 bytes per pixel.
        bm.bmWidthBytes = b->mono ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
        // Only sections expose their raw rows; other bitmaps report no bits pointer.
        bm.bmBits = b->dibSection ? b->dibBits : nullptr;
        std::memcpy(out, &bm, sizeof bm);
        return sizeof(BITMAP);
    }
    case GdiObject::Kind::Font:
        if (out == nullptr) {
            return sizeof(LOGFONT);
        }
        if (size < int(sizeof(LOGFONT))) {
            return 0;
        }
        std::memcpy(out, &static_cast<FontObject*>(o)->lf, sizeof(LOGFONT));
        return sizeof(LOGFONT);
    default:
        return 0;
    }
}

// Deleting unregisters the object and destroys its FromHandle wrapper with it; the handle then
// fails every later check.
BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = live_object(object);
    // Stock objects and objects still selected into a context are not deleted.
    if (o == nullptr || o->stock || o->selections > 0) {
        return FALSE;
    }
    delete o;
    return TRUE;
}

// Unlike DeleteObject, selection counts are not consulted, and any handle that is not an icon is
// refused.
BOOL DestroyIcon(HICON icon) {
    auto* i = live<IconObject>(icon, GdiObject::Kind::Icon);
    if (i == nullptr || i->stock) {
        return FALSE;
    }
    delete i;
    return TRUE;
}

// Cursors and icons share IconObject, so destroying a cursor is the same call.
BOOL DestroyCursor(HCURSOR cursor) {
    return DestroyIcon(cursor);
}

// On success the caller owns two new bitmaps, both of the icon's size.
BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    auto* i = live<IconObject>(icon, GdiObject::Kind::Icon);
    if (i == nullptr || info == nullptr) {
        return FALSE;
    }
    const int w = i->image.width(), h = i->image.height();
    BitmapObject* color = new_bitmap(w, h, false);
    BitmapObject* mask = new_bitmap(w, h, true);
    if (color == nullptr || mask == nullptr) {
        delete color;
        delete mask;
        return FALSE;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = i->image.pixel(x, y);
            // Alpha below 128 counts as transparent: black in the colour bitmap and white in the
            // mask; other pixels keep their colour, forced opaque.
            const bool clear = qAlpha(p) < 128;
            color->image.setPixel(x, y, clear ? 0xFF000000 : (p | 0xFF000000));
            mask->image.setPixel(x, y, clear ? 0xFFFFFFFF : 0xFF000000);
        }
    }
    // Icons report the centre as hot spot, cursors the stored one.
    info->fIcon = i->cursor ? FALSE : TRUE;
    info->xHotspot = DWORD(i->cursor ? i->hotSpot.x() : w / 2);
    info->yHotspot = DWORD(i->cursor ? i->hotSpot.y() : h / 2);
    info->hbmColor = color;
    info->hbmMask = mask;
    return TRUE;
}

// RGN_COPY needs only the first source, the other modes both; the result goes into a temporary
// first, so dest may be the same handle as a or b.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    auto* d = live<RegionObject>(dest, GdiObject::Kind::Region);
    auto* ra = live<RegionObject>(a, GdiObject::Kind::Region);
    auto* rb = live<RegionObject>(b, GdiObject::Kind::Region);
    if (d == nullptr || ra == nullptr || (mode != RGN_COPY && rb == nullptr)) {
        return ERROR;
    }
    QRegion r;
    switch (mode) {
    case RGN_AND:
        r = ra->region.intersected(rb->region);
        break;
    case RGN_OR:
        r = ra->region.united(rb->region);
        break;
    case RGN_XOR:
        r = ra->region.xored(rb->region);
        break;
    case RGN_DIFF:
        r = ra->region.subtracted(rb->region);
        break;
    case RGN_COPY:
        r = ra->region;
        break;
    default:
        return ERROR;
    }
    d->region = r;
    // No rectangles gives NULLREGION, one SIMPLEREGION, more COMPLEXREGION.
    return r.isEmpty() ? NULLREGION : (r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

// ---- C++ wrappers -------------------------------------------------------------------------

namespace {
// The non-owning wrapper FromHandle hands out: one per object, gone with the object.
template <class T> T* wrapper_for(HGDIOBJ h, GdiObject::Kind kind) {
    GdiObject* o = live_object(h);
    if (o == nullptr || o->kind != kind) {
        return nullptr;
    }
    // Made once and stored in the object, so repeated FromHandle calls return the same pointer,
    // and it is destroyed together with the object.
    if (!o->wrapper) {
        auto w = std::make_unique<T>();
        // Non-owning, so the wrapper's destructor only forgets the handle instead of deleting the
        // object.
        w->m_owned = false;
        w->m_hObject = h;
        o->wrapper = std::move(w);
    }
    return static_cast<T*>(o->wrapper.get());
}
} // namespace

// An owning wrapper frees its handle when destroyed; a non-owning one only clears it.
CGdiObject::~CGdiObject() {
    DeleteObject();
}

// A null handle from a failed creation makes every Create method return FALSE and leaves m_hObject
// unchanged.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (object == nullptr) {
        return FALSE;
    }
    m_hObject = object;
    return TRUE;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) {
        return FALSE;
    }
    // Nothing is deleted for a borrowed handle, hence FALSE.
    if (!m_owned) {
        m_hObject = nullptr;
        return FALSE;
    }
    GdiObject* o = live_object(m_hObject);
    // Icons go through DestroyIcon, every other kind through DeleteObject, which still refuses
    // stock and selected objects.
    if (o != nullptr && o->kind == GdiObject::Kind::Icon) {
        ::DestroyIcon(static_cast<HICON>(m_hObject));
    } else {
        ::DeleteObject(m_hObject);
    }
    // The handle is cleared whatever the underlying call returned.
    m_hObject = nullptr;
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return Attach(::CreatePen(style, width, color));
}
CPen* CPen::FromHandle(HPEN pen) {
    return wrapper_for<CPen>(pen, GdiObject::Kind::Pen);
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(::CreateSolidBrush(color));
}
CBrush* CBrush::FromHandle(HBRUSH brush) {
    return wrapper_for<CBrush>(brush, GdiObject::Kind::Brush);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
    return Attach(::CreateFontIndirect(lf));
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC* dc) {
    if (lf == nullptr) {
        return FALSE;
    }
    LOGFONT l = *lf;
    // Without a context, 96 pixels per inch is assumed.
    const int dpi = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // lfHeight holds tenths of a point here.
    l.lfHeight = -MulDiv(lf->lfHeight, dpi, 720);
    // Example: 100 tenths (10 pt) at 96 dpi gives MulDiv(100, 96, 720) = 13, stored as -13, a 13
    // px character height.
    return CreateFontIndirect(&l);
}

// A null face leaves the name empty, so qfont uses its default; strncpy stops one short, so the
// value-initialised last byte keeps the name terminated.
BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCTSTR face, CDC* dc) {
    LOGFONT lf{};
    lf.lfHeight = tenthsOfPoint;
    lf.lfWeight = FW_NORMAL;
    if (face != nullptr) {
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    }
    return CreatePointFontIndirect(&lf, dc);
}

CFont* CFont::FromHandle(HFONT font) {
    return wrapper_for<CFont>(font, GdiObject::Kind::Font);
}

// Numeric resource ids are passed through MAKEINTRESOURCE to the name-based overload.
BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCE(id));
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // A null CDC passes a null context handle on.
    return Attach(::CreateCompatibleBitmap(dc != nullptr ? dc->m_hDC : nullptr, width, height));
}
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return wrapper_for<CBitmap>(bitmap, GdiObject::Kind::Bitmap);
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lp) {
    return Attach(::CreatePalette(lp));
}
CPalette* CPalette::FromHandle(HPALETTE palette) {
    return wrapper_for<CPalette>(palette, GdiObject::Kind::Palette);
}
