#pragma once
#include <cstdint>
#include "dialog/window_styles.h"

#include "dialog/template_writer.h"

class DlgFrame;
class DlgPage;

// Window styles of the two template kinds.
constexpr DWORD kFrameTemplateStyle = Style::kFrameTemplate;
constexpr DWORD kPageTemplateStyle = Style::kPageTemplate;

// The template of the frame window: no items, sized for the page "root"
// (laid out here, and made the current page) plus its margins; the frame's
// width and height are stored in grid units.  Empty when there is no "root".
DialogTemplate BuildFrameTemplate(DlgFrame& frame);

// The template of a page window at x, y with size cx, cy (dialog-template
// units), its controls' ids starting at (index + 1) * 256 + 16.  The page is
// laid out first unless it has been since its last window.  Empty when the
// layout fails.
DialogTemplate BuildPageTemplate(DlgPage& page, int index, uint16_t x, uint16_t y, uint16_t cx, uint16_t cy);
