#pragma once
// Whether the process is ending (the library's detach comes from process
// exit, not from FreeLibrary).  Then other libraries may already have been
// detached: the library must not call into them, and the system frees all.
void SetProcessEnding(bool ending);
bool ProcessEnding();
