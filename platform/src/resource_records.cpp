/*
 * Turns a tree of menu items into the standard binary menu template. menu_template_record writes
 * the header of two zero words and hands the top level to put_level. put_level writes each item in
 * turn and, right after a pop-up's own words, recurses into its items, so every level is stored
 * directly after the item that opens it.
 */
#include "resource_records.h"

#include <QString>

namespace zel::platform::detail {

namespace {

// Only the low 16 bits are kept, low byte first: 0x12345 is written as the bytes 0x45, 0x23.
void put_word(QByteArray& out, UINT word) {
    out.append(char(word & 0xFF));
    out.append(char((word >> 8) & 0xFF));
}

void put_level(QByteArray& out, const std::vector<MenuItemTemplate>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemTemplate& item = items[i];
        // An item opens a pop-up if it has items or already carries MF_POPUP; any MF_END it
        // carries is dropped, so only the level's last item ends it.
        const bool popup = !item.popup.empty() || (item.flags & MF_POPUP) != 0;
        UINT flags = (item.flags & ~MF_END) | (popup ? MF_POPUP : 0);
        if (i + 1 == items.size()) {
            flags |= MF_END;
        }
        put_word(out, flags);
        if (!popup) {
            put_word(out, item.id);
        }
        for (char16_t unit : QString::fromUtf8(item.text.c_str()).toStdU16String()) {
            put_word(out, unit);
        }
        put_word(out, 0);
        if (!popup) {
            continue;
        }
        if (item.popup.empty()) {
            // The format has no empty level: the pop-up's one item is a separator.
            put_level(out, {MenuItemTemplate{"", 0, MF_SEPARATOR, {}}});
        } else {
            put_level(out, item.popup);
        }
    }
}

} // namespace

QByteArray menu_template_record(const std::vector<MenuItemTemplate>& items) {
    QByteArray out;
    put_word(out, 0);
    put_word(out, 0);
    put_level(out, items);
    return out;
}

} // namespace zel::platform::detail
