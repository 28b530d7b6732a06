// Tooling only (tovhost layout): the laid-out dialog as text for people and
// as JSON for programs.  Texts stay code page 932; the host converts them.
#include <windows.h>

#include <cstdio>

#include "base/char_class.h"
#include "dialog/tooling/tooling_layout.h"

namespace tooling {
namespace {

// Four 32-bit numbers of up to 11 characters each and the separators stay well below 96 bytes, so
// nothing is cut.
std::string Du(const PlacedRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d,%d %dx%d du", r.x, r.y, r.cx, r.cy);
    return buf;
}

// The rectangle is stored as edges, and the size is worked out here: left 10 and right 110 print
// as a width of 100.
std::string Px(const PlacedRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%ld,%ld %ldx%ld px", r.px.left, r.px.top, r.px.right - r.px.left,
                  r.px.bottom - r.px.top);
    return buf;
}

// Line breaks and tabs shown as escapes, so that each window stays one line.
std::string OneLine(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // A double-byte character is copied whole, so its second byte is not compared with the
        // escapes below. A lead byte that ends the text has no partner and falls through to be
        // copied alone.
        if (CharClass::IsLead(static_cast<char>(b)) && i + 1 < text.size()) {
            out.append(text, i, 2);
            ++i;
        } else if (b == '\r') {
            out += "\\r";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\t') {
            out += "\\t";
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    return out;
}

// A JSON string: quotes, backslashes and control bytes escaped; the second
// byte of a double-byte character is never taken for a backslash.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // In code page 932 the second byte may be 0x5C, as in 0x95 0x5C. Copying the pair whole
        // keeps it intact; escaping that byte would leave a stray backslash after the character
        // once the text is converted.
        if (CharClass::IsLead(static_cast<char>(b)) && i + 1 < text.size()) {
            out.append(text, i, 2);
            ++i;
        } else if (b == '"' || b == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(b));
        } else if (b < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    return out + "\"";
}

// Both arrays hold left, top, width and height; the pixel one does not hold the right and bottom
// edges of the RECT.
std::string JsonRect(const PlacedRect& r) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "{\"du\":[%d,%d,%d,%d],\"px\":[%ld,%ld,%ld,%ld]}", r.x, r.y, r.cx, r.cy, r.px.left,
                  r.px.top, r.px.right - r.px.left, r.px.bottom - r.px.top);
    return buf;
}

// Any host that is not negative must be a valid index into the model's controls, as it is not
// checked here.
std::string HostName(const LayoutModel& m, const PlacedPage& p) {
    if (p.host < 0) return std::string();
    return m.controls[static_cast<size_t>(p.host)].name;
}

}  // namespace

// Writes the pages in model order, each followed by its controls and their windows, and ends with
// the check result. Of the work area only the size is printed, not its origin.
std::string FormatLayoutText(const LayoutModel& m) {
    std::string out;
    out += "dialog \"" + OneLine(m.title) + "\", font \"" + m.face + "\" " + std::to_string(m.pointSize) + " pt\n";
    out += "  client " + Du(m.client) + " = " + Px(m.client) + ", window " + std::to_string(m.outer.cx) + "x" +
           std::to_string(m.outer.cy) + " px, work area " + std::to_string(m.workArea.right - m.workArea.left) + "x" +
           std::to_string(m.workArea.bottom - m.workArea.top) + " px\n";
    for (size_t p = 0; p < m.pages.size(); ++p) {
        const PlacedPage& page = m.pages[p];
        out += "page \"" + page.name + "\"";
        // A page that can't be reached from root gets this one line; its controls are left out,
        // unlike in the JSON form.
        if (!page.shown) {
            out += ": not shown\n";
            continue;
        }
        if (page.host >= 0) out += " in \"" + HostName(m, page) + "\" item " + std::to_string(page.hostItem);
        out += " at " + Du(page.rect) + " = " + Px(page.rect) + "\n";
        // Controls are one flat list for all pages, so it is scanned again for each page, which
        // keeps the model's order within the page.
        for (const auto& c : m.controls) {
            if (c.page != static_cast<int>(p)) continue;
            out += "  " + c.kind + " \"" + c.name + "\" cell " + Du(c.cell) + " = " + Px(c.cell) + "\n";
            for (const auto& w : c.windows) {
                out += "    " + w.className + " " + Du(w.rect) + " = " + Px(w.rect);
                if (!w.text.empty()) out += " \"" + OneLine(w.text) + "\"";
                out += "\n";
            }
        }
    }
    if (m.problems.empty()) {
        out += "check: clean\n";
    } else {
        out += "check: " + std::to_string(m.problems.size()) + (m.problems.size() == 1 ? " problem\n" : " problems\n");
        for (const auto& p : m.problems) out += "  " + OneLine(p) + "\n";
    }
    return out;
}

// Builds the object by hand, so each bracket opened in one piece must be closed in a later one.
// The line breaks added here stand between tokens, where JSON allows them.
std::string FormatLayoutJson(const LayoutModel& m) {
    std::string out = "{\"title\":" + JsonString(m.title) + ",\"font\":{\"face\":" + JsonString(m.face) +
                      ",\"points\":" + std::to_string(m.pointSize) + "},\"client\":" + JsonRect(m.client) +
                      ",\"window\":[" + std::to_string(m.outer.cx) + "," + std::to_string(m.outer.cy) +
                      "],\"workArea\":[" + std::to_string(m.workArea.right - m.workArea.left) + "," +
                      std::to_string(m.workArea.bottom - m.workArea.top) + "],\n\"pages\":[";
    for (size_t p = 0; p < m.pages.size(); ++p) {
        const PlacedPage& page = m.pages[p];
        out += p ? ",\n" : "\n";
        out += "{\"name\":" + JsonString(page.name) + ",\"shown\":" + (page.shown ? "true" : "false");
        // Host, item and rectangle are written only for a shown page, so a reader must test
        // "shown" before using them. The controls follow either way.
        if (page.shown) {
            // A bare null tells a page without a host from one whose host has an empty name.
            out += ",\"host\":" + (page.host >= 0 ? JsonString(HostName(m, page)) : std::string("null")) +
                   ",\"hostItem\":" + std::to_string(page.hostItem) + ",\"rect\":" + JsonRect(page.rect);
        }
        out += ",\"controls\":[";
        // Controls of other pages are skipped, so the loop can't tell from a position whether a
        // comma is due; this flag does.
        bool first = true;
        for (const auto& c : m.controls) {
            if (c.page != static_cast<int>(p)) continue;
            out += first ? "\n " : ",\n ";
            first = false;
            out += "{\"name\":" + JsonString(c.name) + ",\"kind\":" + JsonString(c.kind) +
                   ",\"cell\":" + JsonRect(c.cell) + ",\"windows\":[";
            for (size_t k = 0; k < c.windows.size(); ++k) {
                const PlacedWindow& w = c.windows[k];
                // The std::string is needed because two plain character pointers can't be joined
                // with +.
                out += (k ? "," : "") + std::string("{\"class\":") + JsonString(w.className) +
                       ",\"text\":" + JsonString(w.text) + ",\"rect\":" + JsonRect(w.rect) + "}";
            }
            out += "]}";
        }
        out += "]}";
    }
    out += "],\n\"problems\":[";
    // The separator goes before each entry, so no comma trails the last one and an empty list
    // gives [].
    for (size_t k = 0; k < m.problems.size(); ++k) out += (k ? ",\n " : "\n ") + JsonString(m.problems[k]);
    out += "]}\n";
    return out;
}

}  // namespace tooling
