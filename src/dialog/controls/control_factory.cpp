/*
 * Turns a numeric control type into a new control object. CreateControl guards Construct, whose
 * switch is generated from the TOV_CONTROL_KINDS table, and each generated case calls Make for the
 * class the table lists.
 */
#include "dialog/controls/control_factory.h"

#include <type_traits>

#include "dialog/controls/btn_ctrl.h"
#include "dialog/controls/chk_list_ctrl.h"
#include "dialog/control_type_table.h"
#include "dialog/controls/edit_ctrl.h"
#include "dialog/controls/frame_ctrl.h"
#include "dialog/controls/list_ctrl.h"
#include "dialog/controls/ok_cancel_ctrl.h"
#include "dialog/controls/page_format_ctrl.h"
#include "dialog/controls/radio_ctrl.h"
#include "dialog/controls/ref_btn_ctrl.h"
#include "dialog/controls/spin_ctrl.h"
#include "dialog/controls/text_ctrl.h"
#include "dialog/controls/track_ctrl.h"
#include "dialog/controls/tree_ctrl.h"

namespace {

// The ids of the list that make no control.
struct NoControl {};

template <class C>
std::unique_ptr<CtrlListItem> Make(int type, const StringBuffer& name, const StringBuffer& text) {
    // Only the branch chosen for a class is instantiated, so NoControl needs no matching
    // constructor and PageFormatCtrl can take two arguments instead of three.
    if constexpr (std::is_same_v<C, NoControl>) {
        return nullptr;
    } else if constexpr (std::is_same_v<C, PageFormatCtrl>) {
        (void)name;  // layout markers have no name
        return std::make_unique<PageFormatCtrl>(type, text);
    } else {
        return std::make_unique<C>(type, name, text);
    }
}

std::unique_ptr<CtrlListItem> Construct(int type, const StringBuffer& name, const StringBuffer& text) {
    switch (type) {
// The table supplies the cases, so a kind added there is handled here without an edit, provided
// its class is declared by the includes above.
#define TOV_KIND_CASE(kind, word, cls) \
    case CtrlType::kind: return Make<cls>(type, name, text);
        TOV_CONTROL_KINDS(TOV_KIND_CASE)
#undef TOV_KIND_CASE
    default: return nullptr;
    }
}

}  // namespace

std::unique_ptr<CtrlListItem> CreateControl(int type, const StringBuffer& name, const StringBuffer& text) {
    try {
        return Construct(type, name, text);
    } catch (...) {
        return nullptr;
    }
}
