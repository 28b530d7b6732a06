#pragma once
#include "base/link_list.h"
#include "base/string_buffer.h"

// One item of an option string: its text without enclosing quotes, and where
// it came from in the parser's text (offset of its first byte, or of its
// opening quote; span in bytes, quotes included).
struct CmdArgv {
    CmdArgv(const StringBuffer& text, int offset, int span) : text(text), offset(offset), span(span) {}

    StringBuffer text;
    int offset;
    int span;
};

// Splits a multi-value text argument into items and keeps the text in step
// when items are added or cut out.
class CmdLineParser : public LinkList<CmdArgv, 1> {
public:
    // Appends the items of text to the list; returns the item count.
    virtual int Parse(const StringBuffer& text) = 0;

    // Appends value as an item (not quoted) and " value" to the text; returns
    // the new count, or -1.
    int AddArgument(const StringBuffer& value);
    // Cuts item index (negative: the last) and the separators after it out of
    // the text and shifts later offsets back; returns the new count, or -1
    // when there is no such item.
    int RemoveArgument(int index);

    const StringBuffer& Text() const { return text_; }
    // Text of item index (negative: the last), or "" when there is none.
    StringBuffer ItemText(int index) const;

protected:
    explicit CmdLineParser(const StringBuffer& text) : text_(text) {}

private:
    StringBuffer text_;
};

// The parser of the library's option strings: items are separated by tabs,
// spaces and commas; "..." and '...' quote an item; a double-byte character is
// never split.
class RealCmdLineParser : public CmdLineParser {
public:
    explicit RealCmdLineParser(const StringBuffer& text = StringBuffer());
    int Parse(const StringBuffer& text) override;
};

// value without one pair of enclosing quotes: when value starts and ends with
// the same quote byte, its first item (or ""); otherwise value itself.
StringBuffer Unquoted(const StringBuffer& value);
