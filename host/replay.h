#pragma once
// tovhost test: macros act on the shown dialog through real input, the way
// a user would.  Mouse clicks go through SendInput at the control's place on
// the screen and keys through SendInput to whatever has the focus; messages
// are sent only to ask where a control's items are, never to change them.
#include "export_caller.h"
#include "interpreter.h"

namespace host {

class DialogPlayer : public Player {
public:
    // Throws ScriptError when the library lacks the tooling entry points.
    explicit DialogPlayer(LoadedLibrary& library);
    void Act(const std::string& word, const std::vector<std::string>& args) override;

private:
    HWND Frame() const;
    // The control's window (which -1: the one that takes the focus); a
    // button of that text when no control has the name.
    HWND Find(const std::string& name, int which) const;
    void Click(const std::string& name);
    void Type(const std::string& name, const std::string& text);
    void Pick(const std::string& name, const std::string& item);
    void Tick(const std::string& name, bool on);

    using DialogWindowFn = intptr_t (*)();
    using ControlWindowFn = intptr_t (*)(const char*, intptr_t);
    DialogWindowFn dialogWindow_;
    ControlWindowFn controlWindow_;
};

}  // namespace host
