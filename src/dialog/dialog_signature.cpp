/*
 * Fetches one stored text from a dialog file, answering with empty text when the file cannot be
 * reached.
 */
#include "dialog/dialog_signature.h"

#include "base/dir_list.h"
#include "base/path_name.h"
#include "dialog/ini_file.h"
#include "frame/session_instance.h"

StringBuffer DialogSignature(const StringBuffer& file) {
    SessionInstance& session = Session();
    PathName path;
    // The order matters: ResolvePath fills path before IsDirectory examines it.
    if (file.IsEmpty() || !session.dirlist || !session.dirlist->ResolvePath(file, path, true) || path.IsDirectory())
        return StringBuffer();
    IniFile ini;
    if (!ini.Open(path, false)) return StringBuffer();
    ini.Use("CommonProperty");
    return ini.ReadText("UserSignature");
}
