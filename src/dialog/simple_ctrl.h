#pragma once
#include "dialog/ctrl_list_item.h"
#include "dialog/redraw_hold.h"

class ThemeLibrary;

// A control made of one window (its record 0).
class SimpleCtrl : public CtrlListItem {
public:
    HWND GetWindow(int index) override;
    int GetTemplateSize() override;
    int WriteTemplate(TemplateWriter& writer) override;
    int Enable(int enable, int remember) override;
    int Show(int show) override;
    int HasCtrlId(uint16_t id) override;
    int SetString(const StringBuffer& text) override;
    int SetFont(CmdLineParser& args) override;
    StringBuffer GetString() override;
    StringBuffer GetFont() override;
    int SetExProperty(const StringBuffer& name, const StringBuffer& value) override;
    StringBuffer GetExProperty(const StringBuffer& name) override;
    int Attach(HWND dialog) override;
    int Detach() override;
    int ApplyToWindow() override;
    int ReadFromWindow() override;
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;
    // Serves the timer of the redraw hold (HoldRedraw).
    LRESULT WndProc(WindowRecord& record, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    WindowRecord& MainRecord() const { return *Record(0); }
    COLORREF BgColor() const { return bgColor_; }
    int BgColorSet() const { return bgColorSet_; }

protected:
    // Reads what the user may have changed in the window before the stored
    // text, font or background is applied to it again, so that the change
    // does not undo a pick the macro has not read yet; nothing by default.
    virtual void ReadWindowBeforeChange() {}
    // What a kind reads of its window besides the text, once the text has
    // been read: its state, selection or items.  0 when that cannot be read.
    virtual int ReadStateFromWindow(HWND window);

    SimpleCtrl(int type, const StringBuffer& name, const StringBuffer& text, WORD classAtom, DWORD style, DWORD exStyle,
               const StringBuffer& windowText);
    SimpleCtrl(int type, const StringBuffer& name, const StringBuffer& text, const char* className, DWORD style,
               DWORD exStyle, const StringBuffer& windowText);

    // The item rectangle of the control's cell; the default is the cell less
    // one unit on every side.
    virtual ItemRect TemplateRect() const;
    // The style written into the template (the stored one unless a class
    // adds bits that depend on other state).
    virtual DWORD TemplateStyle() const;
    // Text and font of the one window; 1 when there is no window.
    int ApplyTextAndFont();
    // The font alone, when its spec has changed since it was last built.
    void ApplyFontIfDirty();
    // The background colour chosen by buttons and static texts: their own
    // colour, else the page's, else the system button face.
    COLORREF ButtonBackground() const;
    // The window's id when it is a default push button, else none.
    uint16_t DefaultPushButtonId() const;
    // The record's solid brush of a colour: kept while the colour stays, made
    // again (the previous one deleted) when the colour has changed since, so a
    // colour changed while shown shows at the next paint.
    HBRUSH BrushOf(COLORREF color);
    // Before an item change to the shown window: its painting waits for the
    // end of the run of changes (RedrawHold).  Nothing while not attached.
    void HoldRedraw();
    // Whether the window's painting waits for the end of a run now.
    bool RedrawHeld() const { return redrawHold_.Held(); }
    // Just before a held window is painted: what the kind left for the
    // paint; whether the client area needs painting (a kind that cannot
    // tell says true).  After the paint, AfterHeldPaint.
    virtual bool BeforeHeldPaint() { return true; }
    virtual void AfterHeldPaint() {}

private:
    // Paints a held window (held again when keep).
    void PaintHeld(bool keep);

    RedrawHold redrawHold_;
    COLORREF bgColor_ = 0;
    int bgColorSet_ = 0;
    COLORREF brushColor_ = 0;
};

// Face name of the dialog that holds a control ("" when it is on no page).
StringBuffer DialogFaceOf(const CtrlListItem& control);
// The theme library of the control's dialog while themed painting is on
// (asked afresh), else null.
const ThemeLibrary* ActiveThemeOf(const CtrlListItem& control);
