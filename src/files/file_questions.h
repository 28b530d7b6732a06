#pragma once
#include "base/string_buffer.h"
#include "files/file_op_flags.h"

namespace files {

enum class Answer { Yes, No, Cancel };

// Asks the user a Yes/No/Cancel question in a message box without owner,
// brought to the foreground, "No" as the default button.  A box that cannot
// be shown counts as Cancel: nothing is changed without an answer.
Answer Ask(const StringBuffer& text, const char* title);

inline Verdict VerdictOf(Answer answer) {
    return answer == Answer::Yes ? Verdict::Proceed : answer == Answer::No ? Verdict::Skip : Verdict::Cancel;
}

// The two questions before an existing target is replaced.
Answer AskOverwrite(const StringBuffer& source, const StringBuffer& target);
Answer AskOverwriteProtected(const StringBuffer& target);
// The two questions before an item is deleted.
Answer AskDelete(const StringBuffer& path);
Answer AskDeleteProtected(const StringBuffer& path);

}  // namespace files
