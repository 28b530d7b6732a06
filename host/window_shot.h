#pragma once
#include <windows.h>

#include "png_writer.h"

namespace host {

// The window as it is on the screen, frame and caption included: its
// rectangle copied from the screen's device context.  Empty when the window
// has no area or the copy fails.
RgbImage CaptureWindow(HWND window);

}  // namespace host
