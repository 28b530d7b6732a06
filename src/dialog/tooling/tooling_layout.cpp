// Tooling only (tovhost layout): the description laid out as showing it
// would lay it out, read back from the very templates the pages would be
// created from, and checked for what a macro author cannot see blind.
#include "dialog/tooling/tooling_layout.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "dialog/control_type_table.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dialog_template.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "base/unique_handle.h"
#include "dialog/layout.h"
#include "dialog/page_hosts.h"
#include "dialog/template_writer.h"
#include "frame/constants.h"

namespace tooling {
namespace {

// The row of length 0 ends the table, and its word is the answer for an unknown type. Without that
// row the loop would run past the table.
std::string KindWord(int type) {
    for (const ControlTypeRow* row = kControlTypeTable;; ++row)
        if (row->id == type || row->length == 0) return row->word;
}

// One item of a template, read with every offset checked against its size.
struct TemplateItem {
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string className;
    std::string text;
};

// Walks a template from front to back. Word, Dword and Skip check the remaining bytes before they
// move pos_, and Align stops at the end, so pos_ never passes size_ and size_ - pos_ cannot wrap.
// The bytes are borrowed and must outlive the reader.
class TemplateReader {
public:
    TemplateReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

    // Items from the first one after a header written with DS_SETFONT.
    bool ReadItems(std::vector<TemplateItem>& items) {
        uint16_t count = 0;
        // In order: style and extended style, item count, rectangle, menu, window class, title,
        // point size and face name. The last two are there only under DS_SETFONT; reading a header
        // without them this way would misplace every item.
        if (!Skip(8) || !Word(count) || !Skip(8) || !SkipSzOrOrd() || !SkipSzOrOrd() || !SkipSz() || !Skip(2) ||
            !SkipSz())
            return false;
        for (uint16_t i = 0; i < count; ++i) {
            // Records start on 4-byte boundaries, but the strings before them can end on any even
            // offset: from 26 the reader moves to 28.
            Align();
            TemplateItem item;
            uint32_t style = 0;
            uint16_t v[4] = {};
            // The four skipped bytes are the extended style and the last two the control id,
            // neither of which the report uses.
            if (!Dword(style) || !Skip(4) || !Word(v[0]) || !Word(v[1]) || !Word(v[2]) || !Word(v[3]) || !Skip(2))
                return false;
            item.style = style;
            // Template coordinates are signed 16-bit values: without the cast through int16_t,
            // 0xFFFC would read as 65532 instead of -4.
            item.x = static_cast<int16_t>(v[0]);
            item.y = static_cast<int16_t>(v[1]);
            item.cx = static_cast<int16_t>(v[2]);
            item.cy = static_cast<int16_t>(v[3]);
            if (!SzOrOrd(item.className, true) || !SzOrOrd(item.text, false)) return false;
            uint16_t extra = 0;
            if (!Word(extra) || !Skip(extra)) return false;
            items.push_back(std::move(item));
        }
        return true;
    }

private:
    bool Skip(size_t n) {
        // Compares with what is left instead of adding n to pos_, a sum that could wrap for a
        // large n.
        if (n > size_ - pos_) return false;
        pos_ += n;
        return true;
    }
    void Align() { pos_ = std::min(size_, (pos_ + 3) & ~size_t{3}); }
    bool Word(uint16_t& w) {
        if (size_ - pos_ < 2) return false;
        std::memcpy(&w, bytes_ + pos_, 2);
        pos_ += 2;
        return true;
    }
    bool Dword(uint32_t& d) {
        if (size_ - pos_ < 4) return false;
        std::memcpy(&d, bytes_ + pos_, 4);
        pos_ += 4;
        return true;
    }
    // Consumes the terminating zero without storing it. Text that runs to the end of the bytes
    // without one is a failure.
    bool Sz(std::wstring& out) {
        for (uint16_t w = 0;;) {
            if (!Word(w)) return false;
            if (w == 0) return true;
            out.push_back(static_cast<wchar_t>(w));
        }
    }
    bool SkipSz() {
        std::wstring ignored;
        return Sz(ignored);
    }
    bool SkipSzOrOrd() {
        std::string ignored;
        return SzOrOrd(ignored, false);
    }
    // The first word decides the form: 0xFFFF announces an ordinal in the next word, 0 is an empty
    // string, and anything else is already the first character, which is why the text is seeded
    // with it. An ordinal leaves out untouched unless a class name is wanted.
    bool SzOrOrd(std::string& out, bool classAtom) {
        uint16_t first = 0;
        if (!Word(first)) return false;
        if (first == 0xFFFF) {
            uint16_t ord = 0;
            if (!Word(ord)) return false;
            if (classAtom) out = AtomName(ord);
            return true;
        }
        if (first == 0) return true;
        std::wstring text(1, static_cast<wchar_t>(first));
        if (!Sz(text)) return false;
        out = StringBuffer::FromWide(text.data(), static_cast<int>(text.size())).str();
        return true;
    }
    // The predefined dialog classes have fixed atoms, 0x80 to 0x85. Any other atom is shown in
    // decimal, so 0x86 gives "#134".
    static std::string AtomName(uint16_t atom) {
        switch (atom) {
        case 0x80: return "Button";
        case 0x81: return "Edit";
        case 0x82: return "Static";
        case 0x83: return "ListBox";
        case 0x84: return "ScrollBar";
        case 0x85: return "ComboBox";
        default: return "#" + std::to_string(atom);
        }
    }

    const uint8_t* bytes_;
    size_t size_;
    size_t pos_ = 0;
};

// A hidden dialog of the description's font: the system's own mapping of
// dialog units to pixels and the font labels are drawn with.
class FontProbe {
public:
    // The template has no items and no WS_VISIBLE, so nothing appears on the screen. If the dialog
    // cannot be created, both handles stay null and ToPixels hands back the units unconverted.
    FontProbe(const std::string& face, int pointSize) {
        TemplateWriter writer(64);
        writer.WriteHeader(WS_POPUP | DS_SETFONT, 0, 0, 0, 10, 10, StringBuffer(), static_cast<uint16_t>(pointSize),
                           StringBuffer(face.c_str()));
        DialogTemplate t = writer.Finish();
        if (t) window_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr, &Proc, 0);
        // The font belongs to the dialog and is valid only while the window lives, so it is not
        // deleted here and must not be used after the probe is gone.
        if (window_) font_ = reinterpret_cast<HFONT>(SendMessageA(window_, WM_GETFONT, 0, 0));
    }
    ~FontProbe() {
        if (window_) DestroyWindow(window_);
    }
    FontProbe(const FontProbe&) = delete;
    FontProbe& operator=(const FontProbe&) = delete;

    RECT ToPixels(int x, int y, int cx, int cy) const {
        // The edges are converted, not the size, so two items that meet in dialog units also meet
        // in pixels and rounding opens no gap or overlap between them.
        RECT r = {x, y, x + cx, y + cy};
        if (window_) MapDialogRect(window_, &r);
        return r;
    }
    HWND Window() const { return window_; }
    HFONT Font() const { return font_; }

private:
    static INT_PTR CALLBACK Proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
};

// The text's drawn size: one line, or wrapped at `width` pixels.
SIZE MeasureText(HDC dc, const std::string& text, bool wrap, bool prefix, int width) {
    std::wstring wide = StringBuffer(text.c_str(), static_cast<int>(text.size())).ToWide();
    RECT r = {0, 0, wrap ? std::max(width, 1) : 0, 0};
    // DT_CALCRECT measures without drawing. With DT_WORDBREAK the width stays as given unless a
    // single word is wider, which widens the rectangle; CheckTexts relies on that to notice a word
    // that does not fit.
    UINT flags = DT_CALCRECT | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE) | (prefix ? 0 : DT_NOPREFIX);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, flags);
    return {r.right - r.left, r.bottom - r.top};
}

// Fills the model in one pass: Run lays out root, creates the font probe, then places page after
// page through PlacePage, and the checks run last on the finished model. Controls refer to pages
// and hosts by index into the model's vectors, because those vectors grow while the work goes on.
// Frame and model are borrowed.
class Builder {
public:
    Builder(DlgFrame& frame, LayoutModel& model) : frame_(frame), m_(model) {}

    bool Run() {
        DlgPage* root = frame_.FindPage(Const::Root);
        if (!root) {
            m_.problems.push_back("no page \"root\": nothing to show");
            return false;
        }
        m_.title = frame_.title.str();
        m_.face = frame_.fontFace.str();
        m_.pointSize = frame_.fontSize;
        // As a show starts: no page laid out since its last window; then
        // what BuildFrameTemplate does, root setting the frame's size.
        for (int i = 0; i < frame_.PageCount(); ++i) frame_.PageAt(i)->templateSize = 0;
        if (!LayoutPage(*root)) {
            m_.problems.push_back("page \"root\" cannot be laid out (it hosts itself)");
            return false;
        }
        // Layout sizes count cells of 4 dialog units, and the frame adds a margin of two cells
        // across and one down. A root of 50 by 30 cells gives a frame of 208 by 124 units.
        int fw = (root->layoutWidth + 2) * 4, fh = (root->layoutHeight + 1) * 4;
        // Must exist before the first call of Placed, which converts through it.
        probe_ = std::make_unique<FontProbe>(m_.face, m_.pointSize);
        m_.client = Placed(0, 0, fw, fh);
        RECT outer = m_.client.px;
        // The rectangle grows outwards from the client area, so its left and top can become
        // negative; the outer size is therefore taken from the differences. DS_SETFONT is a dialog
        // bit without meaning as a frame style.
        AdjustWindowRectEx(&outer, kFrameTemplateStyle & ~DS_SETFONT, FALSE, 0);
        m_.outer = {outer.right - outer.left, outer.bottom - outer.top};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_.workArea, 0);

        // Every page is entered before any is placed, so an index into the model's pages equals
        // the frame's page index, and pages never reached remain with shown unset for CheckPages.
        for (int i = 0; i < frame_.PageCount(); ++i) {
            PlacedPage p;
            p.name = frame_.PageAt(i)->Name().str();
            m_.pages.push_back(p);
        }
        // Pages from root outward through their hosts, as the page windows
        // are created: a work list, each page once, no deeper than showing goes.
        struct Pending {
            int page, depth, host, item;
            int x, y, cx, cy;
        };
        std::deque<Pending> work;
        // Root has no host, hence -1 and item 0. It takes the frame less its margins: with a frame
        // of 208 by 124 units it lies at 4, 2 and measures 200 by 120.
        work.push_back({frame_.PageIndex(root), 1, -1, 0, 4, 2, (fw / 4 - 2) * 4, fh - 4});
        while (!work.empty()) {
            Pending w = work.front();
            work.pop_front();
            // A page hosted twice keeps the place where it was met first. This test and the depth
            // limit also end the walk when pages host each other in a ring.
            if (w.page < 0 || m_.pages[static_cast<size_t>(w.page)].shown || w.depth > kMaxPageDepth) continue;
            DlgPage& page = *frame_.PageAt(w.page);
            PlacedPage& pp = m_.pages[static_cast<size_t>(w.page)];
            pp.shown = true;
            pp.host = w.host;
            pp.hostItem = w.item;
            pp.rect = Placed(w.x, w.y, w.cx, w.cy);
            std::vector<int> hosts = PlacePage(page, w.page, w.x, w.y);
            for (int c : hosts) {
                CtrlListItem* host = page.Controls()[static_cast<size_t>(c)].get();
                HostedPages hosted;
                if (!PagesHostedBy(*host, hosted)) continue;
                // PlacePage has just entered every control it returned as a host, so the lookup
                // finds an existing index. No control is added in the loop below, so the reference
                // pc stays valid.
                int index = controlOf_[host];
                const PlacedControl& pc = m_.controls[static_cast<size_t>(index)];
                if (pc.windows.empty()) continue;
                for (size_t k = 0; k < hosted.pages.size(); ++k) {
                    if (!hosted.pages[k]) continue;
                    int hp = frame_.PageIndex(hosted.pages[k]);
                    m_.controls[static_cast<size_t>(index)].hostedPages.push_back(hp);
                    // Items count from 1, so the second tab is item 2 and 0 remains for root.
                    // Hosted sizes are in cells and are multiplied by 4, while the offsets are
                    // already in dialog units.
                    work.push_back({hp, w.depth + 1, index, static_cast<int>(k) + 1,
                                    pc.windows[0].rect.x + hosted.offsetX, pc.windows[0].rect.y + hosted.offsetY,
                                    hosted.width * 4, hosted.height * 4});
                }
            }
        }
        // The next show lays every page out afresh.
        for (int i = 0; i < frame_.PageCount(); ++i) frame_.PageAt(i)->templateSize = 0;
        Check();
        return true;
    }

private:
    PlacedRect Placed(int x, int y, int cx, int cy) const {
        PlacedRect r;
        r.x = x;
        r.y = y;
        r.cx = cx;
        r.cy = cy;
        r.px = probe_->ToPixels(x, y, cx, cy);
        return r;
    }

    // Lays one page out, writes its template as BuildPageTemplate would and
    // records every control with its windows; answers the hosting controls.
    std::vector<int> PlacePage(DlgPage& page, int index, int originX, int originY) {
        std::vector<int> hosts;
        // As BuildPageTemplate: a page laid out already while its host was
        // measured keeps that layout (a ring of pages measures differently
        // from inside).
        if (page.templateSize == 0 && !LayoutPage(page)) return hosts;
        TemplateWriter writer(4096);
        writer.WriteHeader(kPageTemplateStyle, 0, 0, 0, 0, 0, StringBuffer(), 0, StringBuffer());
        // Each page gets its own high byte: page 0 starts at 0x110, page 1 at 0x210.
        writer.StartIds(static_cast<uint16_t>((index + 1) * 256 + 16));
        std::vector<std::pair<int, int>> ranges;  // control position, first item
        const auto& controls = page.Controls();
        for (size_t i = 0; i < controls.size(); ++i) {
            CtrlListItem& c = *controls[i];
            if (c.GetWindowCount() < 0) continue;  // layout markers
            // The item count before writing is the control's first item, and the next control's
            // first item ends its range. With starts 0 and 2 and three items in all, the first
            // control owns items 0 and 1, the second item 2. A control without windows gets an
            // empty range but is still recorded.
            ranges.emplace_back(static_cast<int>(i), writer.ItemCount());
            if (c.GetWindowCount() > 0) c.WriteTemplate(writer);
        }
        DialogTemplate t = writer.Finish();
        std::vector<TemplateItem> items;
        // An empty template, as Finish gives for too many items, leaves items empty. The controls
        // are then recorded with their cells but without windows, since the loop below also stops
        // at items.size().
        if (t) TemplateReader(t.Bytes(), t.Size()).ReadItems(items);
        for (size_t r = 0; r < ranges.size(); ++r) {
            CtrlListItem& c = *controls[static_cast<size_t>(ranges[r].first)];
            PlacedControl pc;
            pc.page = index;
            pc.name = c.Name().str();
            pc.kind = KindWord(c.Type());
            const CtrlListItem::Cell& cell = c.GetCell();
            pc.cell = Placed(originX + cell.x * 4, originY + cell.y * 4, cell.cx * 4, cell.cy * 4);
            size_t end = r + 1 < ranges.size() ? static_cast<size_t>(ranges[r + 1].second) : items.size();
            for (size_t k = static_cast<size_t>(ranges[r].second); k < end && k < items.size(); ++k) {
                PlacedWindow w;
                w.className = items[k].className;
                w.style = items[k].style;
                w.text = items[k].text;
                w.rect = Placed(originX + items[k].x, originY + items[k].y, items[k].cx, items[k].cy);
                pc.windows.push_back(std::move(w));
            }
            // Taken before the push_back below, the size is the index this control is about to
            // get.
            controlOf_[&c] = static_cast<int>(m_.controls.size());
            HostedPages hosted;
            if (PagesHostedBy(c, hosted)) hosts.push_back(ranges[r].first);
            m_.controls.push_back(std::move(pc));
        }
        return hosts;
    }

    // --- checks ---

    void Check() {
        // The checks only read the model and append problems, so their order decides nothing but
        // the order of the report.
        CheckNames();
        CheckPages();
        CheckSize();
        CheckTexts();
        CheckOverlaps();
    }

    void Problem(std::string text) { m_.problems.push_back(std::move(text)); }
    static std::string Quote(const std::string& s) { return "\"" + s + "\""; }
    std::string ControlName(const PlacedControl& c) const {
        return Quote(c.name) + " (" + c.kind + ", page " + Quote(m_.pages[static_cast<size_t>(c.page)].name) + ")";
    }

    // Labels, lines, hosts and the OK/Cancel pair are never asked for by
    // name; every other control without one cannot be read or set.
    static bool NeedsName(const std::string& kind) {
        for (const char* k : {"TEXT", "HLINE", "VLINE", "OKCANCEL", "FRAME", "GROUP", "NULLCTRL"})
            if (kind == k) return false;
        return true;
    }

    void CheckNames() {
        // Counts the uses of each name and reports when the count reaches 2, so a name used five
        // times gives one problem, not four.
        std::map<std::string, int> seen;
        for (const auto& c : m_.controls) {
            if (c.name.empty() && NeedsName(c.kind))
                Problem("empty name: a " + c.kind + " on page " + Quote(m_.pages[static_cast<size_t>(c.page)].name));
            else if (!c.name.empty() && ++seen[c.name] == 2)
                Problem("duplicate name: " + Quote(c.name) + " names more than one control");
        }
    }

    void CheckPages() {
        for (const auto& p : m_.pages)
            if (!p.shown)
                Problem("page " + Quote(p.name) + " is hosted by nothing: no FRAME, GROUP or TAB shown names it");
    }

    void CheckSize() {
        // The work area leaves out the taskbar and need not start at 0, so its size comes from the
        // differences.
        int w = m_.workArea.right - m_.workArea.left, h = m_.workArea.bottom - m_.workArea.top;
        if (m_.outer.cx > w || m_.outer.cy > h)
            Problem("dialog is " + std::to_string(m_.outer.cx) + "x" + std::to_string(m_.outer.cy) +
                    " pixels, larger than the screen's work area " + std::to_string(w) + "x" + std::to_string(h));
        for (const auto& c : m_.controls) {
            if (!m_.pages[static_cast<size_t>(c.page)].shown) continue;
            for (const auto& win : c.windows) {
                const RECT& r = win.rect.px;
                const RECT& f = m_.client.px;
                // Windows of no width cover nothing and are passed over. The break keeps a control
                // with several windows outside to a single problem.
                if (win.rect.cx > 0 && (r.right > f.right || r.bottom > f.bottom)) {
                    Problem("outside the dialog: " + ControlName(c) + " reaches beyond the dialog's client area");
                    break;
                }
            }
        }
    }

    // Labels and captions that their window cannot hold.
    void CheckTexts() {
        // Without the probe window there is neither the dialog's font nor a pixel mapping, and
        // measured sizes would mean nothing.
        if (!probe_->Window()) return;
        WindowDc dc(probe_->Window());
        if (!dc) return;
        SelectedObject font(dc.Get(), probe_->Font());
        // Four horizontal units are one average character of the dialog font, the measure for the
        // margins taken off below.
        RECT unit = probe_->ToPixels(0, 0, 4, 8);
        int charWidth = unit.right - unit.left;
        for (const auto& c : m_.controls) {
            if (!m_.pages[static_cast<size_t>(c.page)].shown) continue;
            for (const auto& win : c.windows) {
                if (win.text.empty()) continue;
                int width = win.rect.px.right - win.rect.px.left, height = win.rect.px.bottom - win.rect.px.top;
                bool wrap = false, prefix = true;
                if (win.className == "Static") {
                    DWORD type = win.style & SS_TYPEMASK;
                    // Other static types show an image, a frame or owner-drawn content, so their
                    // text is not a caption to be measured. Of the types that remain, SS_SIMPLE
                    // and SS_LEFTNOWORDWRAP do not wrap.
                    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE &&
                        type != SS_LEFTNOWORDWRAP)
                        continue;
                    wrap = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
                    prefix = !(win.style & SS_NOPREFIX);
                } else if (win.className == "Button") {
                    DWORD type = win.style & BS_TYPEMASK;
                    if (type == BS_OWNERDRAW || (win.style & (BS_BITMAP | BS_ICON))) continue;
                    wrap = (win.style & BS_MULTILINE) != 0;
                    // The window's full width is not free for the caption: a group box loses a
                    // character at each side, and a check box or radio button loses its mark and
                    // half a character.
                    if (type == BS_GROUPBOX)
                        width -= 2 * charWidth;
                    else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                             type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
                        width -= GetSystemMetrics(SM_CXMENUCHECK) + charWidth / 2;
                    else
                        width -= 4;  // the push button's border
                } else {
                    continue;
                }
                SIZE need = MeasureText(dc.Get(), win.text, wrap, prefix, width);
                // Width counts for every text, height only for wrapped labels. A label 60 pixels
                // wide with a word of 75 is cut, and so is one 26 high whose wrapped lines need
                // 32.
                bool cut = need.cx > width || (wrap && need.cy > height && win.className == "Static");
                if (cut)
                    Problem("cut off: " + ControlName(c) + " text " + Quote(win.text) + " needs " +
                            std::to_string(need.cx) + "x" + std::to_string(need.cy) + " pixels, its window gives " +
                            std::to_string(std::max(width, 0)) + "x" + std::to_string(height));
            }
        }
    }

    // The hosts above a page, each with the item that leads to it.
    std::vector<std::pair<int, int>> HostChain(int page) const {
        // Climbs from the page to root, whose host of -1 ends the chain. A page on the second tab
        // of control 5, itself on root, gives the single pair (5, 2).
        std::vector<std::pair<int, int>> chain;
        for (int depth = 0; page >= 0 && depth <= kMaxPageDepth; ++depth) {
            const PlacedPage& p = m_.pages[static_cast<size_t>(page)];
            if (p.host < 0) break;
            chain.emplace_back(p.host, p.hostItem);
            page = m_.controls[static_cast<size_t>(p.host)].page;
        }
        return chain;
    }

    // Two controls that can be seen at once: neither hosts the other's page,
    // and they are not on different items (tabs) of one host.
    bool SeenTogether(int a, int b) const {
        // Whole chains are compared, so tabs are told apart at any nesting level. Chains (7, 1)
        // and (7, 2) share host 7 with different items and are never seen together; (7, 1) twice
        // is the same tab and may overlap.
        auto ca = HostChain(m_.controls[static_cast<size_t>(a)].page);
        auto cb = HostChain(m_.controls[static_cast<size_t>(b)].page);
        for (const auto& x : ca) {
            if (x.first == b) return false;
            for (const auto& y : cb)
                if (x.first == y.first && x.second != y.second) return false;
        }
        for (const auto& y : cb)
            if (y.first == a) return false;
        return true;
    }

    void CheckOverlaps() {
        // Quadratic over controls: fine for the dialogs people lay out; a
        // file of thousands of controls is checked for its first ones only,
        // and reports at most a hundred overlaps.
        constexpr size_t kMostChecked = 2000;
        // The limit keeps the pairs to about two million.
        size_t n = std::min(m_.controls.size(), kMostChecked);
        if (m_.controls.size() > kMostChecked)
            Problem("overlaps are checked among the first " + std::to_string(kMostChecked) + " of " +
                    std::to_string(m_.controls.size()) + " controls only");
        int reported = 0;
        for (size_t a = 0; a < n && reported < 100; ++a) {
            const PlacedControl& ca = m_.controls[a];
            if (!m_.pages[static_cast<size_t>(ca.page)].shown) continue;
            for (size_t b = a + 1; b < n && reported < 100; ++b) {
                const PlacedControl& cb = m_.controls[b];
                if (!m_.pages[static_cast<size_t>(cb.page)].shown) continue;
                // The geometric test goes first because SeenTogether builds two host chains for
                // each pair it is asked about.
                if (!Intersect(ca, cb) || !SeenTogether(static_cast<int>(a), static_cast<int>(b))) continue;
                Problem("overlap: " + ControlName(ca) + " and " + ControlName(cb));
                ++reported;
            }
        }
    }

    // A combo box's template height includes its dropped list, which covers
    // what lies below only while it is open: the closed box stays in its cell.
    static RECT Footprint(const PlacedControl& c, const PlacedWindow& w) {
        RECT r = w.rect.px;
        // A box from 100 to 260 in a cell ending at 124 counts as 100 to 124. The max keeps the
        // rectangle from turning upside down when the cell ends above the box.
        if (w.className == "ComboBox" && r.bottom > c.cell.px.bottom) r.bottom = std::max(r.top, c.cell.px.bottom);
        return r;
    }

    static bool Intersect(const PlacedControl& a, const PlacedControl& b) {
        for (const auto& wa : a.windows)
            for (const auto& wb : b.windows) {
                RECT out, ra = Footprint(a, wa), rb = Footprint(b, wb);
                // IntersectRect is false for rectangles that only share an edge and for empty
                // ones, so adjoining cells are no overlap. A control without windows intersects
                // nothing.
                if (IntersectRect(&out, &ra, &rb)) return true;
            }
        return false;
    }

    DlgFrame& frame_;
    LayoutModel& m_;
    std::unique_ptr<FontProbe> probe_;
    // Holds indices into the model's controls, which stay right when that vector reallocates, as
    // pointers would not.
    std::map<const CtrlListItem*, int> controlOf_;
};

}  // namespace

// The model is cleared first, so nothing of an earlier run remains even when the answer is false.
// A shown dialog is refused because Run resets the pages' templateSize and lays them out again,
// changing the very frame on display.
bool BuildLayoutModel(DlgFrame& frame, LayoutModel& model) {
    model = LayoutModel();
    if (frame.IsShown()) {
        model.problems.push_back("the dialog is shown: close it first");
        return false;
    }
    return Builder(frame, model).Run();
}

// Walks every page of the description, hosted or not, and needs no layout, so it works while the
// dialog is shown. The two skipped types only steer the layout.
std::string ListControls(const DlgFrame& frame) {
    std::string out;
    for (int i = 0; i < frame.PageCount(); ++i) {
        const DlgPage& page = *frame.PageAt(i);
        for (const auto& c : page.Controls()) {
            if (c->Type() == CtrlType::NewPage || c->Type() == CtrlType::NewColumn) continue;
            out += page.Name().str() + "\t" + c->Name().str() + "\t" + KindWord(c->Type()) + "\n";
        }
    }
    return out;
}

}  // namespace tooling
