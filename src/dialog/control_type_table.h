#pragma once
#include "base/string_buffer.h"
#include "dialog/control_kinds.h"

// Control type ids: the answers of the type-word table and the "Type" values
// of dialog files.
namespace CtrlType {
#define TOV_KIND_ID(name, word, cls) name,
enum : int {
    TOV_CONTROL_KINDS(TOV_KIND_ID)
    // Answers every word that is not a type word.
    Unknown,
};
#undef TOV_KIND_ID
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
