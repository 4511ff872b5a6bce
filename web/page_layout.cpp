// The narrow layout's places, read from the designed positions.
#include "web/page_layout.h"

#include <algorithm>
#include <vector>

#include "window_model/control_captions.h"

namespace page_layout {

namespace {

namespace wd = window_description;

constexpr std::size_t kControlCount = wd::kControls.size();

// A design row: controls whose vertical spans overlap.
struct Row {
    int top = 0;
    int bottom = 0;
    bool holdsValues = false;
    std::vector<std::size_t> members;
};

std::vector<Row> designRows() {
    std::array<std::size_t, kControlCount> order{};
    for (std::size_t i = 0; i < kControlCount; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
        return wd::kControls[a].top < wd::kControls[b].top;
    });
    std::vector<Row> rows;
    for (const std::size_t i : order) {
        const wd::Control& c = wd::kControls[i];
        if (rows.empty() || c.top >= rows.back().bottom) rows.push_back({c.top, c.top, false, {}});
        Row& row = rows.back();
        row.bottom = std::max(row.bottom, c.top + c.height);
        row.holdsValues = row.holdsValues || wd::holdsValue(c.kind);
        row.members.push_back(i);
    }
    return rows;
}

}  // namespace

NarrowPlaces narrowPlaces() {
    NarrowPlaces places{};
    const std::vector<Row> rows = designRows();

    // A caption row after a row of values starts a new band: the headings of what follows.
    std::vector<std::vector<const Row*>> bands;
    bool previousHeldValues = true;
    for (const Row& row : rows) {
        if (bands.empty() || (!row.holdsValues && previousHeldValues)) bands.emplace_back();
        bands.back().push_back(&row);
        previousHeldValues = row.holdsValues;
    }

    for (std::size_t band = 0; band < bands.size(); ++band) {
        // The band's value columns, by their right edges; the row captions' left edge is the
        // caption column, which the narrow grid does not keep.
        std::vector<int> columnRights;
        int captionEdge = -1;
        for (const Row* row : bands[band])
            for (const std::size_t i : row->members) {
                const wd::Control& c = wd::kControls[i];
                if (wd::holdsValue(c.kind)) {
                    columnRights.push_back(wd::rightEdgeOf(c));
                    if (const auto captions = control_captions::captionsOf(c))
                        for (const wd::Control& caption : wd::kControls)
                            if (caption.text == captions->row) captionEdge = caption.edge;
                }
            }
        std::sort(columnRights.begin(), columnRights.end());
        columnRights.erase(std::unique(columnRights.begin(), columnRights.end()),
                           columnRights.end());
        const int columnCount = std::max<int>(1, static_cast<int>(columnRights.size()));
        // A control's column: the first whose right edge is at or beyond the control's anchor.
        auto columnOf = [&columnRights](const wd::Control& c) {
            const int anchor = wd::columnAnchorOf(c);
            const auto at = std::lower_bound(columnRights.begin(), columnRights.end(), anchor + 1);
            return 1 + static_cast<int>(std::min<std::ptrdiff_t>(
                           at - columnRights.begin(),
                           static_cast<std::ptrdiff_t>(columnRights.size()) - 1));
        };

        int line = 1;
        for (const Row* row : bands[band]) {
            bool captionLine = false;
            for (const std::size_t i : row->members) {
                const wd::Control& c = wd::kControls[i];
                if (!wd::holdsValue(c.kind) && c.edge == captionEdge) {
                    places[i] = {static_cast<int>(band), line, 1, columnCount};
                    captionLine = true;
                }
            }
            if (captionLine) ++line;
            bool valueLine = false;
            for (const std::size_t i : row->members) {
                const wd::Control& c = wd::kControls[i];
                if (!wd::holdsValue(c.kind) && c.edge == captionEdge) continue;
                places[i] = {static_cast<int>(band), line, columnOf(c), 1};
                valueLine = true;
            }
            if (valueLine) ++line;
        }
    }
    return places;
}

}  // namespace page_layout
