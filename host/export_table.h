#pragma once
// What the host knows of each export: its name, the kind of its result and of
// each argument ('I' integer, 'S' text).  The library's own table is generated
// from its export lists, so a new export is callable without touching the host.
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ExportSignature {
    std::string_view name;
    char result;            // 'I' or 'S'
    std::string_view args;  // one letter per argument
};

class ExportTable {
public:
    explicit ExportTable(std::vector<ExportSignature> entries);

    // The exports of TovelkaDLL, in the order of its export lists.
    static const ExportTable& Library();

    const ExportSignature* Find(std::string_view name) const;
    const std::vector<ExportSignature>& Entries() const { return entries_; }

private:
    std::vector<ExportSignature> entries_;
};

// "MIDSTR(text, integer, integer) -> text", for messages and listings.
std::string Describe(const ExportSignature& sig);

}  // namespace host
