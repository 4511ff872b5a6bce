// The screen's pixels per inch, by which message dialogs are rescaled.
#pragma once

// The primary screen's logical vertical density, read on first use and kept for the life of
// the process; 96 when there is no screen. An override, when set, is returned instead.
int screenPixelsPerInch();

// Makes screenPixelsPerInch() return ppi from now on (for tests); 0 or less goes back to the
// screen's own value.
void overrideScreenPixelsPerInch(int ppi);
