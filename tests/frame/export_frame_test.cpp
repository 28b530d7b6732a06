// The catch-all of the export frame and the sharing of results into ReturnBuffer.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "frame/export_frame.h"

// The thrown int does not derive from std::exception, so only a catch-all can stop it. A failed
// string export gives an empty text that lies outside ReturnBuffer, and never null.
TEST(ExportFrame, ExceptionsNeverCrossTheBoundary) {
    EXPECT_EQ(frame::IntExport([]() -> int { throw std::bad_alloc(); }), 0);
    EXPECT_EQ(frame::IntExport([]() -> int { throw 42; }), 0);
    const char* s = frame::StrExport([]() -> StringBuffer { throw std::runtime_error("x"); });
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "");
    EXPECT_NE(s, ReturnBuffer.c_str());
}

TEST(ExportFrame, ResultsAreSharedNotCopied) {
    StringBuffer text("shared result");
    const char* s = frame::StrExport([&] { return text; });
    EXPECT_STREQ(s, "shared result");
    // Equal identities mean that ReturnBuffer holds the same representation as text, with no
    // characters copied.
    EXPECT_EQ(ReturnBuffer.RepIdentity(), text.RepIdentity());
    EXPECT_EQ(frame::IntExport([] { return -7; }), -7);
}

TEST(ExportFrame, ArgumentsTreatNullAsEmpty) {
    EXPECT_EQ(frame::Arg(nullptr).str(), "");
    EXPECT_EQ(frame::Arg("abc").Capacity(), 8);
    // Only the low 32 bits of the argument count, so whatever is in the upper half is dropped and
    // 5 remains.
    EXPECT_EQ(frame::IntArg(static_cast<intptr_t>(0xFFFFFFFF00000005LL)), 5);
}

TEST(ExportFrame, VersionTextFromResource) {
    // This test program has no version resource: the packed value is 0.
    EXPECT_EQ(SessionInstance::ReadVersionText(GetModuleHandleA(nullptr)).str(), "0.00(x64)");
    HMODULE dll = LoadLibraryA("TovelkaDLL.dll");
    ASSERT_NE(dll, nullptr);
    EXPECT_EQ(SessionInstance::ReadVersionText(dll).str(), "3.22(x64)");
    // Released only after the text was read from the module's resource.
    FreeLibrary(dll);
}
