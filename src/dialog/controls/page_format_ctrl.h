#pragma once
#include "dialog/ctrl_list_item.h"

// A layout marker with no window: NEWPAGE starts a band, NEWCOLUMN a column.
// Its width is the marker's argument; its name and text are always empty.
class PageFormatCtrl : public CtrlListItem {
public:
    PageFormatCtrl(int type, uint16_t width);
    // The width is the decimal number of the text.
    PageFormatCtrl(int type, const StringBuffer& text);
};
