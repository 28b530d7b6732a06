/*
 * Turns laid-out pages into in-memory dialog templates. Both builders run the layout first,
 * because sizes and the buffer estimate come from it, then write a header and finish the writer.
 * Running out of memory yields an empty template, the same answer as a failed layout.
 */
#include "dialog/dialog_template.h"

#include <new>

#include "dialog/ctrl_list_item.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/layout.h"
#include "frame/constants.h"

namespace {

// The writer's first reservation: the size bound rounded up to 8, capped so
// that a wild bound asks for no huge block before anything is written (the
// writer grows when it needs more).
int Estimate(long long bytes) {
    constexpr long long kCap = 1 << 24;
    // A bound of 41 reserves 48 bytes; anything above 16777216 reserves exactly that.
    return static_cast<int>(bytes > kCap ? kCap : (bytes + 7) / 8 * 8);
}

}  // namespace

DialogTemplate BuildFrameTemplate(DlgFrame& frame) try {
    DlgPage* root = frame.FindPage(Const::Root);
    // Set before the null check, so a frame without a root page ends up with no current page.
    frame.SetCurrentPage(root);
    if (!root) return DialogTemplate();
    if (!LayoutPage(*root)) return DialogTemplate();
    frame.width = static_cast<uint16_t>(root->layoutWidth + 2);
    frame.height = static_cast<uint16_t>(root->layoutHeight + 1);

    TemplateWriter writer(Estimate((frame.fontFace.Length() + static_cast<long long>(frame.title.Length())) * 2 + 40));
    writer.WriteHeader(kFrameTemplateStyle, 0, static_cast<uint16_t>(frame.x * 4), static_cast<uint16_t>(frame.y * 8),
                       static_cast<uint16_t>(frame.width * 4), static_cast<uint16_t>(frame.height * 4), frame.title,
                       static_cast<uint16_t>(frame.fontSize), frame.fontFace);
    return writer.Finish();
} catch (const std::bad_alloc&) {
    return DialogTemplate();
}

DialogTemplate BuildPageTemplate(DlgPage& page, int index, uint16_t x, uint16_t y, uint16_t cx, uint16_t cy) try {
    // A templateSize of 0 marks a page that still needs its layout; otherwise the earlier result
    // is reused.
    if (page.templateSize == 0 && !LayoutPage(page)) return DialogTemplate();
    DlgFrame* frame = page.Owner();
    StringBuffer face = frame ? frame->fontFace : StringBuffer();
    uint16_t pointSize = frame ? static_cast<uint16_t>(frame->fontSize) : 0;

    TemplateWriter writer(Estimate(face.Length() * 2LL + 36 + page.templateSize));
    writer.WriteHeader(kPageTemplateStyle, 0, x, y, cx, cy, StringBuffer(), pointSize, face);
    // Page 0 starts at id 272 and page 1 at 528, which leaves 256 ids between page starts.
    writer.StartIds(static_cast<uint16_t>((index + 1) * 256 + 16));
    // Layout markers report -1 windows and are passed over, as are controls with none.
    for (const auto& control : page.Controls())
        if (control->GetWindowCount() > 0) control->WriteTemplate(writer);
    return writer.Finish();
} catch (const std::bad_alloc&) {
    return DialogTemplate();
}
