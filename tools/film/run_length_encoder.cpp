// Run-length rows. A literal can only carry a value of 128 or more and a run's value 0
// means "unchanged", so not every row can be coded: a lone pixel below 128, or a pixel of
// value 0, can only be left to the picture beneath (a skip, which needs two unchanged cells
// or more) or joined with equal neighbours into a run. Each row takes the fewest bytes of
// all codings (a shortest path over the row's cells); a row with none is refused.
#include <algorithm>
#include <limits>
#include <string>

#include "tools/film/frame_cells.h"

namespace {

constexpr int kMinRun = 2;
constexpr int kMaxRun = 129;
constexpr uint8_t kFirstLiteral = 128;
constexpr uint8_t kSkipValue = 0;

constexpr int kUnreached = std::numeric_limits<int>::max();

struct Step {
    int cost = kUnreached;
    int from = -1;
    bool skip = false;
};

// For each cell of the row, how many cells from it on (at most a run's worth) repeat its
// value (0 not counting: it cannot be written) and how many are unchanged.
struct RowStretches {
    std::vector<int> equal;
    std::vector<int> unchanged;
};

RowStretches StretchesOf(const FrameCells& cells, int row) {
    const int columns = cells.columns();
    RowStretches s{std::vector<int>(size_t(columns) + 1), std::vector<int>(size_t(columns) + 1)};
    for (int i = columns - 1; i >= 0; --i) {
        const uint8_t value = cells.Value(i, row);
        const bool sameAsNext = i + 1 < columns && cells.Value(i + 1, row) == value;
        s.equal[i] = value == kSkipValue ? 0 : sameAsNext ? std::min(s.equal[i + 1] + 1, kMaxRun) : 1;
        s.unchanged[i] = cells.Unchanged(i, row) ? std::min(s.unchanged[i + 1] + 1, kMaxRun) : 0;
    }
    return s;
}

void EncodeRow(const FrameCells& cells, int row, std::vector<uint8_t>& out) {
    const int columns = cells.columns();
    std::vector<Step> best(size_t(columns) + 1);
    best[0].cost = 0;
    auto relax = [&](int from, int to, int cost, bool skip) {
        if (best[from].cost + cost < best[to].cost) best[to] = Step{best[from].cost + cost, from, skip};
    };
    const RowStretches stretches = StretchesOf(cells, row);
    for (int i = 0; i < columns; ++i) {
        if (best[i].cost == kUnreached) continue;
        if (cells.Value(i, row) >= kFirstLiteral) relax(i, i + 1, 1, false);
        const int equal = stretches.equal[i];
        for (int n = kMinRun; n <= equal; ++n) relax(i, i + n, 2, false);
        const int unchanged = stretches.unchanged[i];
        for (int n = kMinRun; n <= unchanged; ++n) relax(i, i + n, 2, true);
    }
    if (best[columns].cost == kUnreached) {
        int reached = columns;
        while (best[reached].cost == kUnreached) --reached;
        throw FrameEncodeError(
            "pixel " + std::to_string(reached * cells.scaleX()) + "," +
            std::to_string(row * cells.scaleY()) + " (value " +
            std::to_string(cells.Value(reached, row)) +
            ") cannot be coded in a run-length layout: a lone value below 128, or 0, must "
            "already be on the picture beneath");
    }
    std::vector<int> cuts;
    for (int at = columns; at > 0; at = best[at].from) cuts.push_back(at);
    int from = 0;
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        const int n = *cut - from;
        if (best[*cut].skip) {
            out.push_back(uint8_t(n - kMinRun));
            out.push_back(kSkipValue);
        } else if (n == 1) {
            out.push_back(cells.Value(from, row));
        } else {
            out.push_back(uint8_t(n - kMinRun));
            out.push_back(cells.Value(from, row));
        }
        from = *cut;
    }
}

}  // namespace

std::vector<uint8_t> EncodeRunCells(const FrameCells& cells) {
    std::vector<uint8_t> out;
    for (int row = 0; row < cells.rows(); ++row) EncodeRow(cells, row, out);
    return out;
}
