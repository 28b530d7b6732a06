#include "dialog/dialog_signature.h"

#include <windows.h>

#include "base/dir_list.h"
#include "base/path_name.h"
#include "frame/session_instance.h"

StringBuffer DialogSignature(const StringBuffer& file) {
    SessionInstance& session = Session();
    PathName path;
    if (!session.dirlist || !session.dirlist->ResolvePath(file, path, true) || path.IsDirectory()) return StringBuffer();
    // Dialog files keep a line feed as backslash and n.
    char value[260] = "";
    GetPrivateProfileStringA("CommonProperty", "UserSignature", "", value, sizeof value, path.c_str());
    StringBuffer text(value);
    text.Replace("\\n", "\n");
    return text;
}
