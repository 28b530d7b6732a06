#include "dialog/control_type_table.h"

#include <cstring>

// Lengths come from the literals, so a row cannot disagree with its word.
#define TOV_KIND_ROW(name, word, cls) {static_cast<int>(sizeof(word) - 1), word, CtrlType::name},
const ControlTypeRow kControlTypeTable[] = {
    TOV_CONTROL_KINDS(TOV_KIND_ROW){0, "UNKNOWN", CtrlType::Unknown},
};
#undef TOV_KIND_ROW

int LookupControlType(const StringBuffer& word) {
    if (word.IsEmpty()) return CtrlType::Unknown;
    StringBuffer upper(word);
    upper.ToUpperAscii();
    const int length = upper.Length();
    const ControlTypeRow* row = kControlTypeTable;
    for (; row->length != 0; ++row) {
        if (row->length == length && std::memcmp(row->word, upper.c_str(), static_cast<size_t>(length)) == 0)
            return row->id;
    }
    return row->id;
}

// Dialog files store these ids: appending rows is fine, moving them is not.
static_assert(CtrlType::List == 7 && CtrlType::Radio == 10 && CtrlType::Tree == 21 && CtrlType::Tab == 26 &&
                  CtrlType::NewColumn == 29 && CtrlType::Unknown == 30,
              "control kind ids are stored in dialog files");
