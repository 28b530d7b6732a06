#pragma once
#include "base/string_buffer.h"

// Control type ids: the answers of the type-word table and the "Type" values
// of dialog files.
namespace CtrlType {
enum : int {
    NullCtrl = 0,
    Button = 1,
    DefButton = 2,
    RefFileButton = 3,
    RefDirButton = 4,
    RefColorButton = 5,
    RefFontButton = 6,
    List = 7,
    Check = 8,
    RdBtn = 9,
    Radio = 10,
    Edit = 11,
    MlEdit = 12,
    PwdEdit = 13,
    Combo = 14,
    CmbList = 15,
    Text = 16,
    Spin = 17,
    Track = 18,
    HLine = 19,
    VLine = 20,
    Tree = 21,
    LView = 22,
    ChkList = 23,
    Frame = 24,
    Group = 25,
    Tab = 26,
    OkCancel = 27,
    NewPage = 28,
    NewColumn = 29,
    Unknown = 30,
};
}  // namespace CtrlType

// One row of the type-word table; a row of length 0 ends the table and its id
// answers every word that is not in it.
struct ControlTypeRow {
    int length;
    const char* word;
    int id;
};

extern const ControlTypeRow kControlTypeTable[];

// The id of a type word, ignoring ASCII letter case; CtrlType::Unknown for an
// empty or unknown word.
int LookupControlType(const StringBuffer& word);
