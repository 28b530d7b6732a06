#pragma once
#include "dialog/simple_ctrl.h"

// TEXT: a static label whose caption is the creation text.
class TextCtrl : public SimpleCtrl {
public:
    TextCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    // The colour choice of buttons; the brush is kept while the colour stays.
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

protected:
    ItemRect TemplateRect() const override;

private:
    COLORREF brushColor_ = 0;
};

// HLINE and VLINE: a sunken grey rectangle one dialog unit thick.
class LineCtrl : public SimpleCtrl {
public:
    LineCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    uint16_t GetWidth() override;
    int GetHeight() override;

protected:
    ItemRect TemplateRect() const override;
};
