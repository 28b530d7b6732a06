// The regular-expression bridges on 16 MiB of Shift_JIS text, called through
// the DLL by name, against the same test double called directly in the same
// run: a match near the end, a split on a common word walked part by part
// with BRE_GETNEXT, a substitution of every occurrence, and HMJRE_FIND_REGULAR.
// Prints each time, its ratio to the direct call (the bridge's own cost), and
// the ratio of the 16 MiB time to the 1 MiB time (16 for linear growth); then
// how many compiles 100 calls with one pattern cost.
//
// Every time is the best of five runs; bridge and direct runs alternate so
// that each pair meets the same load.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "regex/bregexp_api.h"

namespace {

HMODULE g_dll = nullptr;
HMODULE g_bregexp = nullptr;
HMODULE g_hmjre = nullptr;

template <class F>
F Proc(HMODULE module, const char* name) {
    FARPROC p = GetProcAddress(module, name);
    if (!p) {
        std::fprintf(stderr, "missing entry point %s\n", name);
        std::exit(1);
    }
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(p));
}

double NowMs() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

struct Best {
    double ours = 1e300, base = 1e300;
};

Best Measure(int runs, const std::function<void()>& ours, const std::function<void()>& base) {
    Best best;
    for (int i = 0; i < runs; ++i) {
        double t = NowMs();
        ours();
        best.ours = std::min(best.ours, NowMs() - t);
        t = NowMs();
        base();
        best.base = std::min(best.base, NowMs() - t);
    }
    return best;
}

// Japanese and ASCII words in lines; "data" is the common word.
std::string MixedText(size_t bytes) {
    const char* words[] = {"日本語", "の",       "表示", "ソフト", "です", "。",     "テキスト", "abc", "data",
                           "ﾃｽﾄ",    "ファイル", "能力", "12345",  "予定", "ＡＢＣ", "を",       "検索"};
    const size_t n = sizeof words / sizeof words[0];
    std::string s;
    s.reserve(bytes + 64);
    uint32_t x = 12345;
    while (s.size() < bytes) {
        x = x * 1103515245u + 12345u;
        s += words[(x >> 16) % n];
        s += (x >> 8) % 9 == 0 ? "\n" : " ";
    }
    s.resize(s.rfind('\n', bytes) + 1);
    return s;
}

using FindRegularFn = int (*)(const char*, const char*, int);
using StrFn2 = const char* (*)(const char*, const char*);
using IntFn3 = intptr_t (*)(const char*, const char*, intptr_t);
using IntFn0 = intptr_t (*)();
using StrFn0 = const char* (*)();

volatile intptr_t g_sink;

// A pattern compiled once by the direct side, as a caller keeping its own
// record would.
struct DirectPattern {
    bregexp* record = nullptr;
    const char* source;
    explicit DirectPattern(const char* s) : source(s) {}
    // The text for the first call, then null: the record stands for it.
    const char* Next() const { return record ? nullptr : source; }
};

void Report(const char* name, const Best& big, const Best& small) {
    std::printf("%-44s %9.1f ms  direct %9.1f ms  ratio %5.2f  16M/1M %5.1f (direct %5.1f)\n", name, big.ours, big.base,
                big.ours / big.base, big.ours / small.ours, big.base / small.base);
}

}  // namespace

int main() {
    g_dll = LoadLibraryA("TovelkaDLL.dll");
    g_bregexp = LoadLibraryA("doubles\\bregexp_double.dll");
    g_hmjre = LoadLibraryA("doubles\\hmjre_double.dll");
    if (!g_dll || !g_bregexp || !g_hmjre) {
        std::fprintf(stderr, "the library or a double could not be loaded\n");
        return 1;
    }
    auto BRE_LOAD = Proc<intptr_t (*)(const char*)>(g_dll, "BRE_LOAD");
    auto HMJRE_LOAD = Proc<intptr_t (*)(const char*)>(g_dll, "HMJRE_LOAD");
    auto BRE_MATCH = Proc<StrFn2>(g_dll, "BRE_MATCH");
    auto BRE_SUBST = Proc<StrFn2>(g_dll, "BRE_SUBST");
    auto BRE_SPLIT = Proc<IntFn3>(g_dll, "BRE_SPLIT");
    auto BRE_GETNEXT = Proc<StrFn0>(g_dll, "BRE_GETNEXT");
    auto BRE_HASMORERESULTS = Proc<IntFn0>(g_dll, "BRE_HASMORERESULTS");
    auto HMJRE_FIND_REGULAR = Proc<IntFn3>(g_dll, "HMJRE_FIND_REGULAR");
    auto BMatch = Proc<BMatchFn>(g_bregexp, "BMatch");
    auto BSubst = Proc<BMatchFn>(g_bregexp, "BSubst");
    auto BSplit = Proc<BSplitFn>(g_bregexp, "BSplit");
    auto BRegfree = Proc<BRegfreeFn>(g_bregexp, "BRegfree");
    auto compiles = Proc<int (*)()>(g_bregexp, "DoubleCompileCount");
    auto FindRegular = Proc<FindRegularFn>(g_hmjre, "FindRegular");
    if (BRE_LOAD("doubles\\bregexp_double.dll") != 1 || HMJRE_LOAD("doubles\\hmjre_double.dll") != 1) {
        std::fprintf(stderr, "the bridges could not load the doubles\n");
        return 1;
    }

    std::printf("bridge against the double called directly (best of 5 runs each)\n");
    const std::string big = MixedText(16u << 20) + "終端ＮＥＥＤＬＥ42";
    const std::string small = MixedText(1u << 20) + "終端ＮＥＥＤＬＥ42";
    char msg[1024];
    const char* matchPattern = "m/ＮＥＥＤＬＥ(\\d+)/";
    const char* splitPattern = "m/ data /";
    const char* substPattern = "s/data/DATA/g";
    DirectPattern dm(matchPattern), ds(splitPattern), dsub(substPattern);

    auto match = [&](const std::string& text) {
        return Best(Measure(
            5, [&] { g_sink = static_cast<intptr_t>(std::strlen(BRE_MATCH(matchPattern, text.c_str()))); },
            [&] {
                g_sink = BMatch(dm.Next(), text.c_str(), text.c_str() + text.size(), &dm.record, msg);
                g_sink += dm.record->endp[0] - dm.record->startp[0];
            }));
    };
    auto split = [&](const std::string& text) {
        return Best(Measure(
            5,
            [&] {
                intptr_t n = BRE_SPLIT(splitPattern, text.c_str(), 0);
                while (BRE_HASMORERESULTS()) n += static_cast<intptr_t>(std::strlen(BRE_GETNEXT()));
                g_sink = n;
            },
            [&] {
                int n = BSplit(ds.Next(), text.c_str(), text.c_str() + text.size(), 0, &ds.record, msg);
                intptr_t sum = 0;
                for (int i = 0; i < n; ++i) sum += ds.record->splitp[2 * i + 1] - ds.record->splitp[2 * i];
                g_sink = sum;
            }));
    };
    auto subst = [&](const std::string& text) {
        return Best(Measure(
            5, [&] { g_sink = static_cast<intptr_t>(std::strlen(BRE_SUBST(substPattern, text.c_str()))); },
            [&] {
                g_sink = BSubst(dsub.Next(), text.c_str(), text.c_str() + text.size(), &dsub.record, msg);
                g_sink += static_cast<intptr_t>(std::string(dsub.record->outp, dsub.record->outendp).size());
            }));
    };
    auto find = [&](const std::string& text) {
        return Best(Measure(
            5, [&] { g_sink = HMJRE_FIND_REGULAR("ＮＥＥＤＬＥ", text.c_str(), 0); },
            [&] { g_sink = FindRegular("ＮＥＥＤＬＥ", text.c_str(), 0); }));
    };

    Report("BRE_MATCH, one match at the end", match(big), match(small));
    Report("BRE_SPLIT on a common word, GETNEXT walk", split(big), split(small));
    Report("BRE_SUBST of every occurrence", subst(big), subst(small));
    Report("HMJRE_FIND_REGULAR, one match at the end", find(big), find(small));

    int before = compiles();
    for (int i = 0; i < 100; ++i) g_sink = static_cast<intptr_t>(std::strlen(BRE_MATCH("m/data/", "abc data")));
    std::printf("compiles for 100 BRE_MATCH calls with one pattern: %d\n", compiles() - before);

    for (bregexp* r : {dm.record, ds.record, dsub.record})
        if (r) BRegfree(r);
    return 0;
}
