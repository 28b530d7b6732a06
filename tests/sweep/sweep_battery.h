#pragma once
// The hostile argument sets of the sweep: for every export, built from its
// argument kinds only, so that the same sets come out in the parent (to name
// them) and in the child (to call them).
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct SweepExport {
    const char* name;
    char result;            // 'I' or 'S'
    const char* arguments;  // one 'S' or 'I' per argument
};

// A case shows as its export and signature, as "MSGBOX S(SSS)", in failures
// and in ctest's list, not as the bytes of its pointers.
inline void PrintTo(const SweepExport& e, std::ostream* out) {
    *out << e.name << ' ' << e.result << '(' << e.arguments << ')';
}

// Every export of the generated table.
const std::vector<SweepExport>& SweepExports();

// One argument: a text (or a null pointer), or an integer.
struct SweepValue {
    bool isNull = false;
    std::string text;
    intptr_t number = 0;
    std::string label;  // how a report names it
};

struct SweepSet {
    std::vector<SweepValue> values;
    std::string label;
};

// The context the values depend on: the scratch folder that destructive
// exports stay in, and window handles that the child makes.
struct SweepContext {
    std::string folder;
    intptr_t foreignWindow = 0;  // a window of a class the library does not know
    intptr_t desktopWindow = 0;
};

// Exports that change or create files, or start programs: their path
// arguments are kept inside the scratch folder.
bool IsDestructive(const std::string& name);
// Exports of the script dialog, swept against a described dialog that is
// shown after every call.
bool IsDialogExport(const std::string& name);

// The label of the harmless text that stands in for arguments not under test.
extern const char kBenignTextLabel[];

std::vector<SweepSet> SweepSets(const SweepExport& e, const SweepContext& context);
