/*
 * Writes a dialog description to a sectioned profile file and rebuilds it from one. One section
 * holds the version and signature, one the frame, and each page and each control has its own.
 * IniFile keeps a current section, so every step must select its section with Use before it reads
 * or writes. Saving collects everything through the dialog's thread and commits at the end;
 * loading checks the signature first and then creates pages and controls in file order.
 */
#include "dialog/file/dialog_file.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "base/dir_list.h"
#include "base/path_name.h"
#include "dialog/controls/control_factory.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/file/ini_file.h"
#include "frame/session_instance.h"

namespace {

constexpr char kVersion[] = "3.20";
constexpr char kCommon[] = "CommonProperty";
constexpr char kFrame[] = "DlgFrameProperty";

std::string PageSection(const StringBuffer& page) { return "DlgPageProperty_" + page.str(); }

// Control 2 of page "root" is kept in "ControlProperty_root:2". Numbers start at 0 on each page.
std::string ControlSection(const StringBuffer& page, int j) {
    return "ControlProperty_" + page.str() + ":" + std::to_string(j);
}

// Turns a macro's file name into a full path. False for an empty name, a session without a
// directory list, a name that does not resolve, or a directory.
bool Resolve(const StringBuffer& file, PathName& path, bool mustExist) {
    SessionInstance& session = Session();
    if (file.IsEmpty() || !session.dirlist) return false;
    return session.dirlist->ResolvePath(file, path, mustExist) && !path.IsDirectory();
}

void SavePage(DlgPage& page, IniFile& ini) {
    ini.Use(PageSection(page.Name()));
    ini.WriteText("PageName", page.Name());
    ini.WriteInt("Enable", page.enabled);
    ini.Write16("Width", page.width);
    ini.WriteInt("ControlNum", page.ControlCount());
    int j = 0;
    for (const auto& control : page.Controls()) {
        // The control writes into whatever section is current, so its own must be selected before
        // Save.
        ini.Use(ControlSection(page.Name(), j++));
        control->Save(ini);
    }
}

// sections: what is left of the file's sections for controls.  Every
// control this library saves has a section of its own, so no file of its
// needs more; a file that claims more stops being read there.
void LoadPage(DlgFrame& dialog, DlgPage& page, IniFile& ini, int& sections) {
    ini.Use(PageSection(page.Name()));
    page.enabled = ini.ReadInt("Enable");
    page.width = ini.Read16("Width");
    // All page keys must be read before the loop, which moves on to other sections. A count of
    // 5000 with 12 sections left reads 12 controls.
    int count = std::min(ini.ReadInt("ControlNum"), sections);
    // A negative count reads nothing; subtracting it would raise the limit for the pages that
    // follow.
    if (count > 0) sections -= count;
    for (int j = 0; j < count; ++j) {
        ini.Use(ControlSection(page.Name(), j));
        std::unique_ptr<CtrlListItem> control =
            CreateControl(ini.ReadInt("Type"), ini.ReadText("Name"), ini.ReadText("Text"));
        // A section that gives no control is skipped, and the numbering goes on with the next one.
        if (!control) continue;
        // The page gets the control only after its keys are loaded; one that fails to load is
        // destroyed here.
        if (control->Load(ini)) dialog.AddControl(&page, std::move(control));
    }
}

void WriteDescription(DlgFrame& dialog, IniFile& ini, const StringBuffer& signature) {
    ini.Use(kCommon);
    ini.WriteText("Version", std::string(kVersion));
    ini.WriteText("UserSignature", signature);
    ini.Use(kFrame);
    ini.WriteText("Title", dialog.title);
    ini.WriteInt("FontSize", dialog.fontSize);
    ini.WriteText("FontName", dialog.fontFace);
    ini.WriteInt("Place_X", dialog.x);
    ini.WriteInt("Place_Y", dialog.y);
    ini.Write16("Width", dialog.width);
    ini.Write16("Flags", dialog.flags);
    int pages = dialog.PageCount();
    for (int i = 0; i < pages; ++i) {
        DlgPage& page = *dialog.PageAt(i);
        // SavePage leaves a page or control section current, so the frame section is selected
        // again for each page name, and once more after the loop for the page count.
        ini.Use(kFrame);
        ini.WriteText(Indexed("PageName_", i), page.Name());
        SavePage(page, ini);
    }
    ini.Use(kFrame);
    ini.WriteInt("PageNum", pages);
}

void ReadDescription(DlgFrame& dialog, IniFile& ini) {
    ini.Use(kFrame);
    dialog.title.Assign(ini.ReadText("Title").c_str());
    dialog.fontSize = ini.ReadInt("FontSize");
    dialog.fontFace.Assign(ini.ReadText("FontName").c_str());
    // The low 16 bits are taken as a signed number: 65535 reads as -1.
    dialog.x = static_cast<int16_t>(ini.ReadInt("Place_X"));
    dialog.y = static_cast<int16_t>(ini.ReadInt("Place_Y"));
    dialog.width = ini.Read16("Width");
    dialog.flags = ini.Read16("Flags");
    // Each page has a name key in this section, so its number of entries limits the page count.
    int pages = std::min(ini.ReadInt("PageNum"), ini.EntriesHere());
    // One allowance for the whole file, passed on by reference: with 10 sections, a first page
    // that takes 6 controls leaves at most 4 for the rest.
    int sections = ini.SectionCount();
    // Sections of one name are read once: a page named again is left as it
    // was loaded, one named in other letter case (which the file cannot tell
    // apart) is made empty.
    std::unordered_set<std::string> loaded;
    for (int i = 0; i < pages; ++i) {
        ini.Use(kFrame);
        StringBuffer name = ini.ReadText(Indexed("PageName_", i));
        if (name.IsEmpty()) continue;
        bool first = loaded.insert(ProfileText::NameKey(PageSection(name))).second;
        if (!first && dialog.FindPage(name)) continue;
        if (!dialog.CreatePage(name, 1)) continue;
        // Relies on CreatePage having made the new page the current one.
        if (DlgPage* page = dialog.CurrentPage(); page && first) LoadPage(dialog, *page, ini, sections);
    }
}

// Saving a shown dialog runs on its thread, which owns the controls; what it
// makes stays in the file object, in plain strings of its own.
class SaveCall : public DialogCall {
public:
    SaveCall(DlgFrame& dialog, IniFile& ini, const StringBuffer& signature)
        : dialog_(dialog), ini_(ini), signature_(signature) {}
    void Run() override {
        try {
            WriteDescription(dialog_, ini_, signature_);
            // Reached only when the whole description was written; a throw on the way leaves it
            // false.
            done_ = true;
        } catch (...) {
        }
    }
    bool Done() const { return done_; }

private:
    DlgFrame& dialog_;
    IniFile& ini_;
    const StringBuffer& signature_;
    bool done_ = false;
};

StringBuffer ReadSignature(IniFile& ini) {
    ini.Use(kCommon);
    return ini.ReadText("UserSignature");
}

}  // namespace

int SaveDialogFile(DlgFrame& dialog, const StringBuffer& file, const StringBuffer& signature) {
    PathName path;
    // The file need not exist yet, unlike for loading and for reading the signature.
    if (!Resolve(file, path, false)) return 0;
    IniFile ini;
    // The keys of the file that this save does not write stay.
    if (!ini.Open(path, true)) return 0;
    SaveCall call(dialog, ini, signature);
    // A call that was not run or broke off returns before Commit, so a half-written description is
    // never committed.
    if (!dialog.RunOnDialogThread(call) || !call.Done()) return 0;
    return ini.Commit() ? 1 : 0;
}

StringBuffer DialogSignature(const StringBuffer& file) {
    PathName path;
    IniFile ini;
    if (!Resolve(file, path, true) || !ini.Open(path, false)) return StringBuffer();
    return ReadSignature(ini);
}

int LoadDialogFile(DlgFrame& dialog, const StringBuffer& file, const StringBuffer& signature) {
    if (dialog.IsShown()) return 0;
    PathName path;
    if (!Resolve(file, path, true)) return 0;
    IniFile ini;
    if (!ini.Open(path, false)) return 0;
    // Compared before anything is read into the dialog, so a wrong signature leaves the
    // description as it was. An empty signature argument accepts any file.
    if (!signature.IsEmpty() && !(ReadSignature(ini) == signature)) return 0;
    ReadDescription(dialog, ini);
    return 1;
}
