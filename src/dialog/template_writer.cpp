/*
 * Builds a dialog template in memory in the layout the system's dialog functions read:
 * WriteHeader, then AppendItem for each control, then Finish, which fills in the item count and
 * hands the buffer over. The bytes lie in 4-byte words, which gives the alignment the items need.
 * A rectangle from SetRect holds for the items appended after it. Ids are handed out separately,
 * from a map of used ids that StartIds clears.
 */
#include "dialog/template_writer.h"

#include <cstring>

namespace {

constexpr size_t kCditOffset = 8;  // DLGTEMPLATE: style, dwExtendedStyle, then cdit

}  // namespace

TemplateWriter::TemplateWriter(int reserveBytes) : used_(0x10000, false) {
    if (reserveBytes > 0) words_.reserve((static_cast<size_t>(reserveBytes) + 3) / 4);
}

// The pointer holds only until the next call, since growing may move the words. Words left from a
// template begun earlier are not cleared, so each caller must fill its bytes.
uint8_t* TemplateWriter::Reserve(size_t bytes) {
    size_t end = size_ + bytes;
    size_t words = (end + 3) / 4;
    if (words > words_.size()) words_.resize(words, 0);
    uint8_t* p = reinterpret_cast<uint8_t*>(words_.data()) + size_;
    size_ = end;
    return p;
}

void TemplateWriter::Align4() {
    size_t pad = (4 - size_ % 4) % 4;
    if (pad) std::memset(Reserve(pad), 0, pad);
}

void TemplateWriter::PutWord(uint16_t value) { std::memcpy(Reserve(2), &value, 2); }

void TemplateWriter::PutDword(uint32_t value) { std::memcpy(Reserve(4), &value, 4); }

void TemplateWriter::PutText(const StringBuffer& text) {
    int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text.c_str(), -1, nullptr, 0);
    if (n <= 0) {
        PutWord(0);
        return;
    }
    uint8_t* p = Reserve(static_cast<size_t>(n) * 2);
    // p is 2-aligned: every field before a text is a whole number of WCHARs.
    int written = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text.c_str(), -1, reinterpret_cast<LPWSTR>(p), n);
    if (written != n) std::memset(p, 0, static_cast<size_t>(n) * 2);
}

void TemplateWriter::PutAsciiText(const char* text) {
    for (const char* c = text; *c; ++c) PutWord(static_cast<unsigned char>(*c));
    PutWord(0);
}

void TemplateWriter::WriteHeader(DWORD style, DWORD exStyle, uint16_t x, uint16_t y, uint16_t cx, uint16_t cy,
                                 const StringBuffer& title, uint16_t pointSize, const StringBuffer& face) {
    size_ = 0;
    items_ = 0;
    header_ = true;
    PutDword(style);
    PutDword(exStyle);
    PutWord(0);  // cdit, set by Finish
    PutWord(x);
    PutWord(y);
    PutWord(cx);
    PutWord(cy);
    PutWord(0);  // no menu
    PutWord(0);  // the dialog class
    PutText(title);
    PutWord(pointSize);
    PutText(face);
    Align4();
}

void TemplateWriter::SetRect(uint16_t x, uint16_t y, uint16_t cx, uint16_t cy) {
    rect_[0] = x;
    rect_[1] = y;
    rect_[2] = cx;
    rect_[3] = cy;
}

void TemplateWriter::StartIds(uint16_t first) {
    firstId_ = first;
    nextId_ = first;
    used_.assign(0x10000, false);
}

uint16_t TemplateWriter::TakeId() {
    // nextId_ wraps from 0xFFFF to 0, and the guard ends the search when all 0x10000 ids are
    // taken.
    for (int guard = 0; guard < 0x10000 && used_[nextId_]; ++guard) ++nextId_;
    uint16_t id = nextId_++;
    used_[id] = true;
    return id;
}

// Moves nextId_ to n free ids in a row without marking them; the next n TakeId calls take them.
// With nextId_ at 0x101, 0x103 used and n = 3, the run breaks at 0x103 and starts again at 0x104.
void TemplateWriter::ReserveRun(int n) {
    if (n <= 1) return;
    uint16_t start = nextId_;
    int free = 0;
    for (int step = 0; step < 0x10000 + n && free < n; ++step) {
        uint16_t id = static_cast<uint16_t>(start + free);
        if (used_[id]) {
            start = static_cast<uint16_t>(id + 1);
            free = 0;
        } else {
            ++free;
        }
    }
    nextId_ = start;
}

uint16_t TemplateWriter::TakeFixedId(uint8_t low) {
    // With a first id of 0x0201, low 5 gives 0x0205. It is marked so that TakeId passes over it.
    uint16_t id = static_cast<uint16_t>((firstId_ & 0xFF00) | low);
    used_[id] = true;
    return id;
}

void TemplateWriter::ContinueFrom(uint8_t low) { nextId_ = static_cast<uint16_t>((firstId_ & 0xFF00) | low); }

void TemplateWriter::AppendItem(DWORD style, DWORD exStyle, uint16_t id, WORD classAtom, const char* className,
                                const StringBuffer& text) {
    Align4();
    PutDword(style);
    PutDword(exStyle);
    for (uint16_t v : rect_) PutWord(v);
    PutWord(id);
    if (className) {
        PutAsciiText(className);
    } else {
        // 0xFFFF says that a class atom follows instead of a class name.
        PutWord(0xFFFF);
        PutWord(classAtom);
    }
    PutText(text);
    PutWord(0);  // no creation data
    Align4();
    ++items_;
}

DialogTemplate TemplateWriter::Finish() {
    // The count field has 16 bits, so more items than that give an empty template, as does a
    // missing header.
    if (!header_ || items_ > 0xFFFF) return DialogTemplate();
    Align4();
    uint16_t count = static_cast<uint16_t>(items_);
    std::memcpy(reinterpret_cast<uint8_t*>(words_.data()) + kCditOffset, &count, 2);
    size_t size = size_;
    words_.resize((size + 3) / 4);
    return DialogTemplate(std::move(words_), size);
}
