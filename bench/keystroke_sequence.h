// A typing session over the benchmark's table mix: one count field changed per keystroke.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calc/kruistabel.h"

// One change of one count field and the table the window holds after it.
struct Keystroke {
    std::size_t field;  // 0..3: IndexAan, IndexAf, RefAan, RefAf
    std::string text;
    KruisTabel table;
};

// The mix's tables entered one after another, each field set to its new count where it differs
// from the one before, so that every keystroke changes the field's text. Counts above the six
// digits a count field holds are brought down by factors of 1000. The sequence is a cycle: it
// starts from the table it ends with, `start()`, so it can be replayed without a break.
struct KeystrokeSequence {
    KruisTabel start;
    std::vector<Keystroke> keys;
};
KeystrokeSequence keystrokesOverMix(std::size_t tables);
