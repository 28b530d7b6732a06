// Layout and page template of pages with 100, 1,000 and 10,000 controls (a mix
// of buttons, edits, texts, lists and radio groups in two columns and bands).
// The baseline is the one piece of work a template cannot avoid: converting
// every window text and class name from code page 932 to UTF-16 into a buffer
// of the template's size.  The ratio is the template time divided by the
// baseline time.  Times are the best of five runs.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/cmd_line_parser.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dialog_template.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/layout.h"
#include "frame/session_instance.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void Describe(DlgFrame& dialog, int controls) {
    RealCmdLineParser none{StringBuffer()};
    dialog.NewDialog(StringBuffer("bench"), 40, none);
    const char* const kinds[] = {"BUTTON", "EDIT", "TEXT", "LIST", "RADIO", "CHECK"};
    for (int i = 0; i < controls; ++i) {
        if (i % 50 == 25) dialog.NewMarker(29, 30);
        if (i % 100 == 99) dialog.NewMarker(28, 40);
        std::string name = "c" + std::to_string(i);
        dialog.NewControl(StringBuffer(kinds[i % 6]), StringBuffer(name.c_str()), StringBuffer("見出しの文字列"));
        CtrlListItem* c = dialog.FindControl(StringBuffer());
        if (i % 6 == 4) {
            for (const char* item : {"一つ目", "二つ目", "三つ目"}) {
                RealCmdLineParser parsed{StringBuffer(item)};
                c->SetItem(parsed, StringBuffer());
            }
        }
        if (i % 3 == 0) c->SetWidth(10);
    }
}

// The texts' conversion alone, into a buffer as large as the template.
size_t ConvertTexts(const DlgPage& page, std::vector<wchar_t>& out) {
    size_t at = 0;
    auto put = [&](const char* text) {
        int room = static_cast<int>(out.size() - at);
        int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, out.data() + at, room);
        at += static_cast<size_t>(n > 0 ? n : 1);
    };
    for (const auto& c : page.Controls()) {
        for (int i = 0; i < c->RecordCount(); ++i) {
            const WindowRecord* r = c->Record(i);
            put(r->windowText.c_str());
            if (r->ClassName()) put(r->ClassName());
        }
        for (const auto& item : c->Items()) put(item->GetText().c_str());
    }
    return at;
}

}  // namespace

int main() {
    CreateSession(GetModuleHandleA(nullptr));
    DlgFrame& dialog = *Session().dialog;
    std::printf("| controls | template bytes | layout and template us | baseline us | ratio |\n");
    std::printf("|---:|---:|---:|---:|---:|\n");
    for (int controls : {100, 1000, 10000}) {
        Describe(dialog, controls);
        DlgPage& page = *dialog.CurrentPage();
        double best = 1e300, baseline = 1e300;
        size_t bytes = 0;
        for (int run = 0; run < 5; ++run) {
            auto start = Clock::now();
            page.templateSize = 0;  // laid out anew each time
            DialogTemplate t = BuildPageTemplate(page, 0, 4, 2, 160, 160);
            best = std::min(best, Micros(Clock::now() - start));
            bytes = t.Size();
            std::vector<wchar_t> buffer(bytes / 2 + 16);
            start = Clock::now();
            ConvertTexts(page, buffer);
            baseline = std::min(baseline, Micros(Clock::now() - start));
        }
        std::printf("| %d | %zu | %.0f | %.0f | %.2f |\n", controls, bytes, best, baseline, best / baseline);
    }
    DestroySession();
    return 0;
}
