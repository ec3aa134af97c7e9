#pragma once

// Fontconfig reads its configuration and its cache of the installed fonts
// the first time a font is asked for, which is a fifth of the work before
// the window's first frame. StartFontSetup has a thread of its own do that
// while the program starts up; FinishFontSetup waits for it, and is called
// before the first font is used. Without a start, the finish does nothing,
// and the first font does the work as usual.
void StartFontSetup();
void FinishFontSetup();
