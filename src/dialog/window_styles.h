#pragma once
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

// Window styles of every control window and template, spelled with their flag
// names.  Saved dialogs and other callers see these values, so each is pinned
// to its documented number.
namespace Style {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kGroupStop = kChild | WS_GROUP | WS_TABSTOP;
constexpr DWORD kBorderedStop = kGroupStop | WS_BORDER;

constexpr DWORD kButton = kGroupStop | BS_PUSHBUTTON;
constexpr DWORD kDefButton = kGroupStop | BS_DEFPUSHBUTTON;
constexpr DWORD kCheck = kGroupStop | BS_AUTOCHECKBOX;
constexpr DWORD kRdBtn = kGroupStop | BS_AUTORADIOBUTTON;
constexpr DWORD kEdit = kBorderedStop;
constexpr DWORD kMlEdit = kEdit | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE;
constexpr DWORD kPwdEdit = kEdit | ES_PASSWORD;
constexpr DWORD kSpinEdit = kEdit | ES_AUTOHSCROLL;
constexpr DWORD kUpDown = kChild | UDS_ARROWKEYS | UDS_SETBUDDYINT;
constexpr DWORD kTrack = kGroupStop | TBS_AUTOTICKS;
constexpr DWORD kText = kChild | WS_GROUP | SS_NOTIFY | SS_LEFTNOWORDWRAP;
constexpr DWORD kLine = kGroupStop | SS_SUNKEN | SS_GRAYRECT;

// The sort bits of lists and combo boxes have no effect of their own: the
// control's sorted flag decides how items enter the window.
constexpr DWORD kList = kBorderedStop | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kCombo = kBorderedStop | WS_VSCROLL | CBS_SORT | CBS_AUTOHSCROLL | CBS_DROPDOWN;
constexpr DWORD kCmbList = kBorderedStop | WS_VSCROLL | CBS_SORT | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kRadioGroup = kChild | WS_TABSTOP | BS_NOTIFY | BS_GROUPBOX;
constexpr DWORD kRadioFirst = kGroupStop | BS_AUTORADIOBUTTON;
constexpr DWORD kRadioNext = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kTree =
    kBorderedStop | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;
constexpr DWORD kChkList = kBorderedStop | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER;
constexpr DWORD kLView = kBorderedStop | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr DWORD kFrame = kChild | WS_GROUP | BS_FLAT;
constexpr DWORD kGroup = kChild | WS_GROUP | BS_GROUPBOX;
constexpr DWORD kTab = kGroupStop;

constexpr DWORD kFrameTemplate = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kPageTemplate = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_CONTROL | DS_SETFONT;

static_assert(kButton == 0x50030000 && kDefButton == 0x50030001 && kCheck == 0x50030003 && kRdBtn == 0x50030009);
static_assert(kEdit == 0x50830000 && kMlEdit == 0x50A31044 && kPwdEdit == 0x50830020 && kSpinEdit == 0x50830080);
static_assert(kUpDown == 0x50000022 && kTrack == 0x50030001 && kText == 0x5002010C && kLine == 0x50031005);
static_assert(kList == 0x50A30103 && kCombo == 0x50A30142 && kCmbList == 0x50A30143);
static_assert(kRadioGroup == 0x50014007 && kRadioFirst == 0x50030009 && kRadioNext == 0x50010009);
static_assert(kTree == 0x50830037 && kChkList == 0x50834005 && kLView == 0x50830009);
static_assert(kFrame == 0x50028000 && kGroup == 0x50020007 && kTab == 0x50030000);
static_assert(kFrameTemplate == 0x80C800C0 && kPageTemplate == 0x56000440);

}  // namespace Style
