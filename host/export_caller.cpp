#include "export_caller.h"

#include <utility>

namespace host {

namespace {

template <class R, size_t... I>
R CallWith(void* proc, const Int* slots, std::index_sequence<I...>) {
    // One Int parameter per argument, exactly as many as the export declares.
    using Fn = R (*)(decltype((void)I, Int())...);
    // The indexes 0, 1, 2 give the type R (*)(Int, Int, Int) and pass slots[0] to slots[2]. The
    // cast is unchecked, so R and the count must match the real function.
    return reinterpret_cast<Fn>(proc)(slots[I]...);
}

template <class R, size_t... N>
R Dispatch(void* proc, const std::vector<Int>& slots, std::index_sequence<N...>) {
    using Thunk = R (*)(void*, const Int*);
    // Entry N calls with N arguments. AllCounts runs from 0 to kMaxExportArgs, so a limit of 16
    // makes 17 entries, and 17 slots are refused below.
    static constexpr Thunk kThunks[] = {
        [](void* p, const Int* s) { return CallWith<R>(p, s, std::make_index_sequence<N>()); }...};
    if (slots.size() >= sizeof kThunks / sizeof kThunks[0])
        throw ScriptError(0, "too many arguments for an export call");
    return kThunks[slots.size()](proc, slots.data());
}

using AllCounts = std::make_index_sequence<kMaxExportArgs + 1>;

constexpr size_t LongestLibraryExport() {
    size_t n = 0;
// Each table entry becomes one step of a running maximum; the 1 taken off is the literal's ending
// zero, so "II" counts 2.
#define TOV_EXPORT_ENTRY(name, result, args) n = sizeof(args) - 1 > n ? sizeof(args) - 1 : n;
#include "export_table.inc"
#undef TOV_EXPORT_ENTRY
    return n;
}
static_assert(LongestLibraryExport() <= kMaxExportArgs, "raise kMaxExportArgs for the longest export");

std::string Narrow(const std::wstring& w) {
    std::string s;
    // Characters outside ASCII become '?', which keeps the message plain bytes in either text
    // mode.
    for (wchar_t c : w) s += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    return s;
}

}  // namespace

LoadedLibrary::LoadedLibrary(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) {
    // Throwing here means the destructor does not run, so it never sees a null handle.
    if (!module_)
        throw ScriptError(0, "cannot load " + Narrow(path) + " (system error " + std::to_string(GetLastError()) + ")");
}

LoadedLibrary::~LoadedLibrary() { FreeLibrary(module_); }

void* LoadedLibrary::Address(const std::string& name) {
    return reinterpret_cast<void*>(GetProcAddress(module_, name.c_str()));
}

Int CallIntExport(void* proc, const std::vector<Int>& slots) { return Dispatch<Int>(proc, slots, AllCounts()); }

const char* CallTextExport(void* proc, const std::vector<Int>& slots) {
    return Dispatch<const char*>(proc, slots, AllCounts());
}

std::string ArgumentCountMessage(const ExportSignature& sig, size_t given) {
    return std::string(sig.name) + " takes " + std::to_string(sig.args.size()) + " argument" +
           (sig.args.size() == 1 ? "" : "s") + ", not " + std::to_string(given) + ": " + Describe(sig);
}

Value ExportInvoker::Invoke(const ExportSignature& sig, const std::vector<Value>& args) {
    // This must come first: the loop below indexes sig.args by argument position.
    if (args.size() != sig.args.size()) throw ScriptError(0, ArgumentCountMessage(sig, args.size()));
    std::vector<Int> slots;
    slots.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (KindLetter(args[i].kind()) != sig.args[i]) {
            throw ScriptError(0, "argument " + std::to_string(i + 1) + " of " + std::string(sig.name) + " must be " +
                                     KindName(sig.args[i] == 'I' ? Value::Kind::Int : Value::Kind::Text) + ", not " +
                                     KindName(args[i].kind()) + ": " + Describe(sig));
        }
        // Texts travel as pointers into `args`, which outlives the call.
        slots.push_back(args[i].IsInt() ? args[i].AsInt() : reinterpret_cast<Int>(args[i].AsText().c_str()));
    }
    auto found = addresses_.find(sig.name);
    if (found == addresses_.end()) {
        std::string name(sig.name);
        // A null address is stored too, so a missing export is looked up once and fails the same
        // way on later calls.
        found = addresses_.emplace(name, source_.Address(name)).first;
    }
    if (!found->second) throw ScriptError(0, "export " + std::string(sig.name) + " is not in the library");
    // Any result letter other than 'I' is treated as text.
    if (sig.result == 'I') return Value::Integer(CallIntExport(found->second, slots));
    // The result lives only until the next text export: copy it now.
    const char* text = CallTextExport(found->second, slots);
    return Value::Text(text ? std::string(text) : std::string());
}

}  // namespace host
