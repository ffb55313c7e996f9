// Text on device contexts: the selected font, text colour, and the background colour when the
// background mode is opaque. "&" marks an access key unless DT_NOPREFIX is given.

#include "dc_state.h"

#include <QFontMetrics>
#include <QPainter>

using namespace zel::platform::detail;

namespace {

// Without a selected font the text is drawn in "DejaVu Sans". Antialiasing is turned off so that
// glyphs are drawn with whole pixels only.
QFont font_of(DcState* s) {
    QFont f = s->font != nullptr ? s->font->qfont() : QFont("DejaVu Sans");
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// DT_CENTER wins over DT_RIGHT, and neither gives left alignment. Vertical alignment is honoured
// only with DT_SINGLELINE, and text of several lines always starts at the top of the box.
int qt_flags(UINT format) {
    int f = 0;
    f |= (format & DT_CENTER) ? Qt::AlignHCenter
                              : ((format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
    if (format & DT_SINGLELINE) {
        f |= (format & DT_VCENTER) ? Qt::AlignVCenter
                                   : ((format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop);
        f |= Qt::TextSingleLine;
    } else {
        f |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK) {
        f |= Qt::TextWordWrap;
    }
    if (format & DT_EXPANDTABS) {
        f |= Qt::TextExpandTabs;
    }
    f |= (format & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    return f;
}

} // namespace

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    DcState* s = state(this);
    if (s == nullptr || text == nullptr || rect == nullptr) {
        return 0;
    }
    // A negative count means the text ends at its NUL; otherwise exactly count bytes are read as
    // UTF-8.
    const QString str = count < 0 ? QString::fromUtf8(text) : QString::fromUtf8(text, count);
    const QFont font = font_of(s);
    const QFontMetrics fm(font);
    const QRect box(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    const int flags = qt_flags(format);
    // A box with no width, such as a DT_CALCRECT request with right equal to left, is measured in
    // a 100000-pixel box so that word breaking does not wrap the text to nothing.
    QRect used = fm.boundingRect(
        box.width() > 0 ? box : QRect(box.topLeft(), QSize(100000, 100000)), flags, str);
    if (format & DT_CALCRECT) {
        // The rectangle keeps its left and top; right and bottom follow the text.
        const int w = (format & DT_WORDBREAK) != 0 && box.width() > 0
                          ? std::min(used.width(), box.width())
                          : used.width();
        // Example: left 10 and word-wrapped text measuring 250 in a box 200 wide give right 210;
        // without DT_WORDBREAK the result is 260.
        rect->right = rect->left + w;
        rect->bottom = rect->top + used.height();
        // Measuring returns the text height, the same value that drawing returns.
        return used.height();
    }
    // The clip is read before the painter starts (reading it refreshes a section's picture).
    QRegion clip = s->effectiveClip();
    // The clip is in device coordinates, so the box is moved by the origin. DT_NOCLIP lets the
    // text spill past the box but never past the context's own clip.
    if (!(format & DT_NOCLIP)) {
        clip &= QRegion(box.translated(s->origin));
    }
    QImage* img = s->image();
    if (img == nullptr) {
        return 0;
    }
    {
        // The painter lives in this block so that it has ended before touched reports the change.
        QPainter p(img);
        p.setClipRegion(clip);
        p.translate(s->origin);
        p.setFont(font);
        if (s->bkMode == OPAQUE) {
            // With the opaque mode only the part of the measured text that lies inside the box is
            // filled, not the whole box.
            p.fillRect(used.intersected(box), qcolor(s->bk));
        }
        p.setPen(qcolor(s->text));
        p.drawText(box, flags, str);
    }
    // The whole box is reported as changed, in device coordinates, even where the text is
    // narrower.
    s->touched(box.translated(s->origin));
    return used.height();
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    DcState* s = state(this);
    QImage* img = s != nullptr ? s->image() : nullptr;
    if (img == nullptr) {
        return FALSE;
    }
    const QString str = QString::fromUtf8(text.GetString());
    const QFont font = font_of(s);
    const QFontMetrics fm(font);
    // The box is one line tall and as wide as the text's advance, with x and y as its top-left
    // corner.
    const QRect box(x, y, fm.horizontalAdvance(str), fm.height());
    // The clip is read before the painter starts (reading it refreshes a section's picture).
    const QRegion clip = s->effectiveClip();
    img = s->image();
    {
        QPainter p(img);
        p.setClipRegion(clip);
        p.translate(s->origin);
        p.setFont(font);
        if (s->bkMode == OPAQUE) {
            p.fillRect(box, qcolor(s->bk));
        }
        p.setPen(qcolor(s->text));
        // A point given to drawText is the baseline, so the ascent is added to put the top of the
        // text at y.
        p.drawText(QPoint(x, y + fm.ascent()), str);
    }
    s->touched(box.translated(s->origin));
    return TRUE;
}

// The width is the advance of the whole string and the height is one line, even when the text
// holds newlines. Without a state or text the size is zero.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    DcState* s = state(this);
    if (s == nullptr || text == nullptr) {
        return {};
    }
    const QFontMetrics fm(font_of(s));
    const QString str = count < 0 ? QString::fromUtf8(text) : QString::fromUtf8(text, count);
    return {fm.horizontalAdvance(str), fm.height()};
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}

// Only the fields set below are filled; any other TEXTMETRIC field keeps what the caller put
// there.
BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    DcState* s = state(this);
    if (s == nullptr || tm == nullptr) {
        return FALSE;
    }
    const QFontMetrics fm(font_of(s));
    tm->tmHeight = fm.height();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    tm->tmInternalLeading = 0;
    tm->tmExternalLeading = fm.leading();
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    return TRUE;
}
