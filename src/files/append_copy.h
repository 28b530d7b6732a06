#pragma once
#include "base/string_buffer.h"

class DirList;

namespace files {

// APPENDCOPY (text = false) and APPENDCOPYTEXT (text = true): appends source
// to the end of the existing file target; with text, an end-of-file mark
// (0x1A) that ends the target is replaced.  An empty target receives a copy.
// 1 on success; 0 otherwise, with the target as it was before.
int AppendCopy(const DirList& dirs, const StringBuffer& target, const StringBuffer& source, bool text);

}  // namespace files
