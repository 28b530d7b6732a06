#include "text/trimming.h"

#include "base/char_class.h"

StringBuffer TrimLeft(const StringBuffer& text) {
    const char* s = text.c_str();
    int i = 0;
    while (CharClass::IsSpace(s[i])) ++i;
    return i == 0 ? text : text.Mid(i);
}

StringBuffer TrimRight(const StringBuffer& text) {
    const char* s = text.c_str();
    int len = text.Length();
    int keep = len;
    while (keep > 0 && CharClass::IsSpace(s[keep - 1])) --keep;
    if (keep == len) return text;
    // No white-space byte is a trail byte, but a lead byte takes whatever byte
    // follows it: only the first trailing white-space byte can belong to the
    // character before it, and only when that character starts with a lead
    // byte.  Where characters start is found from the lead-byte run before.
    if (keep > 0 && CharClass::IsLead(s[keep - 1]) && CharClass::StartsCharAt(s, keep - 1)) ++keep;
    return text.Mid(0, keep);
}
