#pragma once
#include <windows.h>

#include <cstdint>

#include "base/string_buffer.h"
#include "base/unique_handle.h"

class CtrlListItem;
class DlgPage;
class TemplateWriter;

// Predefined window classes, written into templates as atoms.
namespace ClassAtom {
enum : WORD { Button = 0x0080, Edit = 0x0081, Static = 0x0082, ListBox = 0x0083, ComboBox = 0x0085 };
}

// A memory DC holding a pre-rendered picture of a window, painted by WM_PAINT.
class PrerenderedImage {
public:
    PrerenderedImage() = default;
    ~PrerenderedImage() { Reset(); }
    PrerenderedImage(const PrerenderedImage&) = delete;
    PrerenderedImage& operator=(const PrerenderedImage&) = delete;

    // Takes a memory DC and the bitmap selected into it (previous: what the
    // selection replaced, put back before the bitmap is deleted).
    void Set(HDC dc, HBITMAP bitmap, HGDIOBJ previous);
    void Reset();
    HDC Dc() const { return dc_.Get(); }

private:
    UniqueMemoryDc dc_;
    UniqueBitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
};

// One Windows control window of a control: what the template needs to create
// it, the window once attached, and the font and colour objects made for it.
class WindowRecord {
public:
    WindowRecord(CtrlListItem* owner, WORD classAtom, DWORD style, DWORD exStyle, const StringBuffer& text);
    WindowRecord(CtrlListItem* owner, const char* className, DWORD style, DWORD exStyle, const StringBuffer& text);
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    CtrlListItem* Owner() const { return owner_; }

    // Template side.
    WORD ClassAtom() const { return classAtom_; }
    const char* ClassName() const { return className_; }  // null for an atom
    // 1 for an atom, else the class name's length + 1.
    uint16_t ClassLength() const;
    // Upper bound of the bytes this window's item takes in a template.
    int TemplateSize() const;
    // Appends this window's item at the writer's rectangle with the next id
    // of the page, or with a given id; the record keeps the id.
    void WriteTemplateItem(TemplateWriter& writer);
    void WriteTemplateItem(TemplateWriter& writer, uint16_t id);
    // The same with a style that differs from the stored one for this template.
    void WriteTemplateItem(TemplateWriter& writer, uint16_t id, DWORD itemStyle);

    // Window side.  Attach binds the record to GetDlgItem(dialog, ctrlId) and
    // subclasses it with the family's shared procedure; the owner's page keeps
    // the binding by id, and the dialog keeps the page in DWLP_USER (a page
    // window has it there already; an empty slot gets it).  False when there
    // is no such window, or dialog is no dialog or holds something else.
    // Detach gives the window its own procedure back (when it still exists)
    // and forgets it.
    bool Attach(HWND dialog);
    void Detach();
    HWND Window() const { return hwnd_; }
    // Gives the window a text.  The first text given after attaching is not
    // set again when it is the one the window was made with from the
    // template: setting a text is a trip through the system for every
    // control of a dialog being shown.
    void ShowText(const StringBuffer& text);
    // The procedure the window had before it was subclassed.
    LRESULT CallOldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;

    // The record behind a subclassed window, null for any other window.
    static WindowRecord* FromWindow(HWND hwnd);

    DWORD style;
    DWORD exStyle;
    uint16_t ctrlId = 0;
    StringBuffer windowText;

    // Font spec: style bits (1 bold, 2 italic, 4 underline, 8 strike-out),
    // text colour, face name ("" = the dialog's face).
    uint8_t fontStyle = 0;
    COLORREF textColor = 0;
    StringBuffer faceName;
    bool fontDirty = false;
    UniqueFont font;
    UniqueBrush bgBrush;
    PrerenderedImage image;

private:
    static LRESULT CALLBACK SharedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Unsubclass();

    CtrlListItem* owner_;
    // The template carried only the head of a long text: the window gets the
    // whole of it when it is attached.
    bool textCutInTemplate_ = false;
    // The text the template carried, and whether the window still shows it
    // (from attaching to the first ShowText).
    StringBuffer templateText_;
    bool showsTemplateText_ = false;
    WORD classAtom_ = 0;
    const char* className_ = nullptr;
    HWND hwnd_ = nullptr;
    WNDPROC oldProc_ = nullptr;
    // Where the record is bound while attached.
    DlgPage* boundPage_ = nullptr;
    uint16_t boundId_ = 0;
};

// Binds a window that belongs to a control without being one of its records
// (a radio group's buttons, the edit field of an editable combo box): the
// window answers DLGM_GETCTRLOBJECT with the control and passes every other
// message on, first to the filter when there is one (a filter that returns
// true has handled the message and set its result).  The binding frees itself
// when the window is destroyed.
using ForwardFilter = bool (*)(CtrlListItem& control, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT& result);
bool SubclassForwarding(HWND hwnd, CtrlListItem* control, ForwardFilter filter = nullptr);

// The control object behind any window: DLGM_GETCTRLOBJECT, accepted only
// when the answer is a live control (its tag checks).  Null otherwise.
CtrlListItem* ControlOfWindow(HWND hwnd);
