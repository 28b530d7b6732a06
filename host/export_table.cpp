/*
 * Builds the library's export table from the generated entry list, looks exports up by name and
 * renders a signature as readable text. Library() builds its table on first use and keeps it until
 * the process ends, so pointers from its Find stay valid throughout.
 */
#include "export_table.h"

namespace host {

namespace {

constexpr ExportSignature kLibraryExports[] = {
#define TOV_EXPORT_ENTRY(name, result, args) {name, result, args},
#include "export_table.inc"
#undef TOV_EXPORT_ENTRY
};

const char* KindWord(char letter) { return letter == 'I' ? "integer" : "text"; }

}  // namespace

ExportTable::ExportTable(std::vector<ExportSignature> entries) : entries_(std::move(entries)) {}

const ExportTable& ExportTable::Library() {
    static const ExportTable table(
        std::vector<ExportSignature>(std::begin(kLibraryExports), std::end(kLibraryExports)));
    return table;
}

// The match is exact, case included, and the first entry wins if a name occurs twice.
const ExportSignature* ExportTable::Find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::string Describe(const ExportSignature& sig) {
    std::string s(sig.name);
    s += '(';
    for (size_t i = 0; i < sig.args.size(); ++i) {
        if (i) s += ", ";
        s += KindWord(sig.args[i]);
    }
    s += ") -> ";
    s += KindWord(sig.result);
    return s;
}

}  // namespace host
