// Per-control exports: each finds its control by name (an empty name is the
// control added last to the current page) and hands the call to one of the
// control's operations.  No control: 0 or "".
#include <utility>

#include "base/cmd_line_parser.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dialog_access.h"
#include "frame/export_frame.h"

#include "export_decls.h"

namespace {

// Runs an operation where the dialog's thread rule allows it (DlgFrame): on
// the dialog thread while a dialog is shown.  Every text the operation makes
// is made on that thread, and a text answer goes back as a copy of its own,
// because text representations are counted without locks.
template <class R, class F>
class ControlCall : public DialogCall {
public:
    // Keeps only a reference: the operation must outlive this object.
    explicit ControlCall(F& operation) : operation_(operation) {}
    void Run() override {
        // No exception leaves Run, since it would unwind into the code that runs the call on the
        // dialog's side. The caller learns of it through Ran().
        try {
            result_ = Detached(operation_());
            // Set last, so a throw from the operation or from the copying of its answer leaves it
            // false.
            ran_ = true;
        } catch (...) {
        }
    }
    bool Ran() const { return ran_; }
    R& Result() { return result_; }

private:
    static int Detached(int value) { return value; }
    // Built from the characters and the length, because copying the object itself could share its
    // counted representation between two threads.
    static StringBuffer Detached(const StringBuffer& text) { return StringBuffer(text.c_str(), text.Length()); }

    F& operation_;
    R result_{};
    bool ran_ = false;
};

// Wraps the operation in a call object, lets the dialog run it and takes the answer out. The
// failure value comes back when the dialog did not run the call or the operation threw. Its type
// also fixes R: 0 makes the answer an int, StringBuffer() makes it a text.
template <class R, class F>
R OnDialogThread(DlgFrame& dialog, F operation, R failure) {
    // The call and the operation are both locals of this function, so the code relies on Run being
    // over when RunOnDialogThread returns.
    ControlCall<R, F> call(operation);
    if (!dialog.RunOnDialogThread(call) || !call.Ran()) return failure;
    // Result() gives a reference, so without the move a text would be copied once more; the call
    // object ends here anyway.
    return std::move(call.Result());
}

// The control's answer, or 0 when no control has the name.
template <class F>
intptr_t WithControl(const char* name, F operation) {
    return frame::IntExport([&]() -> int {
        DlgFrame& dialog = Dialog();
        return OnDialogThread(
            dialog,
            [&]() -> int {
                // The lookup is part of the operation, so finding the control and using it happen
                // in one go on the same thread. The reference handed to the operation is not kept
                // after it.
                CtrlListItem* control = dialog.FindControl(frame::Arg(name));
                return control ? operation(*control) : 0;
            },
            0);
    });
}

// The same for a structural setting, which a shown dialog refuses.
template <class F>
intptr_t WithControlNotShown(const char* name, F operation) {
    return frame::IntExport([&]() -> int {
        DlgFrame& dialog = Dialog();
        // Tested before the lookup, so a shown dialog answers 0 whether or not the control exists.
        // Past this test no dialog is shown, and the setting runs directly on the calling thread
        // without a ControlCall.
        if (dialog.IsShown()) return 0;
        CtrlListItem* control = dialog.FindControl(frame::Arg(name));
        return control ? operation(*control) : 0;
    });
}

// The control's text answer, or "" when no control has the name.
template <class F>
const char* TextOfControl(const char* name, F operation) {
    // Works like WithControl with a text answer: a missing control, a call that was not run and an
    // operation that threw all give the same "", so a macro cannot tell them from an empty text.
    return frame::StrExport([&]() -> StringBuffer {
        DlgFrame& dialog = Dialog();
        return OnDialogThread(
            dialog,
            [&]() -> StringBuffer {
                CtrlListItem* control = dialog.FindControl(frame::Arg(name));
                return control ? operation(*control) : StringBuffer();
            },
            StringBuffer());
    });
}

}  // namespace

TOV_EXPORT intptr_t SETCTRLWIDTH(const char* name, intptr_t width) {
    // The cast keeps the low 16 bits: 65546 arrives as 10 and -1 as 65535.
    return WithControlNotShown(name, [&](CtrlListItem& c) { return c.SetWidth(static_cast<uint16_t>(width)); });
}

TOV_EXPORT intptr_t SETCTRLHEIGHT(const char* name, intptr_t height) {
    return WithControlNotShown(name, [&](CtrlListItem& c) { return c.SetHeight(static_cast<uint16_t>(height)); });
}

TOV_EXPORT intptr_t SETCTRLNOTIFY(const char* name, const char* codes) {
    return WithControlNotShown(name, [&](CtrlListItem& c) {
        // Parsed inside the operation, so the codes are looked at only when the dialog is not
        // shown and the control was found.
        RealCmdLineParser parsed(frame::Arg(codes));
        return c.SetNotify(parsed);
    });
}

TOV_EXPORT intptr_t SETCTRLSTATE(const char* name, const char* state) {
    return WithControl(name, [&](CtrlListItem& c) {
        // The parser is made and destroyed within the operation, so the texts it holds stay on the
        // thread that uses them. The other exports that take a parsed argument follow the same
        // pattern.
        RealCmdLineParser parsed(frame::Arg(state));
        return c.SetState(parsed);
    });
}

TOV_EXPORT intptr_t SETCTRLSTRING(const char* name, const char* text) {
    return WithControl(name, [&](CtrlListItem& c) { return c.SetString(frame::Arg(text)); });
}

TOV_EXPORT intptr_t SETCTRLFONT(const char* name, const char* font) {
    return WithControl(name, [&](CtrlListItem& c) {
        RealCmdLineParser parsed(frame::Arg(font));
        return c.SetFont(parsed);
    });
}

TOV_EXPORT intptr_t CHANGECTRLITEM(const char* name, const char* item, const char* index) {
    return WithControl(name, [&](CtrlListItem& c) {
        RealCmdLineParser parsed(frame::Arg(item));
        // The item is split into its parts by the parser, while the index goes on as the plain
        // text the macro gave.
        return c.ChangeItem(parsed, frame::Arg(index));
    });
}

TOV_EXPORT intptr_t SETCTRLITEM(const char* name, const char* item, const char* position) {
    return WithControl(name, [&](CtrlListItem& c) {
        RealCmdLineParser parsed(frame::Arg(item));
        return c.SetItem(parsed, frame::Arg(position));
    });
}

TOV_EXPORT intptr_t DELETECTRLITEM(const char* name, const char* index) {
    return WithControl(name, [&](CtrlListItem& c) { return c.DeleteItem(frame::Arg(index)); });
}

TOV_EXPORT intptr_t RESETCTRLITEM(const char* name) {
    return WithControl(name, [&](CtrlListItem& c) { return c.ResetItem(); });
}

TOV_EXPORT const char* GETCTRLSTATE(const char* name) {
    return TextOfControl(name, [&](CtrlListItem& c) { return c.GetState(); });
}

TOV_EXPORT const char* GETCTRLSTRING(const char* name) {
    return TextOfControl(name, [&](CtrlListItem& c) { return c.GetString(); });
}

TOV_EXPORT const char* GETCTRLFONT(const char* name) {
    return TextOfControl(name, [&](CtrlListItem& c) { return c.GetFont(); });
}

TOV_EXPORT const char* GETCTRLITEM(const char* name, const char* index) {
    return TextOfControl(name, [&](CtrlListItem& c) { return c.GetItem(frame::Arg(index)); });
}

TOV_EXPORT intptr_t SETCTRLIMESTATE(const char* name, intptr_t state) {
    return WithControl(name, [&](CtrlListItem& c) { return c.SetImeState(frame::IntArg(state)); });
}

TOV_EXPORT const char* GETCTRLIMESTATE(const char* name) {
    return TextOfControl(name, [&](CtrlListItem& c) {
        StringBuffer text;
        // Exports answer with either an integer or a text; this one turns the number into text, so
        // a state of 1 comes back as "1".
        text.AppendInt(c.GetImeState());
        return text;
    });
}

TOV_EXPORT intptr_t SETCTRLSORT(const char* name, const char* sort) {
    return WithControl(name, [&](CtrlListItem& c) {
        RealCmdLineParser parsed(frame::Arg(sort));
        return c.SetSort(parsed);
    });
}

TOV_EXPORT const char* GETCTRLSORT(const char* name) {
    return TextOfControl(name, [&](CtrlListItem& c) { return c.GetSort(); });
}

TOV_EXPORT intptr_t SETCTRLFOCUSEDITEM(const char* name, const char* item) {
    return WithControl(name, [&](CtrlListItem& c) { return c.SetFocusedItem(frame::Arg(item)); });
}

TOV_EXPORT const char* GETCTRLFOCUSEDITEM(const char* name) {
    return TextOfControl(name, [&](CtrlListItem& c) { return c.GetFocusedItem(); });
}

TOV_EXPORT intptr_t SETCTRLEXPROPERTY(const char* name, const char* property, const char* value) {
    return WithControl(name, [&](CtrlListItem& c) { return c.SetExProperty(frame::Arg(property), frame::Arg(value)); });
}

TOV_EXPORT const char* GETCTRLEXPROPERTY(const char* name, const char* property) {
    return TextOfControl(name, [&](CtrlListItem& c) { return c.GetExProperty(frame::Arg(property)); });
}

// Takes a list of names instead of one, so it cannot use WithControl: the dialog resolves the
// names itself. It still goes through OnDialogThread, and the answer is that of EnableCtrl, or 0
// when the call failed.
TOV_EXPORT intptr_t ENABLECTRL(intptr_t enable, const char* names) {
    return frame::IntExport([&] {
        DlgFrame& dialog = Dialog();
        return OnDialogThread(
            dialog,
            [&]() -> int {
                // The list is parsed on the dialog's side for the same reason as the
                // single-control arguments.
                RealCmdLineParser parsed(frame::Arg(names));
                return dialog.EnableCtrl(frame::IntArg(enable), parsed);
            },
            0);
    });
}
