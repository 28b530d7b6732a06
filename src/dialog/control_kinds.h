#pragma once
// The one list of control kinds.  Each row: the id name, the type word (its
// position in the list is the kind's id, which dialog files store, so rows are
// only ever appended) and the class the factory makes.  The id enum, the
// type-word table and the factory are all expanded from it.
//
// X(Name, "WORD", Class); Class is NoControl for ids that make no control.
#define TOV_CONTROL_KINDS(X)                        \
    X(NullCtrl, "NULLCTRL", NoControl)              \
    X(Button, "BUTTON", BtnCtrl)                    \
    X(DefButton, "DEFBUTTON", BtnCtrl)              \
    X(RefFileButton, "REFFILEBUTTON", RefBtnCtrl)   \
    X(RefDirButton, "REFDIRBUTTON", RefBtnCtrl)     \
    X(RefColorButton, "REFCOLORBUTTON", RefBtnCtrl) \
    X(RefFontButton, "REFFONTBUTTON", RefBtnCtrl)   \
    X(List, "LIST", ListCtrl)                       \
    X(Check, "CHECK", CheckCtrl)                    \
    X(RdBtn, "RDBTN", CheckCtrl)                    \
    X(Radio, "RADIO", RadioCtrl)                    \
    X(Edit, "EDIT", EditCtrl)                       \
    X(MlEdit, "MLEDIT", EditCtrl)                   \
    X(PwdEdit, "PWDEDIT", EditCtrl)                 \
    X(Combo, "COMBO", ComboCtrl)                    \
    X(CmbList, "CMBLIST", ComboCtrl)                \
    X(Text, "TEXT", TextCtrl)                       \
    X(Spin, "SPIN", SpinCtrl)                       \
    X(Track, "TRACK", TrackCtrl)                    \
    X(HLine, "HLINE", LineCtrl)                     \
    X(VLine, "VLINE", LineCtrl)                     \
    X(Tree, "TREE", TreeCtrl)                       \
    X(LView, "LVIEW", LViewCtrl)                    \
    X(ChkList, "CHKLIST", ChkListCtrl)              \
    X(Frame, "FRAME", FrameCtrl)                    \
    X(Group, "GROUP", FrameCtrl)                    \
    X(Tab, "TAB", TabCtrl)                          \
    X(OkCancel, "OKCANCEL", OkCancelCtrl)           \
    X(NewPage, "NEWPAGE", PageFormatCtrl)           \
    X(NewColumn, "NEWCOLUMN", PageFormatCtrl)
