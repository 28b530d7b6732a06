/*
 * Asks the user to confirm overwriting or deleting a file. The four specific questions build their
 * text around the given paths and pass it to Ask, which shows a modal message box and maps the
 * pressed button to an Answer.
 */
#include "files/file_questions.h"

#include <windows.h>

namespace files {

namespace {

const char kOverwriteTitle[] = "上書きの確認";
const char kDeleteTitle[] = "削除の確認";

StringBuffer Text(const StringBuffer& head, const char* tail) {
    StringBuffer text(head.Length() + 64);
    text.Append(head).Append(tail);
    return text;
}

}  // namespace

Answer Ask(const StringBuffer& text, const char* title) {
    // The second button, No, is the default, so pressing Enter by reflex destroys nothing.
    switch (MessageBoxA(nullptr, text.c_str(), title,
                        MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SETFOREGROUND)) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    // Closing the box, Esc and a message box that could not be shown all end up here, so nothing
    // but an explicit Yes lets the step go on.
    default: return Answer::Cancel;
    }
}

Answer AskOverwrite(const StringBuffer& source, const StringBuffer& target) {
    StringBuffer text(source.Length() + target.Length() + 64);
    // The sentence asks whether to overwrite target with source, so swapping the two would reverse
    // its meaning.
    text.Append(source).Append(" で\n").Append(target).Append("を\n上書きしますか？");
    return Ask(text, kOverwriteTitle);
}

Answer AskOverwriteProtected(const StringBuffer& target) {
    return Ask(Text(target, "\nは読取専用またはシステムファイルです。\n上書きしますか？"), kOverwriteTitle);
}

Answer AskDelete(const StringBuffer& path) { return Ask(Text(path, " を\n削除しますか？"), kDeleteTitle); }

Answer AskDeleteProtected(const StringBuffer& path) {
    return Ask(Text(path, " は\n読取専用またはシステムファイルです。\n削除しますか？"), kDeleteTitle);
}

}  // namespace files
