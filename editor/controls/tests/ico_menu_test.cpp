// The owner-drawn menu: the desktop's look, templates, item records, measuring, drawing and
// the keyboard shortcut search.

#include "zel/controls/ico_menu.h"

#include "controls_test_support.h"
#include "menu_template.h"
#include "zel/testing/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

using namespace zel::controls::test;

namespace {

// Resource id under which register_face_menu files its template; the load tests build menus from
// it, and the template tests read its raw bytes back.
constexpr UINT kMenu = 9501;

// Registers nine template items in all: File with Open, a separator, the Recent pop-up (Face 1 and
// a checked Face 2) and a grayed Exit, then Edit with Undo. Undo is the ninth item, the one that
// carries MF_END for the top level.
void register_face_menu() {
    zel::platform::register_menu(
        kMenu,
        {MenuItemTemplate{"&File",
                          0,
                          MF_POPUP,
                          {MenuItemTemplate{"&Open\tCtrl+O", 601, 0, {}},
                           MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
                           MenuItemTemplate{"&Recent",
                                            0,
                                            MF_POPUP,
                                            {MenuItemTemplate{"Face &1", 611, 0, {}},
                                             MenuItemTemplate{"Face &2", 612, MF_CHECKED, {}}}},
                           MenuItemTemplate{"E&xit", 602, MF_GRAYED, {}}}},
         MenuItemTemplate{"&Edit", 0, MF_POPUP, {MenuItemTemplate{"&Undo", 621, 0, {}}}}});
}

} // namespace

TEST(IcoMenuLook, ClassicThemeIsTheClassicFileNameAtTheEndInAnyCase) {
    // The check is a case-insensitive match of the 21-character name "Windows Classic.theme" at
    // the end of the value. A full path, a bare name and odd casing all pass, while
    // "Classic.theme" is too short to match.
    EXPECT_TRUE(
        IcoMenu::IsClassicThemeValue("C:\\WINDOWS\\Resources\\Themes\\Windows Classic.theme"));
    EXPECT_TRUE(IcoMenu::IsClassicThemeValue("d:\\themes\\wInDoWs cLaSsIc.THEME"));
    EXPECT_TRUE(IcoMenu::IsClassicThemeValue("Windows Classic.theme"));
    EXPECT_FALSE(IcoMenu::IsClassicThemeValue("Classic.theme"));
    EXPECT_FALSE(IcoMenu::IsClassicThemeValue("C:\\WINDOWS\\Resources\\Themes\\Luna.theme"));
    EXPECT_FALSE(IcoMenu::IsClassicThemeValue(""));
    // Empty and null values are both answered false.
    EXPECT_FALSE(IcoMenu::IsClassicThemeValue(nullptr));
    // A value that fills the whole buffer without a terminator is read to its end only.
    char full[260];
    // All 260 bytes are 'x' and none is a terminator, so the check has to stop at the buffer's end
    // by itself.
    std::memset(full, 'x', sizeof full);
    EXPECT_FALSE(IcoMenu::IsClassicThemeValue(full));
    // The name goes in at offset 260 - 21 = 239, so it fills the last 21 bytes and ends exactly at
    // the buffer's last byte, with no terminator after it.
    std::memcpy(full + 260 - 21, "Windows Classic.theme", 21);
    EXPECT_TRUE(IcoMenu::IsClassicThemeValue(full));
    // This desktop: Windows XP with the classic theme, so the classic look.
    EXPECT_EQ(IcoMenu::GetOsKind(), 7);
    EXPECT_TRUE(IcoMenu::IsClassicTheme());
    // For kind 7 the flat look is taken only when the second argument is false; kind 6 does not
    // take it even then.
    EXPECT_TRUE(IcoMenu::UsesFlatLook(7, false));
    EXPECT_FALSE(IcoMenu::UsesFlatLook(7, true));
    EXPECT_FALSE(IcoMenu::UsesFlatLook(6, false));
}

TEST(IcoMenuTemplate, LoadBuildsOwnerDrawnPopupsUnderPlainTopItems) {
    ensure_app();
    register_face_menu();
    IcoMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    EXPECT_TRUE(IcoMenu::IsMenu(&menu));
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    // The top level shows as plain strings with their pop-ups.
    CString top;
    menu.GetMenuString(0, top, MF_BYPOSITION);
    EXPECT_EQ(top, "&File");
    // Top items stay plain strings; only the items inside pop-ups are turned owner-drawn.
    EXPECT_FALSE(menu.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW);
    IcoMenu* file = menu.GetSubMenuAt(0);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(IcoMenu::IsMenu(file));
    ASSERT_EQ(file->GetMenuItemCount(), 4u);
    ASSERT_EQ(file->Items().size(), 4u);
    for (UINT pos = 0; pos < 4; ++pos) {
        EXPECT_TRUE(file->GetMenuState(pos, MF_BYPOSITION) & MF_OWNERDRAW) << pos;
        // Each item's data is the address of its record in Items(), in the same order as the
        // positions. MeasureItem and DrawItem are handed exactly this value as itemData.
        EXPECT_EQ(file->GetItemData(pos, MF_BYPOSITION),
                  reinterpret_cast<UINT_PTR>(file->Items()[pos].get()));
    }
    EXPECT_EQ(file->GetItemText(0, MF_BYPOSITION), "&Open\tCtrl+O");
    EXPECT_TRUE(file->Items()[1]->m_menuFlags & MF_SEPARATOR);
    EXPECT_TRUE(file->Items()[3]->m_menuFlags & MF_GRAYED);
    EXPECT_EQ(file->Items()[3]->m_command, 602u);
    // Nested pop-ups, found by text and by command through the levels.
    IcoMenu* recent = file->GetSubMenuByText(L"&Recent");
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->Items().size(), 2u);
    EXPECT_TRUE(recent->Items()[1]->m_menuFlags & MF_CHECKED);
    int pos = -1;
    // FindItem walks down through nested pop-ups and returns the menu that holds the command, with
    // the position inside that menu. 612 is Face 2, the second item of Recent, so pos becomes 1.
    EXPECT_EQ(menu.FindItem(612u, pos), recent);
    EXPECT_EQ(pos, 1);
    // The text search crosses top items the same way: Undo is the only item of the second pop-up,
    // so pos is 0.
    EXPECT_EQ(menu.FindItem(L"&Undo", pos), menu.GetSubMenuAt(1));
    EXPECT_EQ(pos, 0);
    // A command held by no item gives nullptr.
    EXPECT_EQ(menu.FindItem(999u, pos), nullptr);
    // A missing template changes nothing.
    EXPECT_FALSE(menu.LoadMenu(4242u));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
}

// Resource 9503 holds a template cut off inside its third item, before any level has ended.
TEST(IcoMenuTemplate, ACutTemplateIsRefusedAndTheMenuKept) {
    ensure_app();
    register_face_menu();
    IcoMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    IcoMenu* file = menu.GetSubMenuAt(0);
    // The refusal leaves the old pop-ups in place: the same objects, still registered and still
    // holding their records.
    EXPECT_FALSE(menu.LoadMenu(9503u));
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    EXPECT_EQ(menu.GetSubMenuAt(0), file);
    EXPECT_TRUE(IcoMenu::IsMenu(file));
    EXPECT_EQ(file->Items().size(), 4u);
    int pos = -1;
    // Lookups by command still reach the second pop-up of the old menu after the refusal.
    EXPECT_EQ(menu.FindItem(621u, pos), menu.GetSubMenuAt(1));
    // A template whose levels never end is refused whole, however many items it holds.
    const auto items = zel::controls::read_menu_template(
        zel::controls::menu_template_bytes(MAKEINTRESOURCE(9503)));
    // Reading stops at the cut and keeps the two whole items that come before it.
    ASSERT_EQ(items.size(), 2u);
    // The extent counts items up to where the top level ends; with no level ended it is 0.
    EXPECT_EQ(zel::controls::menu_template_extent(items), 0u);
    const std::vector<BYTE> bytes = zel::controls::menu_template_bytes(MAKEINTRESOURCE(kMenu));
    // In the face template the ninth item, Undo, ends the top level, so all 9 items lie within the
    // extent.
    EXPECT_EQ(zel::controls::menu_template_extent(zel::controls::read_menu_template(bytes)), 9u);
}

TEST(IcoMenuTemplate, TopItemsKeepTheirTemplateState) {
    ensure_app();
    constexpr UINT kGrayedTop = 9502;
    zel::platform::register_menu(
        kGrayedTop,
        {MenuItemTemplate{
             "&Tools", 0, MF_POPUP | MF_GRAYED, {MenuItemTemplate{"&Run", 631, 0, {}}}},
         MenuItemTemplate{"&Help", 0, MF_POPUP, {MenuItemTemplate{"&About", 632, 0, {}}}}});
    IcoMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kGrayedTop));
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    // Turning the top items back into strings keeps a grayed item grayed.
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
    // The grayed top item still has its pop-up attached.
    EXPECT_NE(menu.GetSubMenuAt(0), nullptr);
}

TEST(IcoMenuTemplate, DestroyForgetsEveryOwnMenu) {
    ensure_app();
    register_face_menu();
    IcoMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    // Both handles are copied out before DestroyMenu so they can still be checked once the objects
    // are torn down.
    const HMENU file = menu.GetSubMenuAt(0)->m_hMenu;
    const HMENU self = menu.m_hMenu;
    EXPECT_TRUE(menu.DestroyMenu());
    // The menu's own handle and its pop-up's are both dropped from the IcoMenu registry, and the
    // pop-up's system menu is destroyed as well.
    EXPECT_FALSE(IcoMenu::IsMenu(self));
    EXPECT_FALSE(IcoMenu::IsMenu(file));
    EXPECT_FALSE(::IsMenu(file));
    // The records are cleared along with the handles.
    EXPECT_TRUE(menu.Items().empty());
}

TEST(IcoMenuTemplate, DamagedTemplatesAreReadToTheirEndOnly) {
    register_face_menu();
    const std::vector<BYTE> bytes = zel::controls::menu_template_bytes(MAKEINTRESOURCE(kMenu));
    // Bytes 2 and 3, the header's offset word, must exist for the offset case at the end.
    ASSERT_GT(bytes.size(), 20u);
    const auto all = zel::controls::read_menu_template(bytes);
    // Nine items, in the order register_face_menu lists them.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0].text, L"&File");
    EXPECT_TRUE(all[0].flags & MF_POPUP);
    EXPECT_TRUE(all[8].flags & MF_END);
    // Every prefix, from zero bytes up to one byte short of the whole, reads no more items than
    // the full template does.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<BYTE> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_LE(zel::controls::read_menu_template(part).size(), all.size());
    }
    // An offset pointing far past the end.
    std::vector<BYTE> far = bytes;
    // Setting both bytes of the header's offset word to 0xFF gives an offset of 0xFFFF, beyond any
    // item, and reading then yields no items at all.
    far[2] = 0xFF;
    far[3] = 0xFF;
    EXPECT_TRUE(zel::controls::read_menu_template(far).empty());
}

TEST(IcoMenuItems, AppendInsertModifyAndRemoveKeepRecordsInOrder) {
    ensure_app();
    IcoMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.AppendItem("&Open", MF_OWNERDRAW, 701));
    EXPECT_TRUE(menu.AppendItem(L"&Save", MF_OWNERDRAW, 702));
    // A null text with no flags makes a separator record, whose text reads back as empty.
    EXPECT_TRUE(menu.AppendItem(static_cast<LPCSTR>(nullptr), 0, 0)); // separator
    // Inserting by position at 0 shifts the others down, giving New, Open, Save and the separator.
    EXPECT_TRUE(menu.InsertItem(0, "&New", MF_BYPOSITION, 700));
    ASSERT_EQ(menu.Items().size(), 4u);
    EXPECT_EQ(menu.GetItemText(0, MF_BYPOSITION), "&New");
    EXPECT_EQ(menu.GetItemText(3, MF_BYPOSITION), "");
    EXPECT_TRUE(menu.Items()[3]->m_menuFlags & MF_SEPARATOR);
    for (UINT pos = 0; pos < 4; ++pos) {
        // After the insert the item data at each position still names the record at the same
        // index, so Items() follows menu order, not append order.
        EXPECT_EQ(menu.GetItemData(pos, MF_BYPOSITION),
                  reinterpret_cast<UINT_PTR>(menu.Items()[pos].get()));
    }
    // ModifyItem finds the item by its command and replaces its text.
    EXPECT_TRUE(menu.ModifyItem("Save &as", 702));
    EXPECT_EQ(menu.GetItemText(702, MF_BYCOMMAND), "Save &as");
    // A command held by no item is refused.
    EXPECT_FALSE(menu.ModifyItem("x", 9999));
    // ModifyItemText matches the whole old text, ampersand included.
    EXPECT_TRUE(menu.ModifyItemText(L"&New", L"&Blank"));
    EXPECT_EQ(menu.GetItemText(0, MF_BYPOSITION), "&Blank");
    // Colour swatch and bitmap images become the item's own image.
    EXPECT_TRUE(menu.ModifyItemColor("&Open", 701, RGB(255, 0, 0)));
    ASSERT_NE(menu.Items()[1]->m_ownImages, nullptr);
    EXPECT_EQ(menu.Items()[1]->m_ownImageIndex, 0);
    // Pop-ups made by the menu and removed again.
    IcoMenu* sub = menu.AppendPopup("&More");
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(IcoMenu::IsMenu(sub));
    EXPECT_TRUE(sub->AppendItem("&Deep", MF_OWNERDRAW, 710));
    int pos = -1;
    EXPECT_EQ(menu.FindItem(710u, pos), sub);
    const HMENU subHandle = sub->m_hMenu;
    // Deleting the pop-up item by its text destroys the pop-up's system menu and drops it from the
    // registry.
    EXPECT_TRUE(menu.DeleteItem(L"&More"));
    EXPECT_FALSE(::IsMenu(subHandle));
    EXPECT_FALSE(IcoMenu::IsMenu(subHandle));
    // With More gone the items are Blank, Open, Save as and the separator; removing position 0
    // leaves three, with Open first.
    EXPECT_TRUE(menu.RemoveItem(0, MF_BYPOSITION));
    EXPECT_EQ(menu.Items().size(), 3u);
    EXPECT_EQ(menu.GetItemText(0, MF_BYPOSITION), "&Open");
    // A position past the end is refused.
    EXPECT_FALSE(menu.RemoveItem(7, MF_BYPOSITION));
    // Check-mark images need two real ids.
    EXPECT_FALSE(menu.SetCheckMarkImages(0, 5));
}

TEST(IcoMenuMeasure, SeparatorsAreFlatAndItemsFitTextAndImage) {
    ensure_app();
    IcoMenu menu;
    menu.CreatePopupMenu();
    menu.AppendItem("&Open", MF_OWNERDRAW, 801);
    menu.AppendItem("&Open\tCtrl+O", MF_OWNERDRAW, 802);
    menu.AppendItem(static_cast<LPCSTR>(nullptr), 0, 0);
    MEASUREITEMSTRUCT sep;
    sep.CtlType = ODT_MENU;
    sep.itemData = reinterpret_cast<UINT_PTR>(menu.Items()[2].get());
    menu.MeasureItem(&sep);
    // A separator takes no width of its own.
    EXPECT_EQ(sep.itemWidth, 0u);
    // max(19 / 2, (4 + 15) / 2) in the classic draw mode.
    EXPECT_EQ(sep.itemHeight, 9u);
    MEASUREITEMSTRUCT item;
    item.CtlType = ODT_MENU;
    item.itemData = reinterpret_cast<UINT_PTR>(menu.Items()[0].get());
    menu.MeasureItem(&item);
    EXPECT_EQ(item.itemHeight, 19u); // max(SM_CYMENU, 15 + 4)
    // Even this short label measures wider than 2 x 16 + 1 = 33 pixels.
    EXPECT_GT(item.itemWidth, 2u * 16u + 1u);
    MEASUREITEMSTRUCT keys = item;
    keys.itemData = reinterpret_cast<UINT_PTR>(menu.Items()[1].get());
    menu.MeasureItem(&keys);
    // The tab and its shortcut text widen the same label.
    EXPECT_GT(keys.itemWidth, item.itemWidth);
    // Data that is not one of the menu's records is left alone.
    MEASUREITEMSTRUCT foreign;
    foreign.itemWidth = 5;
    foreign.itemData = 12345;
    // MeasureItem looks the itemData up among its own records; 12345 matches none, so the width of
    // 5 is left untouched.
    menu.MeasureItem(&foreign);
    EXPECT_EQ(foreign.itemWidth, 5u);
}

TEST(IcoMenuDraw, ClassicItemsShowSelectionChecksAndGreyText) {
    ensure_app();
    IcoMenu menu;
    menu.CreatePopupMenu();
    menu.AppendItem("&Open", MF_OWNERDRAW, 901);
    menu.AppendItem(static_cast<LPCSTR>(nullptr), 0, 0);
    const COLORREF menuColour = ::GetSysColor(COLOR_MENU);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // Each draw first fills the bitmap with RGB(1, 2, 3), so any pixel the item leaves unpainted
    // keeps that colour.
    auto draw = [&](int index, UINT state) {
        return make_bitmap(120, 19, [&](CDC& dc) {
            dc.FillSolidRect(0, 0, 120, 19, RGB(1, 2, 3));
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_MENU;
            dis.itemState = state;
            dis.hDC = dc.m_hDC;
            dis.rcItem = RECT{0, 0, 120, 19};
            dis.itemData = reinterpret_cast<UINT_PTR>(menu.Items()[std::size_t(index)].get());
            menu.DrawItem(&dis);
        });
    };
    // Counts the pixels of one colour over the whole 120 x 19 item.
    auto count = [](HBITMAP b, COLORREF c) {
        int n = 0;
        for (int y = 0; y < 19; ++y) {
            for (int x = 0; x < 120; ++x) {
                n += pixel(b, x, y) == c ? 1 : 0;
            }
        }
        return n;
    };
    HBITMAP plain = draw(0, 0);
    // An unselected item fills its background with the menu colour.
    EXPECT_EQ(pixel(plain, 60, 1), menuColour);
    // The label is drawn in the menu text colour.
    EXPECT_GT(count(plain, ::GetSysColor(COLOR_MENUTEXT)), 10);
    HBITMAP selected = draw(0, ODS_SELECTED);
    EXPECT_EQ(pixel(selected, 60, 1), highlight);
    EXPECT_EQ(pixel(selected, 2, 1), highlight); // no image: selection across the whole item
    // A selected label switches to the highlight text colour.
    EXPECT_GT(count(selected, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), 10);
    HBITMAP checked = draw(0, ODS_CHECKED | ODS_SELECTED);
    EXPECT_EQ(pixel(checked, 0, 10), menuColour); // the image column stays the menu colour
    EXPECT_EQ(pixel(checked, 60, 1), highlight);
    EXPECT_GT(count(checked, ::GetSysColor(COLOR_MENUTEXT)), 3); // the check mark
    HBITMAP grayed = draw(0, ODS_GRAYED);
    // Grayed text is embossed, a grey-text copy together with a button-highlight copy, so both
    // colours show.
    EXPECT_GT(count(grayed, ::GetSysColor(COLOR_GRAYTEXT)), 10);
    EXPECT_GT(count(grayed, ::GetSysColor(COLOR_BTNHIGHLIGHT)), 10);
    HBITMAP separator = draw(1, 0);
    // The separator's etched line sits in the middle of the 19-pixel item (19 / 2 = 9): shadow on
    // row 9, highlight on row 10, the menu colour elsewhere.
    EXPECT_EQ(pixel(separator, 60, 2), menuColour);
    EXPECT_EQ(pixel(separator, 60, 9), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(separator, 60, 10), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    for (HBITMAP b : {plain, selected, checked, grayed, separator}) {
        ::DeleteObject(b);
    }
}

// A pop-up draws its check marks from its parent's list; when the parent takes new check
// marks, the pop-up shows the new ones (the old list is gone by then).
TEST(IcoMenuDraw, PopupsFollowTheirParentToNewCheckMarks) {
    ensure_app();
    // Compiled in: 16 x 15 marks on the face colour, a 12 x 11 square at (2, 2) of red (9511),
    // green (9512) or blue (9513).
    const COLORREF newColour = RGB(0, 0, 200);
    IcoMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The first pair of marks is set before the pop-up exists.
    ASSERT_TRUE(menu.SetCheckMarkImages(9511, 9512));
    // The pop-up is made while the red and green marks are current.
    IcoMenu* sub = menu.AppendPopup("&Sub");
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->AppendItem("&Item", MF_OWNERDRAW, 931));
    // The parent takes new marks after the pop-up was made; the pop-up has to draw from this new
    // list.
    ASSERT_TRUE(menu.SetCheckMarkImages(9513, 9512));
    HBITMAP drawn = make_bitmap(120, 19, [&](CDC& dc) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_MENU;
        dis.itemState = ODS_CHECKED;
        dis.hDC = dc.m_hDC;
        dis.rcItem = RECT{0, 0, 120, 19};
        dis.itemData = reinterpret_cast<UINT_PTR>(sub->Items()[0].get());
        sub->DrawItem(&dis);
    });
    // (9, 9) lies inside the 12 x 11 square that runs from (2, 2) to (13, 12), so blue there means
    // the mark from 9513 was drawn.
    EXPECT_EQ(pixel(drawn, 9, 9), newColour);
    ::DeleteObject(drawn);
}

namespace {
// The flat look's drawing, reached directly (this desktop uses the classic theme).
class FlatMenu : public IcoMenu {
public:
    using IcoMenu::DrawItemFlat;
};
} // namespace

TEST(IcoMenuDraw, FlatItemsUseALightenedSelectionAndAnImageStrip) {
    ensure_app();
    FlatMenu menu;
    menu.CreatePopupMenu();
    menu.AppendItem("&Open", MF_OWNERDRAW, 951);
    auto draw = [&](UINT state) {
        return make_bitmap(120, 22, [&](CDC& dc) {
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_MENU;
            dis.itemState = state;
            dis.hDC = dc.m_hDC;
            dis.rcItem = RECT{0, 0, 120, 22};
            dis.itemData = reinterpret_cast<UINT_PTR>(menu.Items()[0].get());
            menu.DrawItemFlat(&dis);
        });
    };
    HBITMAP plain = draw(0);
    // The image strip on the left takes the button face colour.
    EXPECT_EQ(pixel(plain, 2, 10), ::GetSysColor(COLOR_BTNFACE));
    // The text area to the right of the strip takes the window colour.
    EXPECT_EQ(pixel(plain, 100, 2), ::GetSysColor(COLOR_WINDOW));
    HBITMAP selected = draw(ODS_SELECTED);
    // COLOR_HIGHLIGHT (0, 0, 128) lightened by 0.85 off the themed desktop.
    EXPECT_EQ(pixel(selected, 100, 5), RGB(216, 216, 235));
    // The selection's top row is drawn in the plain, unlightened highlight colour.
    EXPECT_EQ(pixel(selected, 100, 0), ::GetSysColor(COLOR_HIGHLIGHT));
    HBITMAP grayed = draw(ODS_GRAYED);
    // A grayed item is not selected, so its text area keeps the window colour.
    EXPECT_EQ(pixel(grayed, 100, 2), ::GetSysColor(COLOR_WINDOW));
    for (HBITMAP b : {plain, selected, grayed}) {
        ::DeleteObject(b);
    }
}

TEST(IcoMenuKeys, MenuCharFindsTheItemOfItsAccessKey) {
    ensure_app();
    IcoMenu menu;
    menu.CreatePopupMenu();
    menu.AppendItem("&Open", MF_OWNERDRAW, 1);
    menu.AppendItem("&File", MF_OWNERDRAW, 2);
    menu.AppendItem("E&xit", MF_OWNERDRAW, 3);
    // The answer holds 2 in the high word and the item's position in the low word. F is the access
    // key of File, which sits at position 1.
    EXPECT_EQ(IcoMenu::FindKeyboardShortcut('F', MF_POPUP, &menu), LRESULT(0x20000 + 1));
    // Access keys match in either case.
    EXPECT_EQ(IcoMenu::FindKeyboardShortcut('f', MF_POPUP, &menu), LRESULT(0x20000 + 1));
    // The key is the letter after the ampersand, so E&xit answers to X at position 2.
    EXPECT_EQ(IcoMenu::FindKeyboardShortcut('X', MF_POPUP, &menu), LRESULT(0x20000 + 2));
    // A letter that is no access key gives 0.
    EXPECT_EQ(IcoMenu::FindKeyboardShortcut('Z', MF_POPUP, &menu), 0);
    // Without MF_POPUP in the flags the search answers 0.
    EXPECT_EQ(IcoMenu::FindKeyboardShortcut('F', 0, &menu), 0);
    // A null menu also gives 0.
    EXPECT_EQ(IcoMenu::FindKeyboardShortcut('F', MF_POPUP, nullptr), 0);
    // Items added behind the menu's back are taken in first.
    menu.CMenu::AppendMenu(MF_STRING, 4, "&Print");
    // The item appended through CMenu gets a record before the search, so it answers at position 3
    // as the fourth record.
    EXPECT_EQ(IcoMenu::FindKeyboardShortcut('P', MF_POPUP, &menu), LRESULT(0x20000 + 3));
    EXPECT_EQ(menu.Items().size(), 4u);
}

TEST(IcoMenuImages, ToolbarButtonsGiveTheirCommandsImages) {
    ensure_app();
    constexpr UINT kToolbar = kTestToolbar; // commands 701, (separator), 702, 703
    IcoMenu menu;
    menu.CreatePopupMenu();
    menu.AppendItem("&Open", MF_OWNERDRAW, 701);
    menu.AppendItem("&Save", MF_OWNERDRAW, 702);
    menu.AppendItem("&Other", MF_OWNERDRAW, 799);
    // A toolbar id that names no resource is refused.
    EXPECT_FALSE(menu.LoadToolbar(4242));
    ASSERT_TRUE(menu.LoadToolbar(kToolbar));
    EXPECT_EQ(menu.GetImageSize(), CSize(16, 16)); // grown to the buttons' size
    ASSERT_NE(menu.Items()[0]->m_ownImages, nullptr);
    ASSERT_NE(menu.Items()[1]->m_ownImages, nullptr);
    // Command 799 has no button on the toolbar, so its item gets no image.
    EXPECT_EQ(menu.Items()[2]->m_ownImages, nullptr);
    // Draws an item's own image over RGB(1, 2, 3), so transparent pixels read back as that fill.
    auto image_pixel = [&](int item, int x, int y) {
        HBITMAP b = make_bitmap(16, 16, [&](CDC& dc) {
            dc.FillSolidRect(0, 0, 16, 16, RGB(1, 2, 3));
            menu.Items()[std::size_t(item)]->m_ownImages->Draw(&dc, 0, CPoint(0, 0), FALSE);
        });
        const COLORREF c = pixel(b, x, y);
        ::DeleteObject(b);
        return c;
    };
    // The button for command 701 is red in the middle; the one for 702 is green.
    EXPECT_EQ(image_pixel(0, 8, 8), RGB(200, 0, 0));
    EXPECT_EQ(image_pixel(0, 1, 1), RGB(1, 2, 3)); // the toolbar's face colour is transparent
    EXPECT_EQ(image_pixel(1, 8, 8), RGB(0, 160, 0));
    // A toolbar background colour set for the menu marks the transparent pixels instead of the
    // face colour, until it is unset.
    menu.SetToolbarBackground(RGB(200, 0, 0));
    ASSERT_TRUE(menu.LoadToolbar(kToolbar));
    // With red as the transparent colour, the red square of 701's button now shows the fill
    // beneath it.
    EXPECT_EQ(image_pixel(0, 8, 8), RGB(1, 2, 3));
    // The face colour is now drawn as an opaque pixel.
    EXPECT_NE(image_pixel(0, 1, 1), RGB(1, 2, 3));
    menu.UnsetToolbarBackground();
    ASSERT_TRUE(menu.LoadToolbar(kToolbar));
    // Once the colour is unset, the face colour is transparent again and the red square is back.
    EXPECT_EQ(image_pixel(0, 8, 8), RGB(200, 0, 0));
    // Appending with a toolbar id puts the command's button into the shared list.
    ASSERT_TRUE(menu.AppendItem("&Print", MF_OWNERDRAW, 703, int(kToolbar)));
    // The command's button goes into the list shared across menus rather than into the item's own
    // list.
    EXPECT_GE(menu.Items()[3]->m_sharedImageIndex, 0);
    // A later item with the same command finds that image without a toolbar.
    IcoMenu other;
    other.CreatePopupMenu();
    other.AppendItem("&Print", MF_OWNERDRAW, 703);
    // The second menu finds command 703 in the shared list by its command alone, so both items
    // hold the same index.
    EXPECT_EQ(other.Items()[0]->m_sharedImageIndex, menu.Items()[3]->m_sharedImageIndex);
}

TEST(IcoMenuDraw, BothLooksOfAWholeMenuForAPersonToSee) {
    ensure_app();
    FlatMenu menu;
    menu.CreatePopupMenu();
    menu.AppendItem("&Open face...\tCtrl+O", MF_OWNERDRAW, 701);
    menu.AppendItem("&Save\tCtrl+S", MF_OWNERDRAW, 702);
    menu.AppendItem(static_cast<LPCSTR>(nullptr), 0, 0);
    menu.AppendItem("Show &grid", MF_OWNERDRAW, 703);
    menu.AppendItem("&Print\tCtrl+P", MF_OWNERDRAW, 704);
    menu.AppendItem("E&xit", MF_OWNERDRAW, 705);
    menu.LoadToolbar(kTestToolbar);
    menu.ModifyItemColor("&Print\tCtrl+P", 704, RGB(230, 140, 30));
    // One state per item, in order: Open selected, Show grid checked, Exit grayed, and the rest
    // plain.
    const UINT states[] = {ODS_SELECTED, 0, 0, ODS_CHECKED, 0, ODS_GRAYED};
    int width = 0;
    std::vector<int> heights;
    for (const auto& item : menu.Items()) {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_MENU;
        mis.itemData = reinterpret_cast<UINT_PTR>(item.get());
        menu.MeasureItem(&mis);
        // Each item's measured width plus 24 pixels of room; the column takes the widest of them.
        width = std::max(width, int(mis.itemWidth) + 24);
        heights.push_back(int(mis.itemHeight));
    }
    // The column's height is the sum of the measured item heights.
    const int height = std::accumulate(heights.begin(), heights.end(), 0);
    // Two columns side by side, classic on the left and flat on the right, with a 10-pixel margin
    // around them and 10 pixels between.
    HBITMAP sheet = make_bitmap(2 * width + 30, height + 20, [&](CDC& dc) {
        dc.FillSolidRect(0, 0, 2 * width + 30, height + 20, RGB(58, 110, 165));
        for (int look = 0; look < 2; ++look) {
            int y = 10;
            for (std::size_t i = 0; i < menu.Items().size(); ++i) {
                DRAWITEMSTRUCT dis;
                dis.CtlType = ODT_MENU;
                dis.itemState = states[i];
                dis.hDC = dc.m_hDC;
                // A column starts at x = 10 for the classic look and at 10 + width + 10 for the
                // flat one; rows stack by the measured heights.
                dis.rcItem = RECT{10 + look * (width + 10), y, 10 + look * (width + 10) + width,
                                  y + heights[i]};
                dis.itemData = reinterpret_cast<UINT_PTR>(menu.Items()[i].get());
                if (look == 0) {
                    menu.DrawItem(&dis);
                } else {
                    menu.DrawItemFlat(&dis);
                }
                y += heights[i];
            }
        }
    });
    // Written to a file so a person can compare both looks side by side.
    save_bmp(sheet, zel::testing::output_dir() + "/ico-menu-looks.bmp");
    EXPECT_EQ(heights[2], 10); // half of the margin and the toolbar image height
    // The first item is selected, and in the classic look the highlight fills its middle.
    EXPECT_EQ(pixel(sheet, 10 + width / 2, 10 + heights[0] / 2), ::GetSysColor(COLOR_HIGHLIGHT));
    ::DeleteObject(sheet);
}
