// Tooling-only entry points for tovhost's workbench commands.  They are
// exported beside the editor's exports but are no part of the macro
// language: no exports.tbl lists them, so the editor's export count and the
// hostile-argument sweep do not see them.  Each runs on the host's thread
// while the dialog is not shown.
#include <cstdint>
#include <string>

#include "dialog/ctrl_list_item.h"
#include "dialog/dialog_access.h"
#include "dialog/tooling/tooling_layout.h"

namespace {
// The last report; valid until the next call.
std::string lastReport;
}  // namespace

// Lays the current description out without showing it.  *report receives the
// text (json 0) or JSON (json 1) report in code page 932.  Answers the
// number of problems the check found, -1 when nothing could be laid out.
extern "C" __declspec(dllexport) intptr_t TovTool_LayoutReport(intptr_t json, const char** report) noexcept {
    try {
        tooling::LayoutModel model;
        bool laidOut = tooling::BuildLayoutModel(Dialog(), model);
        lastReport = json ? tooling::FormatLayoutJson(model) : tooling::FormatLayoutText(model);
        if (report) *report = lastReport.c_str();
        return laidOut ? static_cast<intptr_t>(model.problems.size()) : -1;
    } catch (...) {
        if (report) *report = "";
        return -1;
    }
}

// The shown dialog's frame window, 0 when none is shown.  The window is set
// by the dialog thread before SHOWDIALOG returns, so the host's thread may
// read it afterwards.
extern "C" __declspec(dllexport) intptr_t TovTool_DialogWindow() noexcept {
    try {
        return reinterpret_cast<intptr_t>(Dialog().window);
    } catch (...) {
        return 0;
    }
}

// Every control of the description, one line each: page, name and type
// word, separated by tabs (code page 932).  Names and types never change
// while shown and the lists are frozen then, so any thread may walk them.
extern "C" __declspec(dllexport) const char* TovTool_ControlList() noexcept {
    try {
        lastReport = tooling::ListControls(Dialog());
        return lastReport.c_str();
    } catch (...) {
        return "";
    }
}

namespace {

// Reads a control's window on the dialog thread, as the frame's rule asks.
class WindowQuery : public DialogCall {
public:
    WindowQuery(DlgFrame& frame, const StringBuffer& name, int which) : frame_(frame), name_(name), which_(which) {}
    void Run() override {
        CtrlListItem* control = frame_.FindControl(name_);
        if (!control || !control->IsAttached()) return;
        result = which_ < 0 ? control->GetFocusWindow() : control->GetWindow(which_);
    }
    HWND result = nullptr;

private:
    DlgFrame& frame_;
    StringBuffer name_;
    int which_;
};

}  // namespace

// A window of the shown dialog's control of that name: which -1 for the one
// that takes the focus, 0 and up for its windows in template order.  0 when
// no dialog is shown, no control has the name or it has no such window.
extern "C" __declspec(dllexport) intptr_t TovTool_ControlWindow(const char* name, intptr_t which) noexcept {
    try {
        DlgFrame& frame = Dialog();
        if (!frame.IsShown() || !name || which < -1 || which > 0xFFFF) return 0;
        WindowQuery query(frame, StringBuffer(name), static_cast<int>(which));
        if (!frame.RunOnDialogThread(query)) return 0;
        return reinterpret_cast<intptr_t>(query.result);
    } catch (...) {
        return 0;
    }
}
