/*
 * Turns template bytes back into header and item structs, so that tests can compare fields instead
 * of raw memory. One cursor, pos_, moves through the bytes: Header() sets it to zero and leaves it
 * at the first record, and Items() calls Header() itself before it walks the records. Either can
 * therefore be called alone, or again. Bytes are fetched only after Need() has found enough of
 * them left; otherwise it throws std::runtime_error.
 */
#pragma once
// Reads an in-memory dialog template back, field by field, checking on the way
// that nothing lies beyond its end.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog/template_writer.h"

struct TemplateItem {
    size_t offset = 0;  // of the record in the template
    uint32_t style = 0, exStyle = 0;
    uint16_t x = 0, y = 0, cx = 0, cy = 0, id = 0;
    uint16_t classAtom = 0;  // 0 when the class is named
    std::wstring className;
    std::wstring text;
    uint16_t extra = 0;
};

struct TemplateHeader {
    uint32_t style = 0, exStyle = 0;
    uint16_t count = 0, x = 0, y = 0, cx = 0, cy = 0, menu = 0, windowClass = 0;
    std::wstring title;
    uint16_t pointSize = 0;
    std::wstring face;
    size_t firstItem = 0;  // offset of the first record
};

class TemplateReader {
public:
    // Keeps a pointer and a size, not the template, which has to outlive the reader.
    explicit TemplateReader(const DialogTemplate& t) : bytes_(t.Bytes()), size_(t.Size()) {}

    TemplateHeader Header() {
        TemplateHeader h;
        pos_ = 0;
        h.style = Dword();
        h.exStyle = Dword();
        h.count = Word();
        h.x = Word();
        h.y = Word();
        h.cx = Word();
        h.cy = Word();
        h.menu = Word();
        h.windowClass = Word();
        h.title = Text();
        h.pointSize = Word();
        h.face = Text();
        Align();
        h.firstItem = pos_;
        return h;
    }

    // Reads the header, then every record it counts.
    std::vector<TemplateItem> Items() {
        TemplateHeader h = Header();
        std::vector<TemplateItem> items;
        for (int i = 0; i < h.count; ++i) {
            Align();
            TemplateItem item;
            item.offset = pos_;
            item.style = Dword();
            item.exStyle = Dword();
            item.x = Word();
            item.y = Word();
            item.cx = Word();
            item.cy = Word();
            item.id = Word();
            // A first word of 0xFFFF says that the class follows as an atom in the next word. Any
            // other value is already the first character of a zero-ended name, so it is only
            // peeked at.
            if (Peek() == 0xFFFF) {
                Word();
                item.classAtom = Word();
            } else {
                item.className = Text();
            }
            item.text = Text();
            item.extra = Word();
            pos_ += item.extra;
            items.push_back(item);
        }
        // Taken without aligning, so it is the end of the last record's own data. End() gives 0
        // until Items() has run.
        end_ = pos_;
        return items;
    }

    size_t End() const { return end_; }

private:
    void Need(size_t n) const {
        if (pos_ + n > size_) throw std::runtime_error("read past the end of the template");
    }
    uint16_t Peek() const {
        Need(2);
        uint16_t v;
        std::memcpy(&v, bytes_ + pos_, 2);
        return v;
    }
    uint16_t Word() {
        uint16_t v = Peek();
        pos_ += 2;
        return v;
    }
    uint32_t Dword() {
        Need(4);
        uint32_t v;
        std::memcpy(&v, bytes_ + pos_, 4);
        pos_ += 4;
        return v;
    }
    std::wstring Text() {
        std::wstring s;
        for (uint16_t c; (c = Word()) != 0;) s.push_back(static_cast<wchar_t>(c));
        return s;
    }
    // Rounds up to a multiple of 4 counted from the template's start: 134 becomes 136, and 136
    // stays.
    void Align() { pos_ = (pos_ + 3) & ~static_cast<size_t>(3); }

    const uint8_t* bytes_;
    size_t size_;
    size_t pos_ = 0;
    size_t end_ = 0;
};
