// Where each control stands when the page is too narrow for the designed window: the design's
// rows, read as bands (caption rows with the rows of values below them), each band a grid of
// its value columns, and every row caption on a line of its own above its values.
#pragma once

#include <array>
#include <cstddef>

#include "window_model/window_description.h"

namespace page_layout {

struct NarrowPlace {
    int band = 0;    // counted from 0, top to bottom
    int row = 1;     // grid line in the band, from 1
    int column = 1;  // grid column, from 1
    int span = 1;    // columns taken; a row caption takes them all
};

using NarrowPlaces = std::array<NarrowPlace, window_description::kControls.size()>;

// One place per control of the window description, in its order.
NarrowPlaces narrowPlaces();

}  // namespace page_layout
