// How assistive tools see the main window and its result labels.
#pragma once

// Makes Qt present the main window as a frame (a plain top-level widget would be a filler to
// screen readers) and each ResultLabel through AccessibleResultLabel. Safe to call more than once.
void installMainWindowAccessibility();
