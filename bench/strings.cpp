// String exports on a 16 MiB mixed Shift_JIS text, called through the DLL by
// name, against a direct baseline in the same process: the C runtime's
// multibyte functions (code page 932), a plain replace loop, CharUpperBuffA,
// lstrlenA.  Prints, per function, the 16 MiB time, its ratio to the
// baseline, and the ratio of the 16 MiB time to the 1 MiB time (16 for a
// linear function).
//
// The 1 MiB time is the mean over sixteen different 1 MiB texts called in
// turn: a single 1 MiB text would stay in the processor's cache between runs
// while 16 MiB cannot, and the ratio would measure the cache, not the
// function.  The baseline's own ratio is printed beside it.
#include <windows.h>

#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using IntFn1 = intptr_t (*)(const char*);
using IntFn2 = intptr_t (*)(const char*, const char*);
using IntFn0 = intptr_t (*)();
using StrFn1 = const char* (*)(const char*);
using StrFn2 = const char* (*)(const char*, const char*);
using StrFnGsub = const char* (*)(const char*, const char*, const char*, intptr_t);

HMODULE g_dll = nullptr;

template <class F>
F Export(const char* name) {
    FARPROC p = GetProcAddress(g_dll, name);
    if (!p) {
        std::fprintf(stderr, "missing export %s\n", name);
        std::exit(1);
    }
    return reinterpret_cast<F>(reinterpret_cast<void*>(p));
}

double NowMs() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// How long one run takes, in milliseconds.
double Time(const std::function<void()>& run) {
    double t = NowMs();
    run();
    return NowMs() - t;
}

// The machine is shared: every time is the best of several runs (at least
// kRuns, more for quick functions, until a pair of series has taken
// kSeriesMs, so that a best run free of other work is likely).  The runs of
// a function and of its baseline alternate so that each pair meets the same
// load, and the ratio to the baseline is the median of the pairs' ratios.
// All runs on one text size come before those on the other, as a macro
// working on a text of one size would call them.
constexpr int kRuns = 7;
constexpr int kMaxRuns = 60;
constexpr double kSeriesMs = 400;

bool MoreRuns(int run, double spentMs) { return run < kRuns || (spentMs < kSeriesMs && run < kMaxRuns); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Mixed text: Japanese words (hiragana, katakana, kanji whose trail bytes are
// "\" or lead-range bytes), ASCII words, half-width kana, punctuation, lines.
std::string MixedText(size_t bytes) {
    const char* words[] = {"日本語",   "の",   "表示",   "ソフト",   "です",     "。",   "、",
                           "テキスト", "abc",  "data",   "ﾃｽﾄ",      "ファイル", "能力", "ぁぃ",
                           "12345",    "予定", "ＡＢＣ", "Path\\to", "を",       "検索"};
    const size_t nwords = sizeof words / sizeof words[0];
    std::string s;
    s.reserve(bytes + 64);
    uint32_t x = 12345;
    size_t line = 0;
    while (s.size() < bytes) {
        x = x * 1103515245u + 12345u;
        const char* w = words[(x >> 16) % nwords];
        s += w;
        line += std::strlen(w);
        if ((x >> 8) % 5 == 0) s += ' ';
        if (line > 60) {
            s += '\n';
            line = 0;
        }
    }
    // Cut at a line end so that no character is split.
    size_t cut = s.rfind('\n', bytes);
    s.resize(cut + 1);
    return s;
}

struct Row {
    const char* name;
    const char* baseline;
    std::function<void(const std::string&)> ours;
    std::function<void(const std::string&)> base;
};

volatile intptr_t g_sink;

}  // namespace

int main() {
    _setmbcp(932);
    g_dll = LoadLibraryA("TovelkaDLL.dll");
    if (!g_dll) {
        std::fprintf(stderr, "TovelkaDLL.dll could not be loaded\n");
        return 1;
    }
    auto STRSTR = Export<IntFn2>("STRSTR");
    auto STRSTR2 = Export<IntFn2>("STRSTR2");
    auto STRRSTR = Export<IntFn2>("STRRSTR");
    auto STRCOUNT = Export<IntFn2>("STRCOUNT");
    auto STRLEN = Export<IntFn1>("STRLEN");
    auto STRLEN2 = Export<IntFn1>("STRLEN2");
    auto GSUB = Export<StrFnGsub>("GSUB");
    auto REVERSE2 = Export<StrFn1>("REVERSE2");
    auto TOUPPER2 = Export<StrFn1>("TOUPPER2");
    auto GETTOKEN = Export<StrFn2>("GETTOKEN");
    auto HASMORETOKENS = Export<IntFn0>("HASMORETOKENS");

    const std::string big = MixedText(16u << 20);
    const char* endMark = "終端マーク";  // only at the very end of each text
    const std::string bigText = big + endMark;
    std::vector<std::string> smallTexts;
    for (size_t from = 0; smallTexts.size() < 16;) {
        size_t to = big.rfind('\n', from + (1u << 20));
        smallTexts.push_back(big.substr(from, to + 1 - from) + endMark);
        from = to + 1;
    }
    auto overSmall = [&](const std::function<void(const std::string&)>& f) {
        return Time([&] {
                   for (const auto& t : smallTexts) f(t);
               }) /
               static_cast<double>(smallTexts.size());
    };
    auto U = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.c_str()); };
    std::string scratch;  // warm buffer for the in-place baselines
    scratch.reserve(bigText.size() + 1);

    std::vector<Row> rows = {
        {"STRSTR", "_mbsstr", [&](const std::string& t) { g_sink = STRSTR(t.c_str(), endMark); },
         [&](const std::string& t) { g_sink = _mbsstr(U(t), reinterpret_cast<const unsigned char*>(endMark)) - U(t); }},
        {"STRSTR2", "_mbsstr+_mbsnccnt", [&](const std::string& t) { g_sink = STRSTR2(t.c_str(), endMark); },
         [&](const std::string& t) {
             const unsigned char* at = _mbsstr(U(t), reinterpret_cast<const unsigned char*>(endMark));
             g_sink = static_cast<intptr_t>(_mbsnccnt(U(t), static_cast<size_t>(at - U(t))));
         }},
        {"STRRSTR", "_mbsstr loop", [&](const std::string& t) { g_sink = STRRSTR(t.c_str(), "表示"); },
         [&](const std::string& t) {
             const unsigned char* last = nullptr;
             const unsigned char* w = reinterpret_cast<const unsigned char*>("表示");
             for (const unsigned char* p = _mbsstr(U(t), w); p; p = _mbsstr(_mbsinc(p), w)) last = p;
             g_sink = last - U(t);
         }},
        {"STRCOUNT", "_mbsstr loop", [&](const std::string& t) { g_sink = STRCOUNT(t.c_str(), "表示"); },
         [&](const std::string& t) {
             intptr_t n = 0;
             const unsigned char* w = reinterpret_cast<const unsigned char*>("表示");
             for (const unsigned char* p = _mbsstr(U(t), w); p; p = _mbsstr(p + 4, w)) ++n;
             g_sink = n;
         }},
        {"GSUB", "strstr replace loop",
         [&](const std::string& t) {
             g_sink = static_cast<intptr_t>(std::strlen(GSUB(t.c_str(), "表示", "ひょうじ", -1)));
         },
         [&](const std::string& t) {
             std::string out;
             out.reserve(t.size() * 2);
             const char* p = t.c_str();
             for (const char* q = std::strstr(p, "表示"); q; q = std::strstr(p, "表示")) {
                 out.append(p, static_cast<size_t>(q - p)).append("ひょうじ");
                 p = q + 4;
             }
             out.append(p);
             g_sink = static_cast<intptr_t>(out.size());
         }},
        {"REVERSE2", "_mbsrev",
         [&](const std::string& t) { g_sink = static_cast<intptr_t>(std::strlen(REVERSE2(t.c_str()))); },
         [&](const std::string& t) {
             scratch.assign(t);
             g_sink = static_cast<intptr_t>(
                 std::strlen(reinterpret_cast<char*>(_mbsrev(reinterpret_cast<unsigned char*>(&scratch[0])))));
         }},
        {"STRLEN2", "_mbslen", [&](const std::string& t) { g_sink = STRLEN2(t.c_str()); },
         [&](const std::string& t) { g_sink = static_cast<intptr_t>(_mbslen(U(t))); }},
        {"TOUPPER2", "CharUpperBuffA",
         [&](const std::string& t) { g_sink = static_cast<intptr_t>(std::strlen(TOUPPER2(t.c_str()))); },
         [&](const std::string& t) {
             scratch.assign(t);
             g_sink = CharUpperBuffA(&scratch[0], static_cast<DWORD>(scratch.size()));
         }},
        {"GETTOKEN", "_mbstok",
         [&](const std::string& t) {
             intptr_t n = static_cast<intptr_t>(std::strlen(GETTOKEN(t.c_str(), "、\n")));
             while (HASMORETOKENS() > 0) n += static_cast<intptr_t>(std::strlen(GETTOKEN("", "、\n")));
             g_sink = n;
         },
         [&](const std::string& t) {
             scratch.assign(t);
             intptr_t n = 0;
             const unsigned char* d = reinterpret_cast<const unsigned char*>("、\n");
             for (unsigned char* tok = _mbstok(reinterpret_cast<unsigned char*>(&scratch[0]), d); tok;
                  tok = _mbstok(nullptr, d))
                 n += static_cast<intptr_t>(std::strlen(reinterpret_cast<char*>(tok)));
             g_sink = n;
         }},
    };

    std::printf("text: %zu bytes (16 MiB) and 16 texts of about %zu bytes (1 MiB) of mixed Shift_JIS\n", bigText.size(),
                smallTexts[0].size());
    std::printf("%-10s %10s %9s %7s   %-18s %10s %9s %7s %10s\n", "function", "16 MiB ms", "1 MiB ms", "16M/1M",
                "baseline", "16 MiB ms", "1 MiB ms", "16M/1M", "x baseline");
    for (const auto& r : rows) {
        double ours16 = 1e300, ours1 = 1e300, base16 = 1e300, base1 = 1e300;
        std::vector<double> ratios;
        double spent = 0;
        for (int run = 0; MoreRuns(run, spent); ++run) {
            double o = Time([&] { r.ours(bigText); });
            double b = Time([&] { r.base(bigText); });
            ours16 = std::min(ours16, o);
            base16 = std::min(base16, b);
            ratios.push_back(o / b);
            spent += o + b;
        }
        spent = 0;
        for (int run = 0; MoreRuns(run, spent); ++run) {
            double o = overSmall(r.ours);
            double b = overSmall(r.base);
            ours1 = std::min(ours1, o);
            base1 = std::min(base1, b);
            spent += (o + b) * static_cast<double>(smallTexts.size());
        }
        std::printf("%-10s %10.1f %9.2f %7.1f   %-18s %10.1f %9.2f %7.1f %10.2f\n", r.name, ours16, ours1,
                    ours16 / ours1, r.baseline, base16, base1, base16 / base1, Median(ratios));
        std::fflush(stdout);
    }

    // Per-call cost of a short STRLEN through the DLL.
    const int calls = 200000;
    const char* shortText = "short text, 日本語";
    double ours = 1e300, base = 1e300;
    std::vector<double> ratios;
    for (int run = 0; run < 4 * kRuns; ++run) {
        double o = Time([&] {
            for (int i = 0; i < calls; ++i) g_sink = STRLEN(shortText);
        });
        double b = Time([&] {
            for (int i = 0; i < calls; ++i) g_sink = lstrlenA(shortText);
        });
        ours = std::min(ours, o);
        base = std::min(base, b);
        ratios.push_back(o / b);
    }
    std::printf("%-10s %7.0f ns/call %16s   %-18s %7.0f ns/call %25.2f\n", "STRLEN", ours * 1e6 / calls, "", "lstrlenA",
                base * 1e6 / calls, Median(ratios));
    FreeLibrary(g_dll);
    return 0;
}
