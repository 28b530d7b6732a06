#pragma once
// tovhost.exe as a user runs it: a child process under a time-out, with its
// output in files, in a folder of the test's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/tovelka_dll.h"
#include "text_codec.h"

namespace {

struct HostRun {
    DWORD code;
    std::string out;
    std::string err;
};

// Wide file names throughout: the narrow ones are code page 932.
std::string ReadAll(const std::wstring& path) {
    std::unique_ptr<FILE, decltype(&std::fclose)> f(_wfopen(path.c_str(), L"rb"), &std::fclose);
    std::string bytes;
    char buf[4096];
    size_t n;
    while (f && (n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
    return bytes;
}

void WriteAll(const std::wstring& path, const std::string& bytes) {
    std::unique_ptr<FILE, decltype(&std::fclose)> f(_wfopen(path.c_str(), L"wb"), &std::fclose);
    ASSERT_TRUE(f) << "cannot write " << host::WideToUtf8(path);
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
}

// A macro string literal of a path: backslashes are the language's escape.
inline std::string MacroPath(const std::wstring& path) {
    std::string out;
    for (char c : host::WideToUtf8(path)) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Quoting that CommandLineToArgvW undoes.
std::wstring Quote(const std::wstring& arg) {
    std::wstring q = L"\"";
    size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        q.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        q += c;
        slashes = 0;
    }
    q.append(slashes * 2, L'\\');
    return q + L"\"";
}

class HandleOwner {
public:
    explicit HandleOwner(HANDLE h) : h_(h) {}
    ~HandleOwner() {
        if (h_ && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// A folder of its own for each test process, removed with its files.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        dir_ = std::wstring(temp) + L"tovhost_test_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(dir_.c_str(), nullptr);
    }
    void TearDown() override {
        for (const auto& f : files_) DeleteFileW(f.c_str());
        RemoveDirectoryW(dir_.c_str());
    }

    std::wstring File(const std::wstring& name) {
        files_.push_back(dir_ + L"\\" + name);
        return files_.back();
    }

    // Writes the bytes of a script and returns its path.
    std::wstring Script(const std::string& bytes, const std::wstring& name = L"script.tov") {
        std::wstring path = File(name);
        WriteAll(path, bytes);
        return path;
    }

    // whileRunning, when given, runs once the process has started (the user's
    // part of a test that drives tovhost's dialog).
    HostRun Host(const std::vector<std::wstring>& args, const std::function<void()>& whileRunning = {}) {
        std::wstring exe = host::Utf8ToWide(ProgramDirectory()) + L"\\tovhost.exe";
        std::wstring line = Quote(exe);
        for (const auto& a : args) line += L" " + Quote(a);
        std::wstring outPath = File(L"out.txt"), errPath = File(L"err.txt");
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        auto create = [&](const std::wstring& p) {
            return CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        HostRun run{~0u, "", ""};
        {
            HandleOwner out(create(outPath)), err(create(errPath));
            HandleOwner in(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                       OPEN_EXISTING, 0, nullptr));
            STARTUPINFOW si{};
            si.cb = sizeof si;
            si.dwFlags = STARTF_USESTDHANDLES;
            si.hStdInput = in.get();
            si.hStdOutput = out.get();
            si.hStdError = err.get();
            PROCESS_INFORMATION pi{};
            if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
                ADD_FAILURE() << "cannot start tovhost.exe: error " << GetLastError();
                return run;
            }
            HandleOwner process(pi.hProcess), thread(pi.hThread);
            if (whileRunning) whileRunning();
            if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) {
                TerminateProcess(pi.hProcess, 99);
                ADD_FAILURE() << "tovhost.exe did not finish";
            }
            GetExitCodeProcess(pi.hProcess, &run.code);
        }
        run.out = ReadAll(outPath);
        run.err = ReadAll(errPath);
        return run;
    }

    // Cases that need an export another family adds are skipped until it exists.
    static bool LibraryHas(const char* name) {
        TovelkaDll dll;
        return GetProcAddress(dll.Module(), name) != nullptr;
    }

    std::wstring dir_;
    std::vector<std::wstring> files_;
};

#define SKIP_WITHOUT(name) \
    if (!LibraryHas(name)) GTEST_SKIP() << name " is not in the library yet"

}  // namespace
