#pragma once
#include <windows.h>

#include "base/string_buffer.h"

// Classification bits of a path text.
namespace PathKind {
enum : unsigned {
    kComponents = 0x01,  // characters follow the root part
    kRooted = 0x02,
    kDrive = 0x10,
    kServer = 0x20,
    kShare = 0x40,
    kUnc = 0x200,
    kInvalid = 0x80000000u,
};
}

// A path text with its classification, its component count and the file
// system's record of it, refreshed by Analyse after every change.
class PathName : public StringBuffer {
public:
    PathName();
    PathName(const StringBuffer& text);
    PathName(const char* text);
    PathName(const PathName&) = default;
    PathName& operator=(const PathName&) = default;
    PathName& operator=(const StringBuffer& text);

    void Assign(const char* text, int offset = 0, int count = -1) override;

    void AppendComponent(const StringBuffer& part);
    void RemoveComponents(int n);
    void ReplaceLast(const StringBuffer& part);
    bool EndsWithSeparator() const;
    void Analyse();

    unsigned Kind() const { return kind_; }
    int Depth() const { return depth_; }
    int RootLength() const { return rootLength_; }
    const WIN32_FIND_DATAA& FindData() const { return findData_; }
    DWORD Attributes() const { return findData_.dwFileAttributes; }
    bool Exists() const { return findData_.dwFileAttributes != INVALID_FILE_ATTRIBUTES; }
    bool IsDirectory() const { return Exists() && (findData_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY); }
    bool IsInvalid() const { return (kind_ & PathKind::kInvalid) != 0; }

    // Classifies text; rootLength receives the byte length of its root part.
    static unsigned Classify(const char* text, int* rootLength);

private:
    WIN32_FIND_DATAA findData_{};
    int depth_ = 0;
    unsigned kind_ = 0;
    int rootLength_ = 0;
};
