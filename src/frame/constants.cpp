/*
 * Defines the shared return buffer and the fixed texts; being globals of the library, they are
 * constructed before DllMain sees process attach.
 */
#include "frame/constants.h"

StringBuffer ReturnBuffer(2);
const StringBuffer EmptyString("");

namespace Const {
const StringBuffer Bang("!");
const StringBuffer Zero("0");
const StringBuffer One("1");
const StringBuffer AllFiles("*.*");
const StringBuffer Dot(".");
const StringBuffer NewFolder("新しいフォルダ");
const StringBuffer Root("root");
const StringBuffer Ok("OK");
const StringBuffer Ng("NG");
const StringBuffer Colon(":");
const StringBuffer PathNameKey("PathName");
}  // namespace Const
