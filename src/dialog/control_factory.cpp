/*
 * Makes the control object that belongs to a control type id. CreateControl is the way in; it
 * passes its arguments to the switch in Construct and turns an exception from there into null. The
 * caller gets sole ownership of the new object through the unique_ptr.
 */
#include "dialog/control_factory.h"

#include "dialog/btn_ctrl.h"
#include "dialog/chk_list_ctrl.h"
#include "dialog/control_type_table.h"
#include "dialog/edit_ctrl.h"
#include "dialog/frame_ctrl.h"
#include "dialog/list_ctrl.h"
#include "dialog/ok_cancel_ctrl.h"
#include "dialog/page_format_ctrl.h"
#include "dialog/radio_ctrl.h"
#include "dialog/ref_btn_ctrl.h"
#include "dialog/spin_ctrl.h"
#include "dialog/text_ctrl.h"
#include "dialog/track_ctrl.h"
#include "dialog/tree_ctrl.h"

namespace {

// The type goes on to the constructor because several ids share a class, which then tells them
// apart itself: Check and RdBtn both make a CheckCtrl. The cases are written out by hand, so a new
// row in the list of control kinds also needs a case here; without one its id ends in the default
// branch and makes no control.
std::unique_ptr<CtrlListItem> Construct(int type, const StringBuffer& name, const StringBuffer& text) {
    using namespace CtrlType;
    switch (type) {
    case Button:
    case DefButton:
        return std::make_unique<BtnCtrl>(type, name, text);
    case RefFileButton:
    case RefDirButton:
    case RefColorButton:
    case RefFontButton:
        return std::make_unique<RefBtnCtrl>(type, name, text);
    case List:
        return std::make_unique<ListCtrl>(type, name, text);
    case Check:
    case RdBtn:
        return std::make_unique<CheckCtrl>(type, name, text);
    case Radio:
        return std::make_unique<RadioCtrl>(type, name, text);
    case Edit:
    case MlEdit:
    case PwdEdit:
        return std::make_unique<EditCtrl>(type, name, text);
    case Combo:
    case CmbList:
        return std::make_unique<ComboCtrl>(type, name, text);
    case Text:
        return std::make_unique<TextCtrl>(type, name, text);
    case Spin:
        return std::make_unique<SpinCtrl>(type, name, text);
    case Track:
        return std::make_unique<TrackCtrl>(type, name, text);
    case HLine:
    case VLine:
        return std::make_unique<LineCtrl>(type, name, text);
    case Tree:
        return std::make_unique<TreeCtrl>(type, name, text);
    case LView:
        return std::make_unique<LViewCtrl>(type, name, text);
    case ChkList:
        return std::make_unique<ChkListCtrl>(type, name, text);
    case Frame:
    case Group:
        return std::make_unique<FrameCtrl>(type, name, text);
    case Tab:
        return std::make_unique<TabCtrl>(type, name, text);
    case OkCancel:
        return std::make_unique<OkCancelCtrl>(type, name, text);
    case NewPage:
    case NewColumn:
        // Page and column breaks take no name, so the one passed in is ignored.
        return std::make_unique<PageFormatCtrl>(type, text);
    // NullCtrl and Unknown end here, as does a number outside the enum.
    default:
        return nullptr;
    }
}

}  // namespace

// Null has two meanings the caller cannot tell apart: the id makes no control, or building the
// control failed, for example for lack of memory. A half-built object is not left behind, since
// C++ destroys the finished bases and members when a constructor throws.
std::unique_ptr<CtrlListItem> CreateControl(int type, const StringBuffer& name, const StringBuffer& text) {
    try {
        return Construct(type, name, text);
    } catch (...) {
        return nullptr;
    }
}
