// Resources by number: registries for the tables in code, pictures from Qt's resource system
// (the program's own under ":/zel/res", a loaded resource library's under its own root).

#include "gdi_objects.h"
#include "resource_records.h"
#include "window_record.h"

#include "zel/platform/resources.h"
#include "zel/platform/system.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QResource>

#include <map>
#include <memory>
#include <set>

namespace zel::platform::detail {

// The object that HINSTANCE and HMODULE handles point to: the program's single module or one per
// library loaded by LoadLibraryEx. root prefixes every file lookup in picture_path, LoadString and
// FindResource.
struct Module {
    QString root;    // ":/zel/res" for the program
    QString rccPath; // the compiled resource file of a library
    // The root that LoadLibraryEx registered the library's resource file under, such as "/lib1";
    // FreeLibrary passes it with rccPath to unregister it.
    QString mapRoot;
    std::map<QString, QByteArray> cache; // resources handed out by LoadResource
};

namespace {
// Tables keyed by resource number, filled by the register_ functions and read by the lookups
// below; registering a number again replaces its entry.
struct Registry {
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::vector<MenuItemTemplate>> menus;
    std::map<UINT, std::vector<ACCEL>> accelerators;
    std::map<UINT, std::string> strings;
    std::map<UINT, QPoint> hotSpots;
    // Built on first LoadAccelerators of a number and kept, so repeated loads give the same
    // handle.
    std::map<UINT, std::unique_ptr<AccelTable>> accelTables;
    // The binary forms FindResource hands out for menus registered in code. A form replaced by
    // registering the number again is kept, as earlier handles point into it.
    std::map<UINT, QByteArray> menuRecords;
    std::vector<QByteArray> replacedRecords;
};
Registry& registry() {
    // Made once and never destroyed, so lookups still work while other statics are torn down.
    static auto* r = new Registry;
    return *r;
}

// The registered menu record named `name`, or null.
const QByteArray* registered_menu_record(LPCTSTR name) {
    // Only numbered menus are registered; a string name returns null and FindResource goes on to
    // the module's files.
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const auto& records = registry().menuRecords;
    // A numbered name carries its number in the pointer value itself.
    auto it = records.find(UINT(reinterpret_cast<std::uintptr_t>(name)));
    return it != records.end() ? &it->second : nullptr;
}

Module& program_module() {
    // The program module has no resource file of its own to unregister, and FreeLibrary refuses it
    // because it is never in library_set.
    static auto* m = new Module{":/zel/res", {}, {}, {}};
    return *m;
}
// Set only by SetLastError and LoadLibraryEx; one value for the whole program.
DWORD g_lastError = 0;
// Counts successful file checks in LoadLibraryEx, so each library gets a distinct map root;
// numbers are never reused after FreeLibrary.
int g_libraryCount = 0;

// Any kind other than icon or cursor is looked for among bitmaps.
const char* folder_of(UINT kind) {
    switch (kind) {
    case IMAGE_ICON:
        return "icon";
    case IMAGE_CURSOR:
        return "cursor";
    default:
        return "bitmap";
    }
}

// A numbered name becomes its decimal text, so name 130 is looked for as "130"; a string is read
// as UTF-8.
QString name_of(LPCTSTR name) {
    return IS_INTRESOURCE(name) ? QString::number(reinterpret_cast<std::uintptr_t>(name))
                                : QString::fromUtf8(name);
}

// The file of picture `name` of `kind` in `module`, or an empty string.
QString picture_path(Module* module, UINT kind, LPCTSTR name) {
    // For bitmap 130 of the program this tries ":/zel/res/bitmap/130.bmp", then .png, .ico and
    // .cur, and the first file that exists wins.
    const QString base = module->root + "/" + folder_of(kind) + "/" + name_of(name);
    for (const char* ext : {".bmp", ".png", ".ico", ".cur"}) {
        if (QFile::exists(base + ext)) {
            return base + ext;
        }
    }
    return {};
}

// Maps the listed numbers to Qt cursor shapes and returns null for any other, so LoadImage then
// looks for the program's own cursor of that number. Each stock cursor object is made once and
// kept, with a transparent 32×32 picture, since stockShape carries the shape.
HCURSOR stock_cursor(UINT id) {
    static auto& cursors = *new std::map<UINT, std::unique_ptr<IconObject>>;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (id) {
    case 32513:
        shape = Qt::IBeamCursor;
        break;
    case 32515:
        shape = Qt::CrossCursor;
        break;
    case 32646:
        shape = Qt::SizeAllCursor;
        break;
    case 32644:
        shape = Qt::SizeHorCursor;
        break;
    case 32645:
        shape = Qt::SizeVerCursor;
        break;
    case 32649:
        shape = Qt::PointingHandCursor;
        break;
    case 32512:
        shape = Qt::ArrowCursor;
        break;
    default:
        return nullptr;
    }
    auto& c = cursors[id];
    if (!c) {
        c = std::make_unique<IconObject>();
        c->stock = true;
        c->cursor = true;
        c->stockShape = int(shape);
        c->image = QImage(32, 32, QImage::Format_ARGB32);
        c->image.fill(0);
    }
    return c.get();
}

std::set<const Module*>& library_set() {
    static auto* set = new std::set<const Module*>;
    return *set;
}

// The module to search: the program's when none is given; null for a freed library.
Module* module_of(HINSTANCE instance) {
    if (instance == nullptr) {
        return &program_module();
    }
    // A pointer is accepted only while it is the program module or still in library_set, so a
    // freed library's handle is compared but never read through.
    return instance == &program_module() || library_set().count(instance) != 0 ? instance : nullptr;
}

} // namespace
} // namespace zel::platform::detail

using namespace zel::platform::detail;

namespace zel::platform {
// The template is overwritten in its map node, so pointers from find_dialog and FindResource see
// the new one.
void register_dialog(UINT id, DialogTemplate tmpl) {
    registry().dialogs[id] = std::move(tmpl);
}
void register_menu(UINT id, std::vector<MenuItemTemplate> items) {
    auto [slot, inserted] = registry().menuRecords.try_emplace(id);
    if (!inserted) {
        registry().replacedRecords.push_back(std::move(slot->second));
    }
    // The record is built from items before they are moved into menus below.
    slot->second = menu_template_record(items);
    registry().menus[id] = std::move(items);
}
void register_accelerators(UINT id, std::vector<ACCEL> entries) {
    registry().accelerators[id] = std::move(entries);
    // Dropping the built table makes the next LoadAccelerators copy the new entries.
    registry().accelTables.erase(id);
}
void register_strings(std::initializer_list<std::pair<UINT, const char*>> strings) {
    for (const auto& s : strings) {
        registry().strings[s.first] = s.second;
    }
}
// Used by LoadImage only for cursors loaded by number; otherwise a cursor's hot spot is its
// centre.
void register_cursor_hotspot(UINT id, int x, int y) {
    registry().hotSpots[id] = QPoint(x, y);
}
const DialogTemplate* find_dialog(UINT id) {
    auto it = registry().dialogs.find(id);
    return it != registry().dialogs.end() ? &it->second : nullptr;
}
const std::vector<MenuItemTemplate>* find_menu(UINT id) {
    auto it = registry().menus.find(id);
    return it != registry().menus.end() ? &it->second : nullptr;
}
} // namespace zel::platform

HINSTANCE AfxGetInstanceHandle() {
    return &program_module();
}
HINSTANCE AfxGetResourceHandle() {
    return &program_module();
}
// Ignores its arguments, so lookups through it always search the program module.
HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR) {
    return &program_module();
}

// Resolves the picture file in this order: a stock cursor for a numbered cursor without a module,
// a file path for LR_LOADFROMFILE with a string name, else the module's picture folder; an unknown
// or freed module, a missing file or an unreadable picture gives null.
HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int width, int height, UINT flags) {
    ensure_application();
    // Without a module a cursor number names a stock cursor, else one of the program's own.
    if (instance == nullptr && IS_INTRESOURCE(name) && type == IMAGE_CURSOR) {
        if (HCURSOR stock = stock_cursor(UINT(reinterpret_cast<std::uintptr_t>(name)))) {
            return stock;
        }
    }
    const QString path =
        (flags & LR_LOADFROMFILE) && !IS_INTRESOURCE(name)
            ? QString::fromUtf8(name)
            : (module_of(instance) != nullptr ? picture_path(module_of(instance), type, name)
                                              : QString());
    if (path.isEmpty()) {
        return nullptr;
    }
    QImage img(path);
    if (img.isNull()) {
        return nullptr;
    }
    // Scaled only when both sizes are positive and differ: a 64×64 file loaded at 32×32 is
    // smoothly shrunk, while 0 for either keeps the file's size.
    if (width > 0 && height > 0 && img.size() != QSize(width, height)) {
        img = img.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Bitmaps drop transparency; icons and cursors keep it in ARGB32.
    if (type == IMAGE_BITMAP) {
        auto* b = new BitmapObject;
        b->image = img.convertToFormat(QImage::Format_RGB32);
        return b;
    }
    auto* icon = new IconObject;
    icon->image = img.convertToFormat(QImage::Format_ARGB32);
    icon->cursor = type == IMAGE_CURSOR;
    // A 32×32 cursor gets the hot spot (16, 16) unless one is registered for its number.
    icon->hotSpot = QPoint(icon->image.width() / 2, icon->image.height() / 2);
    if (icon->cursor && IS_INTRESOURCE(name)) {
        auto it = registry().hotSpots.find(UINT(reinterpret_cast<std::uintptr_t>(name)));
        if (it != registry().hotSpots.end()) {
            icon->hotSpot = it->second;
        }
    }
    return icon;
}

// A null instance is replaced by the program module, so unlike LoadCursor this never reaches the
// stock cursors.
HBITMAP LoadBitmap(HINSTANCE instance, LPCTSTR name) {
    return static_cast<HBITMAP>(LoadImage(instance != nullptr ? instance : AfxGetResourceHandle(),
                                          name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HICON LoadIcon(HINSTANCE instance, LPCTSTR name) {
    return static_cast<HICON>(LoadImage(instance != nullptr ? instance : AfxGetResourceHandle(),
                                        name, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

// The instance is passed through as given, so a null one lets a numbered cursor be a stock cursor.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name) {
    return static_cast<HCURSOR>(LoadImage(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR));
}

BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    return Attach(::LoadBitmap(AfxGetResourceHandle(), name));
}

// Registered strings are used only for the program module; other modules, or numbers never
// registered, are read from root/string/<id>.txt. The result counts bytes, not letters, and is 0
// with an empty buffer on any failure.
int LoadString(HINSTANCE instance, UINT id, LPTSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    Module* m = module_of(instance);
    if (m == nullptr) {
        buffer[0] = 0;
        return 0;
    }
    std::string text;
    auto it = registry().strings.find(id);
    if (m == &program_module() && it != registry().strings.end()) {
        text = it->second;
    } else {
        QFile f(m->root + "/string/" + QString::number(id) + ".txt");
        if (!f.open(QIODevice::ReadOnly)) {
            buffer[0] = 0;
            return 0;
        }
        text = f.readAll().toStdString();
    }
    // "née" is the bytes n, 0xC3, 0xA9, e; with bufferSize 3 n starts at 2, but byte 2 continues a
    // letter, so n drops to 1 and only "n" is copied.
    int n = std::min(int(text.size()), bufferSize - 1);
    // A string cut to the buffer ends before a letter whose bytes would not all fit, so that
    // what the caller shows stays readable text.
    while (n > 0 && n < int(text.size()) && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n;
    }
    std::memcpy(buffer, text.data(), std::size_t(n));
    buffer[n] = 0;
    return n;
}

// The module is ignored and only numbered names are found; the handle stays the same until the
// number is registered again.
HACCEL LoadAccelerators(HINSTANCE, LPCTSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const UINT id = UINT(reinterpret_cast<std::uintptr_t>(name));
    auto it = registry().accelerators.find(id);
    if (it == registry().accelerators.end()) {
        return nullptr;
    }
    auto& table = registry().accelTables[id];
    if (!table) {
        table = std::make_unique<AccelTable>();
        table->entries = it->second;
    }
    return table.get();
}

DWORD GetLastError() {
    return g_lastError;
}
void SetLastError(DWORD code) {
    g_lastError = code;
}

HMODULE LoadLibraryEx(LPCTSTR path, HANDLE, DWORD) {
    ensure_application();
    if (path == nullptr || *path == 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    const QFileInfo info(QString::fromUtf8(path));
    if (!info.exists()) {
        // A missing file sets one code when its folder exists and another when the folder is
        // missing too.
        SetLastError(info.dir().exists() ? 2 : 3);
        return nullptr;
    }
    // The first library is mapped under "/lib1", so its pictures are found under ":/lib1/res"; the
    // counter is raised even if registration then fails.
    const QString mapRoot = "/lib" + QString::number(++g_libraryCount);
    if (!QResource::registerResource(info.absoluteFilePath(), mapRoot)) {
        SetLastError(126);
        return nullptr;
    }
    SetLastError(0);
    auto* m = new Module{":" + mapRoot + "/res", info.absoluteFilePath(), mapRoot, {}};
    library_set().insert(m);
    return m;
}

// Only libraries from LoadLibraryEx are freed; the program module and unknown or already freed
// handles return FALSE.
BOOL FreeLibrary(HMODULE module) {
    if (module == nullptr || library_set().count(module) == 0) {
        return FALSE;
    }
    library_set().erase(module);
    QResource::unregisterResource(module->rccPath, module->mapRoot);
    delete module;
    return TRUE;
}

namespace {
// Only the listed type numbers have a folder; any other numbered type returns null, so
// FindResource finds nothing for it.
const char* type_folder(LPCTSTR type) {
    switch (reinterpret_cast<std::uintptr_t>(type)) {
    case 2:
        return "bitmap";
    case 4:
        return "menu";
    case 5:
        return "dialog";
    case 241:
        return "toolbar";
    default:
        return nullptr;
    }
}
} // namespace

// Tries in order: a registered dialog of the program (the handle is the DialogTemplate itself), a
// registered menu record of the program, then files under root/<type folder>/<name>, where a
// string type is itself the folder name.
HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type) {
    Module* m = module_of(module);
    if (m == nullptr) {
        return nullptr;
    }
    if (m == &program_module() && IS_INTRESOURCE(name) && type == RT_DIALOG) {
        return zel::platform::find_dialog(UINT(reinterpret_cast<std::uintptr_t>(name)));
    }
    if (m == &program_module() && type == RT_MENU) {
        if (const QByteArray* record = registered_menu_record(name)) {
            return record->constData();
        }
    }
    const char* folder = IS_INTRESOURCE(type) ? type_folder(type) : type;
    if (folder == nullptr) {
        return nullptr;
    }
    const QString base = m->root + "/" + folder + "/" + name_of(name);
    // The bare name comes first, so a file without an extension wins over the others.
    for (const char* ext : {"", ".bmp", ".png", ".ico", ".cur", ".txt", ".bin"}) {
        if (QFile::exists(base + ext)) {
            // The handle is the bytes themselves, so LockResource hands out what the caller
            // reads; a resource is read once and stays put while its module lives.
            auto [slot, inserted] = m->cache.try_emplace(base + ext);
            if (inserted) {
                QFile f(base + ext);
                if (!f.open(QIODevice::ReadOnly)) {
                    // The failed entry is removed so a later call tries the file again.
                    m->cache.erase(slot);
                    return nullptr;
                }
                slot->second = f.readAll();
            }
            return slot->second.constData();
        }
    }
    return nullptr;
}

// A handle already points at the data, so loading and locking hand it back unchanged.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return resource;
}

// Looks the handle up among the module's cached files, then among the program's current and
// replaced menu records; any other non-null handle is taken to be a registered dialog template.
DWORD SizeofResource(HMODULE module, HRSRC resource) {
    Module* m = module_of(module);
    if (m == nullptr) {
        return 0;
    }
    for (const auto& c : m->cache) {
        if (c.second.constData() == resource) {
            return DWORD(c.second.size());
        }
    }
    if (m == &program_module()) {
        for (const auto& [id, record] : registry().menuRecords) {
            if (record.constData() == resource) {
                return DWORD(record.size());
            }
        }
        for (const QByteArray& record : registry().replacedRecords) {
            if (record.constData() == resource) {
                return DWORD(record.size());
            }
        }
    }
    return resource != nullptr ? DWORD(sizeof(DialogTemplate)) : 0;
}

const void* LockResource(HGLOBAL data) {
    return data;
}
