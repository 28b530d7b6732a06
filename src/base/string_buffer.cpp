/*
 * Implements a byte string whose copies share one reference-counted representation until one of
 * them changes. Changing methods either call MakeUnique and edit in place, or build a fresh
 * representation and swap it in with SetRep. WritableBuffer hands out a raw pointer and clears
 * shareable; while it is clear, copies are made in full, and the next call that reaches Resync
 * measures the text again and sets it. Lengths are in bytes, while the methods ending in 2 work in
 * whole characters.
 */
#include "base/string_buffer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/char_class.h"
#include "base/text_memory.h"
#include "base/text_search.h"
#include "base/text_system.h"

namespace {

// The limit leaves room for rounding: even 0x7FFFFFF1 rounds up to 0x7FFFFFF8, which still fits an
// int. Callers that add sizes do so in long long, so that a sum too large is caught here instead
// of wrapping.
int CheckedSize(long long n) {
    if (n < 0 || n > 0x7FFFFFF0LL) throw std::bad_alloc();
    return static_cast<int>(n);
}

#if defined(__SANITIZE_ADDRESS__)
#define TOV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOV_ADDRESS_SANITIZER 1
#endif
#endif

// strlen, eight bytes at a time.  Words are read at aligned addresses only,
// so no read ever reaches into a page the text does not touch.  (An aligned
// word may reach past the text's own block, which AddressSanitizer rightly
// reports: its builds measure byte by byte.)
size_t MeasureText(const char* text) {
#ifdef TOV_ADDRESS_SANITIZER
    return std::strlen(text);
#endif
    const char* p = text;
    for (; reinterpret_cast<uintptr_t>(p) & 7; ++p)
        if (*p == 0) return static_cast<size_t>(p - text);
    const uint64_t ones = 0x0101010101010101ULL;
    const uint64_t highs = 0x8080808080808080ULL;
    for (;; p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        // Nonzero exactly when one of the eight bytes is zero: 0x00 gives 0xFF & 0xFF & 0x80 =
        // 0x80, while 0x41 gives 0x40 & 0xBE & 0x80 = 0 and 0x81 gives 0x80 & 0x7E & 0x80 = 0. The
        // byte loop below then finds which one it was.
        if ((w - ones) & ~w & highs) break;
    }
    while (*p) ++p;
    return static_cast<size_t>(p - text);
}

int SafeLength(const char* text) {
    return StringBuffer::IsReadable(text) ? CheckedSize(static_cast<long long>(MeasureText(text))) : -1;
}

}  // namespace

// ---------------------------------------------------------------- rep

StringBuffer_rep::StringBuffer_rep(const char* text, int len, int cap) {
    Allocate(len, cap);
    if (len > 0) std::memcpy(bytes, text, static_cast<size_t>(len));
}

// Leaves the first len bytes unset when the text goes to a separate block; Replace and Reverse2
// fill them all before the representation is used.
StringBuffer_rep::StringBuffer_rep(int len, int cap) { Allocate(len, cap); }

StringBuffer_rep* StringBuffer_rep::CopyShort(const char* text, int reserve) {
    // Copying and measuring in one pass works only while text, reserve and terminator fit the
    // inline bytes; otherwise null sends the constructor on to measure first.
    const int limit = kInlineBytes - 1 - reserve;
    if (limit < 0) return nullptr;
    auto* rep = new StringBuffer_rep(0, kInlineBytes);
    char* out = rep->inline_;
    int i = 0;
    for (; i < limit && text[i] != 0; ++i) out[i] = text[i];
    if (text[i] != 0) {
        delete rep;
        return nullptr;
    }
    rep->length = i;
    rep->capacity = RoundUp8(i + reserve + 1);
    return rep;
}

void StringBuffer_rep::Allocate(int len, int cap) {
    capacity = RoundUp8(len + 1 > cap ? len + 1 : cap);
    if (capacity <= kInlineBytes) {
        bytes = inline_;
        std::memset(inline_, 0, kInlineBytes);  // a fixed size: no call
    } else {
        bytes = TextMemory::AcquireBlock(static_cast<size_t>(capacity), &blockSize_);
        std::memset(bytes + len, 0, static_cast<size_t>(capacity - len));
    }
    length = len;
}

StringBuffer_rep::~StringBuffer_rep() {
    if (bytes != inline_) TextMemory::ReleaseBlock(bytes, blockSize_);
}

void* StringBuffer_rep::operator new(size_t size) { return TextMemory::AcquireObject(size); }

void StringBuffer_rep::operator delete(void* p, size_t size) { TextMemory::ReleaseObject(p, size); }

// needed counts the terminator. Growth happens in place while the bytes held suffice; otherwise
// the new block is taken before the old one is released, so that the contents can be copied
// across. Either way the added bytes are zeroed.
void StringBuffer_rep::Reserve(int needed) {
    if (needed <= capacity) return;
    int grown = RoundUp8(CheckedSize(needed));
    size_t held = bytes == inline_ ? static_cast<size_t>(kInlineBytes) : blockSize_;
    if (static_cast<size_t>(grown) > held) {
        size_t size = 0;
        char* p = TextMemory::AcquireBlock(static_cast<size_t>(grown), &size);
        std::memcpy(p, bytes, static_cast<size_t>(capacity));
        if (bytes != inline_) TextMemory::ReleaseBlock(bytes, blockSize_);
        bytes = p;
        blockSize_ = size;
    }
    std::memset(bytes + capacity, 0, static_cast<size_t>(grown - capacity));
    capacity = grown;
}

// ---------------------------------------------------------------- life cycle

bool StringBuffer::IsReadable(const char* p) { return text_system::IsReadableText(p); }

StringBuffer::StringBuffer(int reserve) {
    int cap = reserve < 0 ? 8 : RoundUp8(CheckedSize(static_cast<long long>(reserve) + 1));
    Attach(new StringBuffer_rep("", 0, cap));
}

StringBuffer::StringBuffer(const char* text, int length, int reserve) {
    if (!IsReadable(text)) {
        text = "";
        length = 0;
    }
    if (reserve < 0) reserve = 0;
    if (length < 0) {
        // Most export arguments are short: measure them while copying.
        if (StringBuffer_rep* rep = StringBuffer_rep::CopyShort(text, reserve)) {
            Attach(rep);
            return;
        }
        length = CheckedSize(static_cast<long long>(MeasureText(text)));
    }
    int cap = RoundUp8(CheckedSize(static_cast<long long>(length) + reserve + 1));
    Attach(new StringBuffer_rep(text, length, cap));
}

StringBuffer::StringBuffer(const std::string& text)
    : StringBuffer(text.c_str(), CheckedSize(static_cast<long long>(text.size()))) {}

StringBuffer::StringBuffer(const StringBuffer& other) {
    if (other.rep_->shareable) {
        Attach(other.rep_);
    } else {
        // The source may have been written through its raw pointer: copy it.
        const StringBuffer_rep* src = other.rep_;
        // The writer may have overwritten the terminator, so the search stops at capacity; the new
        // representation then makes room for one. The source stays unshareable, since its raw
        // pointer may still be in use.
        int len = static_cast<int>(strnlen(src->bytes, static_cast<size_t>(src->capacity)));
        Attach(new StringBuffer_rep(src->bytes, len, src->capacity));
    }
}

StringBuffer& StringBuffer::operator=(const StringBuffer& other) {
    if (this == &other || rep_ == other.rep_) return *this;
    StringBuffer copy(other);
    // The extra count keeps the representation alive when copy is destroyed: a full copy goes from
    // 1 to 2 and back to 1.
    copy.rep_->refCount++;
    Release();
    rep_ = copy.rep_;
    return *this;
}

StringBuffer::~StringBuffer() { Release(); }

void StringBuffer::Attach(StringBuffer_rep* rep) {
    rep_ = rep;
    rep_->refCount++;
}

void StringBuffer::Release() {
    if (rep_ && --rep_->refCount < 1) delete rep_;
    rep_ = nullptr;
}

void StringBuffer::SetRep(StringBuffer_rep* rep) {
    // Counted before Release, so that setting the representation already held cannot delete it.
    rep->refCount++;
    Release();
    rep_ = rep;
}

// The capacity MakeUnique would leave, without making the copy: a shared text of 10 bytes gives
// RoundUp8(13) = 16. Replace and Reverse2 use it to size the representation they build anyway.
int StringBuffer::UniqueCapacity() const {
    Resync();
    return rep_->refCount > 1 ? RoundUp8(rep_->length + 3) : rep_->capacity;
}

void StringBuffer::MakeUnique() {
    // Must come first: the copy below takes length bytes, and length may be stale while a raw
    // pointer is out.
    Resync();
    if (rep_->refCount > 1) {
        auto* fresh = new StringBuffer_rep(rep_->bytes, rep_->length, RoundUp8(rep_->length + 3));
        SetRep(fresh);
    }
}

// Runs from const readers as well, because the text may have changed behind length since
// WritableBuffer. Once shareable is set again, later writes through the old pointer are not
// measured, so a caller has to finish writing first or call WritableBuffer anew.
void StringBuffer::Resync() const {
    StringBuffer_rep* r = rep_;
    if (r->shareable) return;
    int len = static_cast<int>(strnlen(r->bytes, static_cast<size_t>(r->capacity)));
    // No zero was found in the whole block: strnlen gave capacity, and one more byte is needed for
    // the terminator. This may move the text, which ends the raw pointer.
    if (len >= r->capacity) r->Reserve(len + 1);
    std::memset(r->bytes + len, 0, static_cast<size_t>(r->capacity - len));
    r->length = len;
    r->shareable = 1;
}

// ---------------------------------------------------------------- changing

void StringBuffer::Assign(const char* text, int offset, int count) {
    int len = SafeLength(text);
    if (len >= 0 && text >= rep_->bytes && text < rep_->bytes + rep_->capacity) {
        // Assigning a part of ourselves: take a copy first.
        std::string tmp(text, static_cast<size_t>(len));
        Assign(tmp.c_str(), offset, count);
        return;
    }
    MakeUnique();
    // The block is kept and only emptied, so repeated assignments reuse it. Unreadable text still
    // gets here and leaves the text empty, as Append then adds nothing.
    std::memset(rep_->bytes, 0, static_cast<size_t>(rep_->length));
    rep_->length = 0;
    Append(text, offset, count);
}

StringBuffer& StringBuffer::Append(const char* text, int offset, int count) {
    int len = SafeLength(text);
    if (len <= 0 || offset < 0 || offset >= len) return *this;
    // A negative or too large count means the rest: for "abcdef", offset 4 and count -1, it
    // becomes 6 and then 2, which appends "ef".
    if (count < 0 || count > len) count = len;
    if (count > len - offset) count = len - offset;
    return AppendBytes(text + offset, count);
}

StringBuffer& StringBuffer::AppendBytes(const char* src, int count) {
    if (count <= 0) return *this;
    MakeUnique();
    StringBuffer_rep* r = rep_;
    // Reserve could release the very block src points into, so such bytes are copied out first;
    // the second call then sees a foreign pointer. If MakeUnique has just left a shared
    // representation, src still points into the old one, which its other owners keep alive.
    if (src >= r->bytes && src < r->bytes + r->capacity) {
        std::string tmp(src, static_cast<size_t>(count));
        return AppendBytes(tmp.data(), count);
    }
    r->Reserve(CheckedSize(static_cast<long long>(r->length) + count + 1));
    std::memcpy(r->bytes + r->length, src, static_cast<size_t>(count));
    r->length += count;
    r->bytes[r->length] = 0;
    return *this;
}

StringBuffer& StringBuffer::AppendChar(int byte) {
    char c = static_cast<char>(byte);
    if (c == 0) return *this;
    return AppendBytes(&c, 1);
}

StringBuffer& StringBuffer::AppendInt(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%-d", value);
    return Append(buf);
}

StringBuffer& StringBuffer::AppendUInt(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%-u", value);
    return Append(buf);
}

void StringBuffer::SetAt(int pos, int byte) {
    Resync();
    if (pos >= rep_->length) return;
    MakeUnique();
    if (pos < 0) pos = rep_->length - 1;
    if (static_cast<char>(byte) == 0) {
        // Storing the zero would leave length counting bytes behind the terminator, so the text is
        // cut here instead.
        Truncate(pos);
    } else {
        rep_->bytes[pos] = static_cast<char>(byte);
    }
}

void StringBuffer::Truncate(int n) {
    Resync();
    if (n < 0 || n >= rep_->length) return;
    MakeUnique();
    std::memset(rep_->bytes + n, 0, static_cast<size_t>(rep_->length - n));
    rep_->length = n;
}

char* StringBuffer::WritableBuffer() {
    MakeUnique();
    // Cleared only after MakeUnique, so an unshareable representation has a single owner.
    rep_->shareable = 0;
    return rep_->bytes;
}

char* StringBuffer::WritableBuffer(int n) {
    MakeUnique();
    rep_->Reserve(CheckedSize(static_cast<long long>(n) + 1));
    rep_->shareable = 0;
    return rep_->bytes;
}

int StringBuffer::Capacity() const {
    Resync();
    return rep_->capacity;
}

// ---------------------------------------------------------------- reading

const char* StringBuffer::c_str() const {
    Resync();
    return rep_->bytes;
}

int StringBuffer::Length() const {
    Resync();
    return rep_->length;
}

int StringBuffer::CharCount() const {
    Resync();
    return CharClass::CountChars(rep_->bytes, rep_->length);
}

int StringBuffer::CharIndexOf(int byteOffset) const {
    Resync();
    const char* s = rep_->bytes;
    int len = rep_->length;
    if (byteOffset > len) byteOffset = len;
    int chars = 0;
    // An offset inside a character counts that character too: in the bytes 0x82 0xA0 0x62, offsets
    // 1 and 2 both give 1, and 3 gives 2.
    for (int i = 0; i < byteOffset; i += CharClass::CharSize(s, len, i)) ++chars;
    return chars;
}

int StringBuffer::ByteOffsetOf(int charIndex) const {
    Resync();
    const char* s = rep_->bytes;
    int len = rep_->length;
    int i = 0;
    // Stops at the end of the text: in the bytes 0x82 0xA0 0x62 index 1 gives 2, and index 5 gives
    // 3, the length, which Mid2 answers with an empty text.
    for (int c = 0; c < charIndex && i < len; ++c) i += CharClass::CharSize(s, len, i);
    return i;
}

char StringBuffer::At(int index) const {
    Resync();
    int len = rep_->length;
    if (index < 0) index += len;
    if (index < 0 || index >= len) return 0;
    return rep_->bytes[index];
}

int StringBuffer::Compare(const char* text, int caseSensitive, int n) const {
    Resync();
    const char* s = rep_->bytes;
    if (!IsReadable(text)) return static_cast<signed char>(s[0]);
    if (n < 0) return text_system::Compare(s, text, caseSensitive != 0);
    if (n == 0) n = 1;
    for (int i = 0; i < n; ++i) {
        char a = s[i];
        char b = text[i];
        if (!caseSensitive) {
            if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
            if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        }
        // Bytes compare as signed, so 0x82 (-126) sorts before 'A' (65). If only one text has
        // ended, the bytes differ here; the check below thus stops when both have ended, and
        // neither is read past its terminator.
        if (a != b) return static_cast<signed char>(a) - static_cast<signed char>(b);
        if (a == 0) break;
    }
    return 0;
}

bool StringBuffer::operator==(const char* text) const {
    if (!IsReadable(text)) text = "";
    return std::strcmp(c_str(), text) == 0;
}

int StringBuffer::FindChar(int byte) const {
    Resync();
    const char* s = rep_->bytes;
    int len = rep_->length;
    char c = static_cast<char>(byte);
    if (c == 0) return len;
    for (int i = 0; i < len; i += CharClass::CharSize(s, len, i))
        if (s[i] == c) return i;
    return -1;
}

int StringBuffer::ReverseFindChar(int byte) const {
    Resync();
    const char* s = rep_->bytes;
    int len = rep_->length;
    char c = static_cast<char>(byte);
    if (c == 0) return len;
    // Searched from the start, because going backwards a byte cannot be told from the second half
    // of a pair: 0x5C in 0x83 0x5C must not match.
    int found = -1;
    for (int i = 0; i < len; i += CharClass::CharSize(s, len, i))
        if (s[i] == c) found = i;
    return found;
}

int StringBuffer::FindFrom(const char* text, int start) const {
    Resync();
    int tlen = SafeLength(text);
    if (tlen <= 0 || start < 0 || start > rep_->length - tlen) return -1;
    TextSearch search(rep_->bytes, rep_->length, text, tlen);
    search.RestartAt(start);
    return search.Next();
}

int StringBuffer::Find(const char* text) const { return FindFrom(text, 0); }

int StringBuffer::ReverseFind(const char* text) const {
    Resync();
    int tlen = SafeLength(text);
    if (tlen <= 0 || tlen > rep_->length) return -1;
    // Every later match starts at least one character after the one before,
    // so the last of the overlapping matches is the one wanted.
    TextSearch search(rep_->bytes, rep_->length, text, tlen);
    int last = -1;
    for (int at = search.Next(); at >= 0; at = search.Next()) last = at;
    return last;
}

int StringBuffer::Find2(const char* text) const {
    int at = Find(text);
    return at < 0 ? -1 : CharIndexOf(at);
}

int StringBuffer::ReverseFind2(const char* text) const {
    int at = ReverseFind(text);
    return at < 0 ? -1 : CharIndexOf(at);
}

namespace {

// Calls found(start) for the non-overlapping matches of text, from the left,
// at most maxCount of them (all when maxCount < 0); returns how many.
template <class F>
int ForEachMatch(const char* s, int len, const char* text, int tlen, int maxCount, F&& found) {
    if (tlen > len) return 0;
    TextSearch search(s, len, text, tlen);
    int count = 0;
    // tlen has to be at least 1, or the restart below would not move on; CountOf and Replace turn
    // empty text away. "aa" is found in "aaaa" at 0 and 2, so the count is 2.
    for (int i; (maxCount < 0 || count < maxCount) && (i = search.Next()) >= 0; ++count) {
        found(i);
        // A match ends on a character boundary, where the next one may start.
        search.RestartAt(i + tlen);
    }
    return count;
}

}  // namespace

int StringBuffer::CountOf(const char* text) const {
    int tlen = SafeLength(text);
    if (tlen < 0) return -1;
    if (tlen == 0) return 0;
    Resync();
    return ForEachMatch(rep_->bytes, rep_->length, text, tlen, -1, [](int) {});
}

StringBuffer StringBuffer::Mid(int pos, int n) const {
    Resync();
    int len = rep_->length;
    if (pos < 0) pos = 0;
    if (pos >= len) return StringBuffer();
    // With 10 bytes, pos 7 and n 5 give the last 3. Positions are bytes, so a double-byte
    // character can be cut in two; Mid2 counts characters instead.
    if (n < 0 || n > len - pos) n = len - pos;
    return StringBuffer(rep_->bytes + pos, n, 2);
}

StringBuffer StringBuffer::Mid2(int pos, int n) const {
    Resync();
    if (pos < 0) pos = 0;
    int begin = ByteOffsetOf(pos);
    if (begin >= rep_->length) return StringBuffer();
    const char* s = rep_->bytes;
    int len = rep_->length;
    int end = len;
    if (n >= 0) {
        end = begin;
        for (int c = 0; c < n && end < len; ++c) end += CharClass::CharSize(s, len, end);
    }
    return StringBuffer(s + begin, end - begin, 2);
}

// ---------------------------------------------------------------- transforming

StringBuffer& StringBuffer::Replace(const char* from, const char* to, int maxCount) {
    int flen = SafeLength(from);
    int tolen = SafeLength(to);
    if (flen <= 0 || tolen < 0 || maxCount == 0) return *this;
    Resync();
    const char* s = rep_->bytes;
    int len = rep_->length;
    std::vector<int> at;
    ForEachMatch(s, len, from, flen, maxCount, [&at](int i) { at.push_back(i); });
    if (at.empty()) return *this;
    long long count = static_cast<long long>(at.size());
    // Replacing "-" by "--" in "a-b-c" gives 5 + 1 * 2 = 7 bytes.
    int outLen = CheckedSize(len + (static_cast<long long>(tolen) - flen) * count);
    // The growth is added to the present capacity, so spare room survives: with capacity 8 the
    // same example asks for 2 + 8 + 1 = 11 and gets 16.
    long long cap = (static_cast<long long>(tolen) - flen) * count + UniqueCapacity() + 1;
    auto* fresh = new StringBuffer_rep(outLen, RoundUp8(CheckedSize(cap > outLen + 1 ? cap : outLen + 1)));
    char* out = fresh->bytes;
    int copied = 0;
    for (int i : at) {
        std::memcpy(out, s + copied, static_cast<size_t>(i - copied));
        out += i - copied;
        std::memcpy(out, to, static_cast<size_t>(tolen));
        out += tolen;
        copied = i + flen;
    }
    std::memcpy(out, s + copied, static_cast<size_t>(len - copied));
    SetRep(fresh);
    return *this;
}

StringBuffer& StringBuffer::ToLowerAscii() {
    MakeUnique();
    char* s = rep_->bytes;
    int len = rep_->length;
    // Stepping by character leaves second bytes alone: the 0x41 in 0x83 0x41 looks like 'A' but
    // belongs to the pair.
    for (int i = 0; i < len; i += CharClass::CharSize(s, len, i))
        if (CharClass::IsUpper(s[i])) s[i] = static_cast<char>(s[i] - 'A' + 'a');
    return *this;
}

StringBuffer& StringBuffer::ToUpperAscii() {
    MakeUnique();
    char* s = rep_->bytes;
    int len = rep_->length;
    for (int i = 0; i < len; i += CharClass::CharSize(s, len, i))
        if (CharClass::IsLower(s[i])) s[i] = static_cast<char>(s[i] - 'a' + 'A');
    return *this;
}

StringBuffer& StringBuffer::ToLowerSystem() {
    MakeUnique();
    text_system::LowerInPlace(rep_->bytes, rep_->length);
    return *this;
}

StringBuffer& StringBuffer::ToUpperSystem() {
    MakeUnique();
    text_system::UpperInPlace(rep_->bytes, rep_->length);
    return *this;
}

StringBuffer& StringBuffer::Reverse() {
    MakeUnique();
    char* s = rep_->bytes;
    for (int a = 0, b = rep_->length - 1; a < b; ++a, --b) std::swap(s[a], s[b]);
    return *this;
}

StringBuffer& StringBuffer::Reverse2() {
    Resync();
    // Characters are found from the start of the text, each written to its
    // mirrored place in a new representation.
    const char* s = rep_->bytes;
    int len = rep_->length;
    auto* fresh = new StringBuffer_rep(len, UniqueCapacity());
    char* out = fresh->bytes + len;
    for (int i = 0; i < len;) {
        // A lead byte at the very end has no partner and moves as one byte, so that exactly len
        // bytes are written.
        if (CharClass::IsLead(s[i]) && i + 1 < len) {
            out -= 2;
            out[0] = s[i];
            out[1] = s[i + 1];
            i += 2;
        } else {
            *--out = s[i++];
        }
    }
    SetRep(fresh);
    return *this;
}

StringBuffer& StringBuffer::MapWidth(int width, int reserve) {
    Resync();
    int destSize = RoundUp8(CheckedSize(static_cast<long long>(reserve) + 1));
    auto* fresh = new StringBuffer_rep("", 0, destSize);
    int n = text_system::MapWidth(static_cast<text_system::Width>(width), rep_->bytes, fresh->bytes, fresh->capacity);
    // A positive n counts the terminator. Otherwise the text stays as it was, and fresh is deleted
    // by hand because no owner has counted it yet.
    if (n <= 0) {
        delete fresh;
        return *this;
    }
    fresh->length = n - 1;
    SetRep(fresh);
    return *this;
}

StringBuffer& StringBuffer::ToHankaku() { return MapWidth(static_cast<int>(text_system::Width::kHankaku), Capacity()); }

StringBuffer& StringBuffer::ToZenkakuHira() {
    // A one-byte character can become a two-byte one, as "A" does, hence twice the capacity.
    return MapWidth(static_cast<int>(text_system::Width::kZenkakuHira), CheckedSize(2LL * Capacity()));
}

StringBuffer& StringBuffer::ToZenkakuKata() {
    return MapWidth(static_cast<int>(text_system::Width::kZenkakuKata), CheckedSize(2LL * Capacity()));
}

// ---------------------------------------------------------------- wide text

int StringBuffer::ToWide(wchar_t* out) const {
    const char* s = c_str();
    // The size includes the terminator, so out must hold needed characters; a null out only asks
    // for the size.
    int needed = text_system::ToWide(s, nullptr, 0);
    if (!out) return needed;
    return text_system::ToWide(s, out, needed);
}

std::wstring StringBuffer::ToWide() const {
    int needed = ToWide(nullptr);
    if (needed <= 0) return std::wstring();
    std::wstring w(static_cast<size_t>(needed), L'\0');
    ToWide(&w[0]);
    w.resize(static_cast<size_t>(needed - 1));
    return w;
}

StringBuffer StringBuffer::FromWide(const wchar_t* text, int length) {
    if (!text) return StringBuffer();
    int n = text_system::FromWide(text, length, nullptr, 0);
    if (n <= 0) return StringBuffer();
    StringBuffer out(n);
    char* p = out.WritableBuffer(n);
    text_system::FromWide(text, length, p, n);
    // The conversion may have written no terminator when a length was given; WritableBuffer(n)
    // left room for this one. The next reading call measures the text, so a zero inside it ends
    // the result there.
    p[n] = 0;
    return out;
}
