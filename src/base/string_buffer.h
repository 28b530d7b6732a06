#pragma once
#include <cstddef>
#include <string>

#include "base/rc_object.h"

// One distinct text: zero-terminated CP932 bytes; the bytes after the text up
// to the capacity are zero.
class StringBuffer_rep : public RCObject {
public:
    StringBuffer_rep(const char* text, int length, int capacity);
    // Room for a text of length bytes that the caller writes; zero after it.
    StringBuffer_rep(int length, int capacity);
    // A copy of text with reserve bytes after it when both fit inside the
    // object, measured while copied; null when the text is longer.
    static StringBuffer_rep* CopyShort(const char* text, int reserve);
    ~StringBuffer_rep() override;
    StringBuffer_rep(const StringBuffer_rep&) = delete;
    StringBuffer_rep& operator=(const StringBuffer_rep&) = delete;

    // Representations are made and dropped by every export call: their
    // memory is recycled (base/text_memory.h).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    // Grows to exactly roundup8(needed); never shrinks.
    void Reserve(int needed);

    int length = 0;
    int capacity = 0;
    char* bytes = nullptr;

private:
    // Short texts live inside the object, longer ones in a block of
    // blockSize_ bytes (at least the capacity).
    static constexpr int kInlineBytes = 64;
    void Allocate(int length, int capacity);
    size_t blockSize_ = 0;
    char inline_[kInlineBytes];
};

// Reference-counted, copy-on-write CP932 byte string.  Positions and counts are
// in bytes unless the name ends in 2 (characters; a double-byte character
// counts one).
class StringBuffer {
public:
    explicit StringBuffer(int reserve = 0);
    StringBuffer(const char* text, int length = -1, int reserve = 2);
    StringBuffer(const std::string& text);
    StringBuffer(const StringBuffer& other);
    StringBuffer& operator=(const StringBuffer& other);
    virtual ~StringBuffer();

    virtual void Assign(const char* text, int offset = 0, int count = -1);

    StringBuffer& Append(const char* text, int offset = 0, int count = -1);
    StringBuffer& Append(const StringBuffer& text) { return AppendBytes(text.c_str(), text.Length()); }
    // Appends exactly count bytes (which must not contain a zero).
    StringBuffer& AppendBytes(const char* bytes, int count);
    StringBuffer& AppendChar(int byte);
    StringBuffer& AppendInt(int value);
    StringBuffer& AppendUInt(unsigned value);

    int Length() const;
    int CharCount() const;
    bool IsEmpty() const { return Length() == 0; }
    const char* c_str() const;
    std::string str() const { return std::string(c_str(), Length()); }

    char At(int index) const;
    void SetAt(int pos, int byte);
    void Truncate(int n);
    int Compare(const char* text, int caseSensitive = 1, int n = -1) const;
    bool operator==(const char* text) const;
    bool operator==(const StringBuffer& other) const { return *this == other.c_str(); }
    bool operator!=(const char* text) const { return !(*this == text); }

    int CountOf(const char* text) const;
    int FindChar(int byte) const;
    int ReverseFindChar(int byte) const;
    int Find(const char* text) const;
    // Find starting at a byte offset that must be a character boundary.
    int FindFrom(const char* text, int start) const;
    int ReverseFind(const char* text) const;
    int Find2(const char* text) const;
    int ReverseFind2(const char* text) const;
    // Number of characters in the first byteOffset bytes.
    int CharIndexOf(int byteOffset) const;
    // Byte offset of character index charIndex (the length when beyond the end).
    int ByteOffsetOf(int charIndex) const;

    StringBuffer Mid(int pos, int n = -1) const;
    StringBuffer Mid2(int pos, int n = -1) const;

    StringBuffer& Replace(const char* from, const char* to, int maxCount = -1);
    StringBuffer& ToLowerAscii();
    StringBuffer& ToUpperAscii();
    StringBuffer& ToLowerSystem();
    StringBuffer& ToUpperSystem();
    StringBuffer& Reverse();
    StringBuffer& Reverse2();
    StringBuffer& ToHankaku();
    StringBuffer& ToZenkakuHira();
    StringBuffer& ToZenkakuKata();

    // Raw, writable bytes for receiving text from system calls; the length is
    // measured again by the next operation.
    char* WritableBuffer();
    // Makes sure at least n bytes plus the terminator fit in WritableBuffer().
    char* WritableBuffer(int n);
    int Capacity() const;

    int ToWide(wchar_t* out) const;
    std::wstring ToWide() const;
    static StringBuffer FromWide(const wchar_t* text, int length = -1);

    // Reference count of the shared representation (for tests).
    int RefCount() const { return rep_->refCount; }
    const void* RepIdentity() const { return rep_; }

    // True when p is a readable C string (the null test plus a probe of the first byte).
    static bool IsReadable(const char* p);

protected:
    void MakeUnique();
    void Resync() const;
    // The capacity the text has after MakeUnique, for operations that build
    // their result in a new representation instead of changing this one.
    int UniqueCapacity() const;

private:
    void Attach(StringBuffer_rep* rep);
    void Release();
    void SetRep(StringBuffer_rep* rep);
    // width: a text_system::Width.
    StringBuffer& MapWidth(int width, int reserve);

    StringBuffer_rep* rep_ = nullptr;
};

// roundup8(x): the smallest multiple of 8 not below x.
inline int RoundUp8(int x) { return (x + 7) & ~7; }
