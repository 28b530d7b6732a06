#pragma once
#include "dialog/simple_ctrl.h"

// TEXT: a static label whose caption is the creation text.
class TextCtrl : public SimpleCtrl {
public:
    TextCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    // The colour choice of buttons; with themed painting on and no colour of
    // its own, the page's themed background.
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

protected:
    ItemRect TemplateRect() const override;
};

// HLINE and VLINE: a sunken grey rectangle one dialog unit thick.  Its
// string is stored and handed to the window, which shows no text.
class LineCtrl : public SimpleCtrl {
public:
    LineCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    uint16_t GetWidth() override;
    int GetHeight() override;
    // The stored text stays: a rectangle window may drop the text it is given,
    // and nobody can change it there.
    int ReadFromWindow() override;

protected:
    ItemRect TemplateRect() const override;
};
