// Run-time classes, message-map lookup, command routing and update handlers.

#include "zel/platform/message_map.h"

#include "zel/platform/menu.h"
#include "zel/platform/wnd.h"

// Gives each class a run-time descriptor chained to its base's, and searches message maps from the
// most derived class's map toward the root to find handlers. FindEntry returns the first entry for
// a message; for commands, the notification code and the id range must also match. OnCmdMsg runs
// command handlers, and treats the update pass and the "is there a handler" probe specially.
// CCmdUI carries one item's update state: DoUpdate sends it through OnCmdMsg as
// CN_UPDATE_COMMAND_UI, and Enable and SetCheck apply the result to a menu item by position or to
// a window.
const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};
const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

// The walk starts at this class itself, so a class counts as derived from itself, and it ends at
// the root, whose base is null.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base) {
            return TRUE;
        }
    }
    return FALSE;
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetThisMessageMap() {
    // The root map holds only the terminator, an entry whose invoke is null, which ends every
    // entry scan.
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

// Maps are searched most derived first and entries in order, so the first match wins. For
// WM_COMMAND and its reflected form the code must match and the id must lie in the inclusive range
// idFirst..idLast; an entry for 100..110 matches id 105.
const MessageMapEntry* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->invoke != nullptr; ++e) {
            if (e->message != message) {
                continue;
            }
            const bool isCommand = message == WM_COMMAND || message == WM_REFLECT_BASE + WM_COMMAND;
            if (!isCommand || (e->code == code && id >= e->idFirst && id <= e->idLast)) {
                return e;
            }
        }
        if (map->base == nullptr) {
            break;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra) {
    // Only the low 16 bits of the identifier take part, as WM_COMMAND carries them: 0x10065 is
    // looked up as 0x65.
    const UINT lowId = WORD(id);
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->invoke != nullptr; ++e) {
            if (e->message != WM_COMMAND || e->code != UINT(code) || lowId < e->idFirst ||
                lowId > e->idLast) {
                continue;
            }
            LRESULT result = 0;
            // m_bContinueRouting is reset before the call. A handler that sets it back to TRUE
            // makes the item count as not handled, and the search stops here either way.
            if (code == CN_UPDATE_COMMAND_UI) {
                auto* ui = static_cast<CCmdUI*>(extra);
                ui->m_bContinueRouting = FALSE;
                e->invoke(this, lowId, reinterpret_cast<LPARAM>(ui), &result);
                return !ui->m_bContinueRouting;
            }
            if (extra == reinterpret_cast<void*>(std::intptr_t(-1))) {
                return TRUE; // only asking whether a handler exists
            }
            // A handler that returns zero lets the search go on to later entries and to base maps.
            if (e->invoke(this, lowId, reinterpret_cast<LPARAM>(extra), &result)) {
                return TRUE;
            }
        }
        if (map->base == nullptr) {
            break;
        }
    }
    return FALSE;
}

// m_bEnableChanged lets DoUpdate tell whether a handler chose a state. Menu items are addressed by
// position m_nIndex; without a menu, the window in m_pOther is enabled instead.
void CCmdUI::Enable(BOOL on) {
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
    if (m_pMenu != nullptr) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    } else if (m_pOther != nullptr) {
        m_pOther->EnableWindow(on);
    }
}

void CCmdUI::SetCheck(int check) {
    m_nCheck = check;
    if (m_pMenu != nullptr) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
}

// m_bEnableChanged is cleared first, so a handler that called Enable keeps its choice instead of
// the automatic disable, even when it left the item unhandled.
BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        // An item whose command nobody handles is disabled.
        const BOOL has =
            target->OnCmdMsg(m_nID, CN_COMMAND, reinterpret_cast<void*>(std::intptr_t(-1)));
        Enable(has);
    }
    return handled;
}
