// The type-word table, the factory, and what every control kind is made of.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/cmd_line_parser.h"
#include "dialog/controls/btn_ctrl.h"
#include "dialog/controls/chk_list_ctrl.h"
#include "dialog/controls/control_factory.h"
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

// The words come from the one list of kinds; ids are their positions in it.
#define TOV_KIND_WORD(name, word, cls) word,
const char* const kWords[] = {TOV_CONTROL_KINDS(TOV_KIND_WORD)};
#undef TOV_KIND_WORD
// Equals CtrlType::Unknown, as the first test asserts: the words take ids 0 to 29 and Unknown is
// 30.
constexpr int kKindCount = static_cast<int>(sizeof kWords / sizeof kWords[0]);

int Lookup(const char* word) { return LookupControlType(StringBuffer(word)); }

}  // namespace

// Looks up each word in capitals and in small letters and expects its position in the list as the
// id.
TEST(ControlTypeTable, EveryWordHasItsIdInAnyLetterCase) {
    ASSERT_EQ(kKindCount, CtrlType::Unknown);
    // Ids and expectations both follow the order of the list, so a reordering could pass this
    // loop. The fixed numbers after it are what notice a kind inserted or moved.
    for (int id = 0; id < kKindCount; ++id) {
        std::string word = kWords[id];
        EXPECT_EQ(Lookup(word.c_str()), id) << word;
        std::string lower = word;
        // Shifts each character without testing it, 'E' to 'e' for example, which works because
        // the words consist of capital letters. A digit or underscore in a new word would come out
        // as another character.
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        EXPECT_EQ(Lookup(lower.c_str()), id) << lower;
    }
    // Spot checks against the ids dialog files hold.
    EXPECT_EQ(Lookup("Edit"), 11);
    EXPECT_EQ(Lookup("tree"), 21);
    EXPECT_EQ(Lookup("TAB"), 26);
    EXPECT_EQ(Lookup("NewColumn"), 29);
    EXPECT_EQ(Lookup("eDiT"), CtrlType::Edit);
}

// A match needs the whole word. Prefixes, longer words and surrounding spaces fail, and full-width
// letters do not count as their ASCII forms.
TEST(ControlTypeTable, OtherWordsAreUnknown) {
    for (const char* word :
         {"", "UNKNOWN", "EDI", "EDITS", " EDIT", "EDIT ", "BUTTON2", "ＥＤＩＴ", "ｅｄｉｔ", "編集"})
        EXPECT_EQ(Lookup(word), CtrlType::Unknown) << word;
    // The table ends with a row of length 0 whose id answers unknown words.
    const ControlTypeRow* row = kControlTypeTable;
    while (row->length) ++row;
    EXPECT_EQ(row->id, CtrlType::Unknown);
    // Thirty rows, for ids 0 to 29, stand before the end row. The walk stops at the first length
    // of 0, so a row with an empty word further up would cut the table short.
    EXPECT_EQ(row - kControlTypeTable, 30);
}

// Id 0 has a word in the table but makes no control. 30 is Unknown, and ids below or above the
// range also give null instead of failing.
TEST(ControlFactory, NoControlForNullAndUnknownIds) {
    for (int id : {-1, 0, 30, 31, 1000})
        EXPECT_EQ(CreateControl(id, StringBuffer("n"), StringBuffer("t")), nullptr) << id;
}

namespace {

// One expected row per kind with windows. The text handed to the factory and the resulting window
// text are separate fields because they can differ: an empty REFFILEBUTTON shows 参照, a SPIN of
// "3:9" shows "3", and a TREE shows nothing.
struct Kind {
    int type;
    const char* text;
    int windows;  // GetWindowCount
    WORD atom;    // record 0's atom, 0 when named
    const char* className;
    DWORD style;  // record 0
    DWORD exStyle;
    const char* windowText;
    int height;  // GetHeight with nothing requested
};

// What each kind is made of when created with the given text and no items.
const Kind kKinds[] = {
    {CtrlType::Button, "押す", 1, 0x80, nullptr, 0x50030000, 0, "押す", 4},
    {CtrlType::DefButton, "OK", 1, 0x80, nullptr, 0x50030001, 0, "OK", 4},
    {CtrlType::RefFileButton, "", 1, 0x80, nullptr, 0x50030000, 0, "参照", 4},
    {CtrlType::RefDirButton, "dir", 1, 0x80, nullptr, 0x50030000, 0, "dir", 4},
    {CtrlType::RefColorButton, "", 1, 0x80, nullptr, 0x50030000, 0, "参照", 4},
    {CtrlType::RefFontButton, "", 1, 0x80, nullptr, 0x50030000, 0, "参照", 4},
    {CtrlType::List, "l", 1, 0x83, nullptr, 0x50A30103, 0, "l", 12},
    {CtrlType::Check, "c", 1, 0x80, nullptr, 0x50030003, 0, "c", 4},
    {CtrlType::RdBtn, "r", 1, 0x80, nullptr, 0x50030009, 0, "r", 4},
    {CtrlType::Radio, "group", 1, 0x80, nullptr, 0x50014007, WS_EX_TRANSPARENT, "group", 5},
    {CtrlType::Edit, "e", 1, 0x81, nullptr, 0x50830000, 0, "e", 4},
    {CtrlType::MlEdit, "m", 1, 0x81, nullptr, 0x50A31044, 0, "m", 4},
    {CtrlType::PwdEdit, "p", 1, 0x81, nullptr, 0x50830020, 0, "p", 4},
    {CtrlType::Combo, "c", 1, 0x85, nullptr, 0x50A30142, 0, "c", 4},
    {CtrlType::CmbList, "c", 1, 0x85, nullptr, 0x50A30143, 0, "c", 4},
    {CtrlType::Text, "ラベル", 1, 0x82, nullptr, 0x5002010C, 0, "ラベル", 0},
    {CtrlType::Spin, "3:9", 2, 0x81, nullptr, 0x50830080, 0, "3", 4},
    {CtrlType::Track, "100:0:10", 1, 0, "msctls_trackbar32", 0x50030001, 0, "100", 4},
    {CtrlType::HLine, "", 1, 0x82, nullptr, 0x50031005, 0, "", 2},
    {CtrlType::VLine, "", 1, 0x82, nullptr, 0x50031005, 0, "", 0},
    {CtrlType::Tree, "hidden", 1, 0, "SysTreeView32", 0x50830037, WS_EX_CLIENTEDGE, "", 0},
    {CtrlType::LView, "3:Name:Size", 1, 0, "SysListView32", 0x50830009, WS_EX_TRANSPARENT, "3", 15},
    {CtrlType::ChkList, "", 1, 0, "SysListView32", 0x50834005, 0x204, "", 12},
    {CtrlType::Frame, "f", 1, 0x80, nullptr, 0x50028000, 0, "f", 0},
    {CtrlType::Group, "g", 1, 0x80, nullptr, 0x50020007, WS_EX_TRANSPARENT, "g", 0},
    {CtrlType::Tab, "t", 1, 0, "SysTabControl32", 0x50030000, 0, "t", 0},
    {CtrlType::OkCancel, "ignored", 2, 0x80, nullptr, 0x50030001, 0, "OK", 4},
};

}  // namespace

// Checks a fresh control before any layout, template or window exists, so all values come from the
// constructor and the default height rule.
TEST(ControlFactory, EachKindHasItsWindowsStylesTextsAndHeight) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(kWords[k.type]);
        auto c = CreateControl(k.type, StringBuffer("name"), StringBuffer(k.text));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Tag(), kCtrlTag);
        EXPECT_EQ(c->Type(), k.type);
        EXPECT_EQ(c->GetWindowCount(), k.windows);
        // For kinds with windows the two counts agree. They differ for layout markers, which
        // answer -1 and 0.
        EXPECT_EQ(c->RecordCount(), k.windows);
        WindowRecord* r = c->Record(0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->ClassAtom(), k.className ? 0 : k.atom);
        // ClassName() is null when the class is given by atom, so both sides turn null into an
        // empty string before comparing.
        EXPECT_STREQ(r->ClassName() ? r->ClassName() : "", k.className ? k.className : "");
        // Styles must match exactly here, unlike in the tests with real windows, where the system
        // may add bits.
        EXPECT_EQ(r->style, k.style);
        EXPECT_EQ(r->exStyle, k.exStyle);
        EXPECT_EQ(r->windowText.str(), k.windowText);
        EXPECT_EQ(c->GetHeight(), k.height);
        EXPECT_EQ(c->IsEnabled(), 1);
        EXPECT_EQ(c->IsAttached(), 0);
        // Text() keeps the string as given, even where the window shows something derived from it:
        // a TRACK of "100:0:10" keeps all of it although its window text is "100". The OKCANCEL
        // pair discards its text.
        EXPECT_EQ(c->Text().str(), k.type == CtrlType::OkCancel ? "" : k.text);
    }
}

// Both the name and the text passed in are dropped. The second button lacks the default bit that
// the first one has, 0x50030000 against 0x50030001.
TEST(ControlFactory, OkCancelPairHasNoNameAndReportsOneAndZero) {
    auto c = CreateControl(CtrlType::OkCancel, StringBuffer("ok"), StringBuffer("x"));
    EXPECT_TRUE(c->Name().IsEmpty());
    EXPECT_EQ(c->Record(1)->windowText.str(), "ｷｬﾝｾﾙ");
    EXPECT_EQ(c->Record(1)->style, 0x50030000u);
    EXPECT_EQ(c->NotifyCode(0), 1);
    // 0 is a real code, the one for Cancel, so silence needs the separate value kNoCode.
    EXPECT_EQ(c->NotifyCode(1), 0);
    for (int i = 2; i < CtrlListItem::kNotifyCount; ++i) EXPECT_EQ(c->NotifyCode(i), kNoCode);
    // Indexes from outside the table (a window's header or tab number) give
    // no code and write nothing.
    for (int i : {-1, CtrlListItem::kNotifyCount, 1000, INT_MIN}) {
        // INT_MIN is among the indexes so that the range check has to hold for the lowest int as
        // well as for -1.
        c->SetNotifyCode(i, 9);
        EXPECT_EQ(c->NotifyCode(i), kNoCode) << i;
    }
    // The code set at creation must survive the out-of-range writes above.
    EXPECT_EQ(c->NotifyCode(0), 1);
}

// The range 1 to 29 takes in both layout markers, so this also shows that the factory makes an
// object for each of these ids. OKCANCEL is skipped because it starts with codes 1 and 0.
TEST(ControlFactory, EveryOtherControlStartsSilent) {
    for (int type = 1; type < 30; ++type) {
        if (type == CtrlType::OkCancel) continue;
        auto c = CreateControl(type, StringBuffer("n"), StringBuffer(""));
        ASSERT_NE(c, nullptr) << type;
        for (int i = 0; i < CtrlListItem::kNotifyCount; ++i) EXPECT_EQ(c->NotifyCode(i), kNoCode) << type;
    }
}

// A marker reads its text as a width and keeps neither text nor name. Leading spaces are skipped
// and reading stops at the first character that is not a digit, so "7x" gives 7 and "0x10" gives
// 0. A minus sign is accepted but a plus sign is not. The result is cut to 16 bits: 65537 becomes
// 1 and -1 becomes 0xFFFF.
TEST(ControlFactory, LayoutMarkersHaveNoWindowNameOrText) {
    struct Case {
        const char* text;
        uint16_t width;
    } cases[] = {{"12", 12}, {"  -1", 0xFFFF}, {"abc", 0}, {"", 0}, {"65537", 1}, {"7x", 7}, {"+5", 0}, {"0x10", 0}};
    for (int type : {CtrlType::NewPage, CtrlType::NewColumn}) {
        for (const Case& k : cases) {
            auto c = CreateControl(type, StringBuffer("named"), StringBuffer(k.text));
            ASSERT_NE(c, nullptr);
            // -1 sets a marker apart from a control that merely has no windows, while RecordCount
            // stays 0 so that loops over records do nothing.
            EXPECT_EQ(c->GetWindowCount(), -1);
            EXPECT_EQ(c->RecordCount(), 0);
            EXPECT_TRUE(c->Name().IsEmpty());
            EXPECT_TRUE(c->Text().IsEmpty());
            EXPECT_EQ(c->GetWidth(), k.width) << k.text;
        }
    }
}

// The first two numbers are the ends of the range in either order, and equal ends are widened by
// one, so "5:5:0" runs from 5 to 6. A missing second number acts like a repeat of the first: "3"
// gives 3 to 4. For a track the third number is the tick, which falls back to 1 when it is
// missing, 0, or 50 on the range 0 to 50.
TEST(ControlFactory, TrackAndSpinRangesFromTheirTexts) {
    struct Case {
        const char* text;
        int min, max, value, tick;
    } tracks[] = {{"100:0:10", 0, 100, 100, 10},
                  {"5:5:0", 5, 6, 5, 1},
                  {"0:50:50", 0, 50, 0, 1},
                  {"3", 3, 4, 3, 1},
                  {"2:9", 2, 9, 2, 1}};
    for (const auto& k : tracks) {
        auto c = CreateControl(CtrlType::Track, StringBuffer(), StringBuffer(k.text));
        auto* t = static_cast<TrackCtrl*>(c.get());
        EXPECT_EQ(t->min, k.min) << k.text;
        EXPECT_EQ(t->max, k.max) << k.text;
        // A track starts at the first number as written, so "100:0:10" starts at 100 although its
        // minimum is 0.
        EXPECT_EQ(t->value, k.value) << k.text;
        EXPECT_EQ(t->tick, k.tick) << k.text;
    }
    struct SpinCase {
        const char* text;
        int min, max;
    } spins[] = {{"3", 3, 4}, {"9:2", 2, 9}, {"4:4", 4, 5}, {"-5:5", -5, 5}};
    for (const auto& k : spins) {
        auto c = CreateControl(CtrlType::Spin, StringBuffer(), StringBuffer(k.text));
        auto* s = static_cast<SpinCtrl*>(c.get());
        EXPECT_EQ(s->min, k.min) << k.text;
        EXPECT_EQ(s->max, k.max) << k.text;
        // A spin starts at its minimum whatever the order of the numbers: "9:2" starts at 2. Its
        // edit window shows the same number.
        EXPECT_EQ(s->value, k.min) << k.text;
        EXPECT_EQ(s->Record(0)->windowText.str(), std::to_string(k.min));
        EXPECT_STREQ(s->Record(1)->ClassName(), "msctls_updown32");
        EXPECT_EQ(s->Record(1)->style, 0x50000022u);
    }
}

// The first number is the column count, and the parts after it are captions. Counts of 300 and -1
// both end up as 1. The captions are not trimmed to the count: "1:名前:サイズ" has one column and keeps
// both.
TEST(ControlFactory, ListViewColumnsAndCaptions) {
    struct Case {
        const char* text;
        int columns;
        // "2::" has two empty captions, which join to "," and still make a header row, whereas "2"
        // has no header at all. The "-" keeps these cases apart.
        std::string captions;  // joined, "-" for no header row
        bool headerStyle;
    } cases[] = {{"3:Name:Size", 3, "Name,Size", true},
                 {"2", 2, "-", false},
                 {"2::", 2, ",", true},
                 {"300:a", 1, "a", true},
                 {"-1", 1, "-", false},
                 {"1:名前:サイズ", 1, "名前,サイズ", true}};
    for (const Case& k : cases) {
        auto c = CreateControl(CtrlType::LView, StringBuffer(), StringBuffer(k.text));
        auto* v = static_cast<LViewCtrl*>(c.get());
        EXPECT_EQ(v->columnCount, k.columns) << k.text;
        EXPECT_EQ(v->header ? v->header->Joined().str() : std::string("-"), k.captions) << k.text;
        EXPECT_EQ((v->Record(0)->style & LVS_NOCOLUMNHEADER) == 0, k.headerStyle) << k.text;
        // A header row adds 3 to the default height of 12.
        EXPECT_EQ(v->GetHeight(), 12 + (k.headerStyle ? 3 : 0)) << k.text;
    }
}

TEST(ControlFactory, HeightsFollowRequestsAndItems) {
    // LIST, CHKLIST, LVIEW and the edits fit two per row plus two: a LIST with 4 requested gives
    // 10 whatever its three items, and with nothing requested the items decide, giving 8. Buttons
    // take four per requested row, and TEXT, TREE and VLINE three. COMBO, SPIN, TRACK and HLINE
    // ignore the request. A RADIO with three items needs 14, so a request of 2 changes nothing
    // while 6 raises it to 20.
    struct Case {
        int type;
        int requested;
        int items;
        int height;
    } cases[] = {
        {CtrlType::Text, 2, 0, 6},   {CtrlType::Tree, 4, 0, 12},        {CtrlType::Button, 2, 0, 8},
        {CtrlType::Check, 3, 0, 12}, {CtrlType::RefDirButton, 2, 3, 8}, {CtrlType::OkCancel, 2, 0, 8},
        {CtrlType::Edit, 3, 0, 8},   {CtrlType::MlEdit, 5, 0, 12},      {CtrlType::Combo, 9, 20, 4},
        {CtrlType::Spin, 9, 0, 4},   {CtrlType::Track, 9, 0, 4},        {CtrlType::List, 0, 3, 8},
        {CtrlType::List, 4, 3, 10},  {CtrlType::ChkList, 0, 7, 16},     {CtrlType::LView, 0, 2, 6},
        {CtrlType::HLine, 9, 0, 2},  {CtrlType::VLine, 2, 0, 6},        {CtrlType::Radio, 0, 3, 14},
        {CtrlType::Radio, 6, 3, 20}, {CtrlType::Radio, 2, 3, 14},
    };
    for (const Case& k : cases) {
        // The LVIEW gets a column count without captions, so no header row is added to the heights
        // in the table.
        auto c = CreateControl(k.type, StringBuffer(), StringBuffer(k.type == CtrlType::LView ? "2" : ""));
        c->SetHeight(static_cast<uint16_t>(k.requested));
        for (int i = 0; i < k.items; ++i) c->Items().push_back(std::make_unique<ItemData>(StringBuffer("i")));
        EXPECT_EQ(c->GetHeight(), k.height) << kWords[k.type] << " " << k.requested << " " << k.items;
    }
    auto v = CreateControl(CtrlType::VLine, StringBuffer(), StringBuffer());
    v->SetWidth(30);
    // A vertical line is one cell wide whatever width is requested.
    EXPECT_EQ(v->GetWidth(), 1);
}

// Pins down the neutral answers callers may rely on: 0 for a refused change, an empty string for a
// missing value, -1 for the IME state and kNoCode for messages.
TEST(ControlFactory, BaseAnswersOfUnsupportedOperations) {
    // A layout marker supports nothing; an OK/Cancel pair has no strings or fonts.
    for (int type : {CtrlType::NewPage, CtrlType::OkCancel}) {
        auto c = CreateControl(type, StringBuffer(), StringBuffer("1"));
        RealCmdLineParser args{StringBuffer("1 2")};
        EXPECT_EQ(c->SetState(args), 0);
        EXPECT_EQ(c->SetFont(args), 0);
        EXPECT_EQ(c->SetString(StringBuffer("x")), 0);
        EXPECT_EQ(c->GetString().str(), "");
        EXPECT_EQ(c->GetFont().str(), "");
        EXPECT_EQ(c->GetImeState(), -1);
        EXPECT_EQ(c->SetImeState(1), 0);
        EXPECT_EQ(c->SetSort(args), 0);
        EXPECT_EQ(c->GetSort().str(), "");
        EXPECT_EQ(c->SetExProperty(StringBuffer("bgcolor"), StringBuffer("#ff0000")), 0);
        EXPECT_EQ(c->GetExProperty(StringBuffer("bgcolor")).str(), "");
        EXPECT_EQ(c->ChangeItem(args, StringBuffer()), 0);
        EXPECT_EQ(c->DeleteItem(StringBuffer()), 0);
        EXPECT_EQ(c->GetItem(StringBuffer("1")).str(), "");
        EXPECT_EQ(c->SetFocusedItem(StringBuffer("1")), 0);
        EXPECT_EQ(c->GetFocusedItem().str(), "");
        EXPECT_EQ(c->OnReservedMessage(), kNoCode);
        EXPECT_EQ(c->ForwardCommand(0, 0), kNoCode);  // not attached
        // Window and DC are both null here, so the answer must come before either is used.
        EXPECT_EQ(c->ForwardCtlColor(nullptr, WM_CTLCOLORBTN, nullptr), nullptr);
    }
}

TEST(ControlFactory, DefaultIdsOnlyForDefaultButtonsAndThePair) {
    for (int type = 1; type < 30; ++type) {
        auto c = CreateControl(type, StringBuffer(), StringBuffer("1"));
        // No template has been built, so ids are handed out by hand. Markers have no records and
        // the loop does nothing for them.
        for (int i = 0; i < c->RecordCount(); ++i) c->Record(i)->ctrlId = static_cast<uint16_t>(0x0110 + i);
        // The pair answers with its OK button's id, 0x0110, and not with Cancel's 0x0111.
        uint16_t expected = (type == CtrlType::DefButton || type == CtrlType::OkCancel) ? 0x0110 : kNoCode;
        EXPECT_EQ(c->GetDefaultId(), expected) << kWords[type];
    }
}
