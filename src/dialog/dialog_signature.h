#pragma once
#include "base/string_buffer.h"

// The signature a macro stored in a dialog file ([CommonProperty]
// UserSignature); "" when the file does not exist, is a directory or has no
// signature.  The name is resolved against the library's current directories.
StringBuffer DialogSignature(const StringBuffer& file);
