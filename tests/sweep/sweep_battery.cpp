/*
 * Builds the argument sets with which an export is called in a sweep. SweepSets reads the export's
 * kind string, one letter per argument, and starts from a base of harmless values made by Benign.
 * Into copies of that base it puts the entries of HostileTexts and HostileNumbers, first at one
 * position at a time, then at all positions of a kind together. TextValue stands between the texts
 * and the sets: for exports named in IsDestructive it moves path-like texts into the scratch
 * folder.
 */
#include "sweep_battery.h"

#include <climits>
#include <cstring>
#include <set>

namespace {

// A null pointer needs its own flag because value cannot express it: "null" and "empty" both hold
// an empty string.
struct Text {
    std::string label;
    std::string value;
    bool isNull = false;
};

std::vector<Text> HostileTexts() {
    std::string japanese;
    while (japanese.size() < 100000) japanese += "日本語の表示ソフト";
    return {
        {"null", "", true},
        {"empty", ""},
        {"1 MiB", std::string(1 << 20, 'a')},
        {"100 KB of Japanese", japanese},
        {"a lone lead byte", "\x82"},
        {"ending in a lead byte", "abc\x82"},
        {"bytes 80 A0 FD FE FF", "\x80\xA0\xFD\xFE\xFF"},
        {"quotes", "\"\"\"'\"'"},
        {"backslashes", "\\\\\\"},
        {"commas", ",,,,a,,,b,,,"},
        {"option words", "-r -f /s -N -rnfiugpR"},
        {"format specifiers", "%s%n%d%x%%"},
        {"blank", " "},
        {"line breaks and tabs", "\r\n\t\r\n"},
        {"wildcards", "*?*"},
        {"dots", "..\\..\\.."},
        {"root", "\\"},
        {"300-character path", "C:\\" + std::string(300, 'x')},
        {"33,000-character path", "C:\\" + std::string(33000, 'y')},
        {"device name", "CON"},
        {"device path", "\\\\.\\PhysicalDrive0"},
        {"long-path form", "\\\\?\\C:\\x\\y"},
        {"UNC path", "\\\\server\\share\\x"},
        {"colour-like", "#ff00ff"},
        {"number-like", "-2147483648"},
    };
}

// A text that could name something outside the scratch folder is moved inside it.
bool Escapes(const std::string& text) {
    if (text.empty()) return false;
    // A leading separator, a colon (a drive or device) or ".." can lead out of the folder; other
    // texts stay as they are.
    return text[0] == '\\' || text[0] == '/' || text.find(':') != std::string::npos ||
           text.find("..") != std::string::npos;
}

std::string Inside(const std::string& folder, const std::string& text) {
    if (!Escapes(text)) return text;
    // The prefix is kept, so the export still meets the long-path form, but with a target below
    // the folder.
    if (text.rfind("\\\\?\\", 0) == 0) return "\\\\?\\" + folder + "\\x\\y";
    if (text.rfind("\\\\server", 0) == 0) return text;  // nobody's share: nothing local is touched
    std::string tail;
    // Separators, colons and dots become underscores, leaving a single name: "..\..\.." turns into
    // eight underscores below the folder.
    for (char c : text) tail += (c == ':' || c == '\\' || c == '/' || c == '.') ? '_' : c;
    return folder + "\\" + tail;
}

struct Number {
    std::string label;
    intptr_t value;
    bool longWait;  // as a wait in milliseconds, longer than a sweep may take
};

// The window values are flagged as long waits as well, since a wait argument would take them as
// milliseconds: 0x12345 is 74565 ms, more than a minute. Zero and the negative numbers are not
// flagged.
std::vector<Number> HostileNumbers(const SweepContext& context) {
    return {
        {"0", 0, false},
        {"-1", -1, false},
        {"INT_MIN", INT_MIN, false},
        {"INT_MAX", INT_MAX, true},
        {"65536", 65536, true},
        {"-2", -2, false},
        {"not a window", 0x12345, true},
        {"the desktop window", context.desktopWindow, true},
        {"a window of another class", context.foreignWindow, true},
    };
}

// Arguments that are waits in milliseconds: a long wait is what the macro
// asked for, not a hang.
bool IsWaitArgument(const std::string& name, size_t position) {
    return (name == "SLEEP" && position == 0) || (name == "WAITCTRLNOTIFY" && position == 0);
}

SweepValue TextValue(const Text& t, const std::string& exportName, const SweepContext& context) {
    SweepValue v;
    v.isNull = t.isNull;
    // Exports not in the destructive list get the text unchanged, including device and parent
    // paths.
    v.text = IsDestructive(exportName) ? Inside(context.folder, t.value) : t.value;
    v.label = t.label;
    return v;
}

SweepValue Benign(char kind) {
    SweepValue v;
    if (kind == 'S')
        v.text = "a";
    else
        v.number = 1;
    v.label = kind == 'S' ? kBenignTextLabel : "1";
    return v;
}

}  // namespace

const char kBenignTextLabel[] = "\"a\"";

const std::vector<SweepExport>& SweepExports() {
    // Each entry of export_table.inc expands to one initializer through the macro. The table is
    // built on the first call and lives until the program ends, so references to it stay valid.
    static const std::vector<SweepExport> table = {
#define TOV_EXPORT_ENTRY(name, result, arguments) {name, result, arguments},
#include "export_table.inc"
#undef TOV_EXPORT_ENTRY
    };
    return table;
}

bool IsDestructive(const std::string& name) {
    // Names are matched whole and by case. An export that changes files or starts programs has to
    // be listed here, or its hostile texts will not be moved into the scratch folder.
    static const std::set<std::string> names = {
        "COPY",      "APPENDCOPY", "APPENDCOPYTEXT", "MOVE",       "REMOVE",  "MKDIR",    "RMDIR",    "SETATTRIBUTE",
        "TOUCH",     "RUN",        "ICONRUN",        "MAXRUN",     "HIDERUN", "CLR_SAVE", "CLR_LOAD", "SAVEDIALOG",
        "SETCURDIR", "GETDIRNAME", "GETDIRNAMEEX",   "GETFILENAME"};
    return names.count(name) > 0;
}

bool IsDialogExport(const std::string& name) {
    static const char* const parts[] = {"CTRL", "DLG", "DIALOG"};
    for (const char* part : parts)
        if (name.find(part) != std::string::npos) return true;
    return name == "NEWCONTROL" || name == "NEWCOLUMN" || name == "NEWPAGE" || name == "SHOWMESSAGE" ||
           name == "SHOWQUESTION";
}

std::vector<SweepSet> SweepSets(const SweepExport& e, const SweepContext& context) {
    const std::string kinds = e.arguments;
    const std::vector<Text> texts = HostileTexts();
    const std::vector<Number> numbers = HostileNumbers(context);
    std::vector<SweepSet> sets;
    auto add = [&](std::vector<SweepValue> values) {
        SweepSet set;
        // The labels are joined before the values are moved away below; a text and a number
        // argument give, for example, "null, 1".
        for (size_t i = 0; i < values.size(); ++i) set.label += (i ? ", " : "") + values[i].label;
        set.values = std::move(values);
        sets.push_back(std::move(set));
    };
    std::vector<SweepValue> base;
    for (char k : kinds) base.push_back(Benign(k));
    if (kinds.empty()) {
        add({});
        add({});  // twice: a second call meets the state the first left
        return sets;
    }
    // One argument hostile at a time ...
    for (size_t p = 0; p < kinds.size(); ++p) {
        if (kinds[p] == 'S') {
            // The 25 texts and 9 numbers give an export of kinds "SI" 34 sets here and 34 more in
            // the second part, 68 in all.
            for (const Text& t : texts) {
                auto values = base;
                values[p] = TextValue(t, e.name, context);
                add(values);
            }
        } else {
            for (const Number& n : numbers) {
                // For SLEEP's first argument this drops the five flagged numbers and keeps 0, -1,
                // INT_MIN and -2.
                if (IsWaitArgument(e.name, p) && n.longWait) continue;
                auto values = base;
                values[p].number = n.value;
                values[p].label = n.label;
                add(values);
            }
        }
    }
    // ... then every argument of a kind hostile at once.
    if (kinds.size() > 1) {
        for (const Text& t : texts) {
            auto values = base;
            for (size_t p = 0; p < kinds.size(); ++p)
                if (kinds[p] == 'S') values[p] = TextValue(t, e.name, context);
            add(values);
        }
        for (const Number& n : numbers) {
            auto values = base;
            bool skip = false;
            for (size_t p = 0; p < kinds.size(); ++p) {
                if (kinds[p] != 'I') continue;
                // All number arguments share one value in this part, so a wait that would be too
                // long drops the whole set, not just that argument.
                if (IsWaitArgument(e.name, p) && n.longWait) skip = true;
                values[p].number = n.value;
                values[p].label = n.label;
            }
            if (!skip) add(values);
        }
    }
    return sets;
}
