/*
 * Sets a layout marker's width, either from a number or from text cut to 16 bits.
 */
#include "dialog/controls/page_format_ctrl.h"

#include "text/int_reading.h"

PageFormatCtrl::PageFormatCtrl(int type, uint16_t width) : CtrlListItem(type, StringBuffer(), StringBuffer(), -1) {
    SetWidth(width);
}

PageFormatCtrl::PageFormatCtrl(int type, const StringBuffer& text)
    : PageFormatCtrl(type, static_cast<uint16_t>(ReadDecimalInt(text.c_str()))) {}
