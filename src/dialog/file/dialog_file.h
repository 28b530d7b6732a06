#pragma once
#include "base/string_buffer.h"

class DlgFrame;

// Dialog files: the whole description (frame, pages, controls with their
// contents) in a profile file.  Names are resolved against the library's
// current directories.
//
// SaveDialogFile: 1 when the file was written whole; 0 for an empty or
// unresolvable name, a directory, a file that cannot be read or replaced.
// Keys and sections already in the file stay unless written again.  While
// the dialog is shown the controls are read from their windows first, on
// the dialog's thread.
int SaveDialogFile(DlgFrame& dialog, const StringBuffer& file, const StringBuffer& signature);
// LoadDialogFile: 1 when loaded; 0 while shown, for a missing file, a
// directory, an unreadable file, or a signature (when one is given) that
// differs from the file's, letter case included.
int LoadDialogFile(DlgFrame& dialog, const StringBuffer& file, const StringBuffer& signature);
// The signature a macro stored in a dialog file ([CommonProperty]
// UserSignature); "" when the file does not exist, is a directory or has no
// signature.
StringBuffer DialogSignature(const StringBuffer& file);
