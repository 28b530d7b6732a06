// The questions of the file operations are real message boxes: each test
// answers them by pressing a button of the box and checks the files, the
// results lines and what the box said.  Without a window manager every box
// costs about two seconds, so the tests ask few questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_box_closer.h"
#include "support/file_bytes.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

namespace {

using Lines = std::vector<std::string>;

// Runs COPY and REMOVE on files in a temporary tree while a MessageBoxCloser presses prepared
// buttons. Each test creates its files, starts the closer for its own thread, makes the call, and
// copies the recorded boxes out before the closer goes out of scope. Only then does it compare
// files, boxes and, where it needs them, result lines. ResultLines relies on FILEOPRESULT giving
// one line a call and an empty string at the end. The DLL member is declared after the tree, so it
// is destroyed first.
class QuestionTest : public ::testing::Test {
protected:
    std::string P(const std::string& rel) const { return tree / rel; }
    Lines ResultLines() const {
        Lines lines;
        for (std::string line; !(line = dll.Str("FILEOPRESULT")).empty();) lines.push_back(line);
        return lines;
    }

    TempTree tree;
    TovelkaDll dll;
};

const char kOverwriteTitle[] = "上書きの確認";
const char kDeleteTitle[] = "削除の確認";

}  // namespace

// Four files meet three answers: a1 is replaced (line code 0), a2 is declined and a3 cancelled
// (both code 2), and a4 gets neither a box nor a line. The result 1 equals the number of files
// copied.
TEST_F(QuestionTest, OverwriteQuestionsYesNoAndCancelStopsTheRest) {
    MakeDirectory(P("src"));
    MakeDirectory(P("dst"));
    for (const char* name : {"a1", "a2", "a3", "a4"}) {
        // The digit in the name seeds the pattern, so each source has its own content and a mix-up
        // between files would show.
        WriteBytes(P("src\\") + name, PatternBytes(5000, name[1]));
        WriteBytes(P("dst\\") + name, "old");
    }
    int result;
    std::vector<MessageBoxCloser::Box> boxes;
    {
        // The answers are used in the order of the boxes, so this list must match the order of the
        // files in the command.
        MessageBoxCloser answers(GetCurrentThreadId(), {IDYES, IDNO, IDCANCEL});
        result = static_cast<int>(dll.Int(
            "COPY", "-in " + P("src\\a1") + " " + P("src\\a2") + " " + P("src\\a3") + " " + P("src\\a4"), P("dst")));
        boxes = answers.Boxes();
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ResultLines(), (Lines{"0|" + P("src\\a1") + "|" + P("dst\\a1"), "2|" + P("src\\a2") + "|" + P("dst\\a2"),
                                    "2|" + P("src\\a3") + "|" + P("dst\\a3")}));
    EXPECT_EQ(ReadBytes(P("dst\\a1")), PatternBytes(5000, '1'));
    for (const char* name : {"a2", "a3", "a4"}) EXPECT_EQ(ReadBytes(P("dst\\") + name), "old") << name;
    // An assertion that stops the test here, as the checks below index into boxes.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, kOverwriteTitle);
    EXPECT_EQ(boxes[0].text, P("src\\a1") + " で\n" + P("dst\\a1") + "を\n上書きしますか？");
    EXPECT_EQ(boxes[0].defaultButton, IDNO);
}

TEST_F(QuestionTest, AReadOnlyTargetIsReplacedOnlyAfterYes) {
    WriteBytes(P("new.txt"), "new");
    WriteBytes(P("ro.txt"), "old");
    SetFileAttributesA(P("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    std::vector<MessageBoxCloser::Box> boxes;
    {
        MessageBoxCloser answers(GetCurrentThreadId(), {IDYES});
        // No switch is passed, so the question comes from the read-only attribute alone.
        EXPECT_EQ(dll.Int("COPY", P("new.txt"), P("ro.txt")), 1);
        boxes = answers.Boxes();
    }
    EXPECT_EQ(ReadBytes(P("ro.txt")), "new");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, kOverwriteTitle);
    EXPECT_EQ(boxes[0].text, P("ro.txt") + "\nは読取専用またはシステムファイルです。\n上書きしますか？");
}

TEST_F(QuestionTest, DeleteQuestionsNoAndCancelInsideATree) {
    MakeDirectory(P("t"));
    WriteBytes(P("t\\f1"), "1");
    WriteBytes(P("t\\f2"), "2");
    int result;
    std::vector<MessageBoxCloser::Box> boxes;
    {
        MessageBoxCloser answers(GetCurrentThreadId(), {IDNO, IDCANCEL});
        // never.txt is not created; it only stands as a later token that must not be reached after
        // Cancel.
        result = static_cast<int>(dll.Int("REMOVE", "-rin " + P("t") + " " + P("never.txt")));
        boxes = answers.Boxes();
    }
    // Cancel ends the walk and the call: the folder and the later token stay untouched.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TreeContents(P("t")), (std::map<std::string, std::string>{{"f1", "1"}, {"f2", "2"}}));
    // Kept in a variable because reading the lines uses them up.
    const Lines lines = ResultLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 2), "2|");
    EXPECT_EQ(lines[1].substr(0, 2), "2|");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, kDeleteTitle);
    // The path comes from the result line with its "2|" cut off, so the test does not depend on
    // whether f1 or f2 is visited first.
    EXPECT_EQ(boxes[0].text, lines[0].substr(2) + " を\n削除しますか？");
    EXPECT_EQ(boxes[1].defaultButton, IDNO);
}

TEST_F(QuestionTest, AReadOnlyFileIsDeletedOnlyAfterYes) {
    WriteBytes(P("ro.txt"), "ro");
    SetFileAttributesA(P("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    std::vector<MessageBoxCloser::Box> boxes;
    {
        MessageBoxCloser answers(GetCurrentThreadId(), {IDYES});
        // As with COPY, no switch asks for questions; the attribute is what raises the box, and 1
        // counts the deleted file.
        EXPECT_EQ(dll.Int("REMOVE", P("ro.txt")), 1);
        boxes = answers.Boxes();
    }
    EXPECT_FALSE(Exists(P("ro.txt")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, kDeleteTitle);
    EXPECT_EQ(boxes[0].text, P("ro.txt") + " は\n読取専用またはシステムファイルです。\n削除しますか？");
}
