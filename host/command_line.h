#pragma once
// The host's command line: switches first, then a command.
#include <string>
#include <vector>

namespace host {

struct Options {
    enum class Mode { Call, Run, List, Help, Layout, Preview, Test };
    Mode mode = Mode::Help;
    std::wstring dll;                 // --dll PATH; empty: the default library
    bool raw = false;                 // --raw: texts are code page 932 bytes both ways
    std::wstring script;              // run FILE
    std::vector<std::wstring> tests;  // test FILE...
    std::vector<std::wstring> call;   // NAME ARG...
    std::wstring dialogFile;          // layout FILE
    bool json = false;                // layout --json
    std::wstring shot;                // preview --shot PNG
    int timeoutSeconds = -1;          // preview --timeout S; -1: until the dialog ends
};

// `args` excludes the program name.  Returns false with a message on misuse.
bool ParseOptions(const std::vector<std::wstring>& args, Options& out, std::string& error);

extern const char kUsage[];

}  // namespace host
