#pragma once
#include "base/string_buffer.h"

// The one buffer through which every string-returning export hands back its
// result; the pointer it gives out stays valid until the next such call.
extern StringBuffer ReturnBuffer;
// The shared "no result" value.
extern const StringBuffer EmptyString;

// Fixed texts shared by several subsystems.
namespace Const {
extern const StringBuffer Bang;         // "!"  no menu could be shown
extern const StringBuffer Zero;         // "0"
extern const StringBuffer One;          // "1"
extern const StringBuffer AllFiles;     // "*.*"
extern const StringBuffer Dot;          // "."
extern const StringBuffer NewFolder;    // name of a folder made in the folder chooser
extern const StringBuffer Root;         // "root", a dialog's first page
extern const StringBuffer Ok;           // "OK"
extern const StringBuffer Ng;           // "NG"
extern const StringBuffer Colon;        // ":"
extern const StringBuffer PathNameKey;  // "PathName"
}  // namespace Const
