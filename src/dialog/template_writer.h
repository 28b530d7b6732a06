#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_buffer.h"

// A rectangle of a template item, in dialog-template units.
struct ItemRect {
    uint16_t x = 0, y = 0, cx = 0, cy = 0;
};

// An in-memory dialog template (DLGTEMPLATE in DS_SETFONT form followed by
// DLGITEMTEMPLATE records).  Storage is in 32-bit words, so the template and
// every record start on a 4-byte boundary.
class DialogTemplate {
public:
    DialogTemplate() = default;
    DialogTemplate(std::vector<uint32_t> words, size_t size) : words_(std::move(words)), size_(size) {}

    explicit operator bool() const { return size_ != 0; }
    const DLGTEMPLATE* Get() const { return size_ ? reinterpret_cast<const DLGTEMPLATE*>(words_.data()) : nullptr; }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(words_.data()); }
    size_t Size() const { return size_; }

private:
    std::vector<uint32_t> words_;
    size_t size_ = 0;
};

// The one builder of dialog templates.  It owns its buffer, grows it when a
// size estimate was short, aligns every item itself and hands out the control
// ids of one page.
//
// Ids: the counter starts at the page's first id and runs upward; an OK/Cancel
// pair takes fixed ids (high byte | 1, high byte | 2) and sends the counter back
// to high byte | 3.  Ids already given on this page are skipped, so windows
// after such a pair never repeat the ids of the page's first windows.
class TemplateWriter {
public:
    // reserveBytes: the expected size (an upper bound computed by the layout).
    explicit TemplateWriter(int reserveBytes = 0);

    // The template header; cdit is filled in by Finish from the items written.
    void WriteHeader(DWORD style, DWORD exStyle, uint16_t x, uint16_t y, uint16_t cx, uint16_t cy,
                     const StringBuffer& title, uint16_t pointSize, const StringBuffer& face);

    // Item rectangle of the next AppendItem, in dialog-template units.
    void SetRect(uint16_t x, uint16_t y, uint16_t cx, uint16_t cy);
    void SetRect(const ItemRect& r) { SetRect(r.x, r.y, r.cx, r.cy); }

    void StartIds(uint16_t first);
    // The next id of the counter that no window of this page has yet.
    uint16_t TakeId();
    // Moves the counter so that the next n ids it gives are consecutive.
    void ReserveRun(int n);
    // High byte of the page's ids | low (used by the OK/Cancel pair).
    uint16_t TakeFixedId(uint8_t low);
    // Whether high byte | low is already some window's id on this page.
    bool FixedIdTaken(uint8_t low) const { return used_[static_cast<uint16_t>((firstId_ & 0xFF00) | low)]; }
    // Sends the counter back to high byte | low.
    void ContinueFrom(uint8_t low);

    // Appends one item at the pending rectangle.  className null means the
    // predefined class classAtom.
    void AppendItem(DWORD style, DWORD exStyle, uint16_t id, WORD classAtom, const char* className,
                    const StringBuffer& text);

    int ItemCount() const { return items_; }
    size_t Size() const { return size_; }

    // The finished template; empty when it holds more items than a template
    // can count (65535).
    DialogTemplate Finish();

private:
    void Align4();
    void PutWord(uint16_t value);
    void PutDword(uint32_t value);
    void PutText(const StringBuffer& text);  // CP932 to NUL-terminated UTF-16
    void PutAsciiText(const char* text);
    uint8_t* Reserve(size_t bytes);

    std::vector<uint32_t> words_;
    size_t size_ = 0;
    int items_ = 0;
    bool header_ = false;
    uint16_t rect_[4] = {0, 0, 0, 0};
    uint16_t nextId_ = 0;
    uint16_t firstId_ = 0;
    std::vector<bool> used_;
};
