// Part identifiers, the defaults of a part record and of a whole part model.

#include "face_state.h"

#include <cstring>

namespace zel::engine {
namespace {

// One entry per slot: the part identifier, the default name copied into its record, and whether
// the slot is mirrored.
struct PartDefault {
    int id;
    const char* name;
    bool mirrored;
};

// In slot order (ZelFaceSlot).
constexpr PartDefault kParts[kZelFaceParts] = {
    {kZelPartLeftEye, "EYE222", false},      {kZelPartRightEye, "EYE222", true},
    {kZelPartLeftBrow, "BROW2", false},      {kZelPartRightBrow, "BROW2", true},
    {kZelPartNose, "NOSE2", false},          {kZelPartMouth, "MOUTH22", false},
    {kZelPartFaceEdge, "FACE_EDGE", false},  {kZelPartBackground, "FACE_BKGND", false},
    {kZelPartGlasses, "GLASSES_STD", false},
};

// One grey shared by the background part's default colour and the fill of the face's colour image
// in face_record_init.
constexpr unsigned char kCanvasGrey = 192;

} // namespace

// Linear search of kParts, so the slot index follows ZelFaceSlot order; an unknown id gives -1.
int part_slot_by_id(int id) {
    for (int slot = 0; slot < kZelFaceParts; ++slot) {
        if (kParts[slot].id == id) {
            return slot;
        }
    }
    return -1;
}

bool part_slot_mirrored(int slot) {
    // An out-of-range slot, including the -1 from part_slot_by_id, reads as not mirrored.
    return slot >= 0 && slot < kZelFaceParts && kParts[slot].mirrored;
}

_zel_object* part_record_by_id(int id) {
    const int slot = part_slot_by_id(id);
    // The record lives in the current face's parts array; an unknown id gives nullptr.
    return slot < 0 ? nullptr : &current_face().parts[slot];
}

_zel_object* loaded_part_by_id(int id) {
    _zel_object* part = part_record_by_id(id);
    // A record that exists but has IsLoaded 0 also gives nullptr.
    return part != nullptr && part->IsLoaded != 0 ? part : nullptr;
}

void part_object_init(_zel_object* object) {
    if (object == nullptr) {
        return;
    }
    // The name is rewritten only for known ids; strncpy does not terminate a name that fills the
    // buffer, hence the explicit terminator.
    const int slot = part_slot_by_id(object->nOid);
    if (slot >= 0) {
        std::strncpy(object->name, kParts[slot].name, sizeof object->name);
        object->name[sizeof object->name - 1] = '\0';
    }
    object->IsLoaded = 0;
    object->lx = 0;
    object->ly = 0;
    object->Display = 1;
    object->Gender = 6;
    object->Scale = 1.0;
    object->color = object->nOid == kZelPartBackground
                        ? _pixel{kCanvasGrey, kCanvasGrey, kCanvasGrey, 0}
                        : _pixel{0, 0, 0, 0};
    object->aux4 = 0;
    object->bmCols = 0;
    object->bmRows = 0;
    object->bmReady = 0;
    // Only the face edge keeps its bitmap pointer, refilled with 1; every other part has the
    // pointer cleared.
    if (object->nOid != kZelPartFaceEdge) {
        object->bitmap = nullptr;
    } else if (object->bitmap != nullptr) {
        // The face edge's bitmap is always the 720 x 960 face-edge holder.
        bw_array_fill(object->bitmap, kCanvasCols, kCanvasRows, 1);
    }
}

void face_record_init(_zel_face* face) {
    if (face == nullptr) {
        return;
    }
    face->nSex = 6;
    for (int slot = 0; slot < kZelFaceParts; ++slot) {
        // nOid must be set before part_object_init, which looks up the default name by it.
        face->parts[slot].nOid = kParts[slot].id;
        part_object_init(&face->parts[slot]);
    }
    face->nExpression = 50;
    face->bBackedUp = 0;
    for (auto& name : face->backupNames) {
        name[0] = '\0';
    }
    face->colSize = 0;
    face->rowSize = 0;
    // The colour image is filled only when it is allocated.
    if (face->clrImage != nullptr) {
        pixel_array_fill_grey(face->clrImage, kCanvasCols, kCanvasRows, kCanvasGrey);
    }
    face->bDrawn = 0;
}

} // namespace zel::engine

// Exposes IsLoaded by part id, with 0 for an unknown id.
int zel_object_loaded(int id) {
    const _zel_object* part = zel::engine::part_record_by_id(id);
    return part == nullptr ? 0 : part->IsLoaded;
}
