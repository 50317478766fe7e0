/*
 * Grows, shrinks and mirrors a selection of element indices, laid out either as one row or as a
 * grid numbered row by row. ElementLayout's methods pick the row or the grid helper, and each
 * helper builds a plain index vector that becomes a new set, leaving its input untouched. The grid
 * helpers share one walk that turns an index into column and row and passes indices beyond the
 * grid through. The row helpers and Union rely on a set yielding its indices in ascending order.
 */
#include "standin/simhost/ElementGrid.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace sim {

namespace {

constexpr std::uint64_t kMaxIndex = std::numeric_limits<ZD::ElementIndex>::max();

// --- A row of count elements (count 0: unknown size) ---

ZD::ElementIndexSet GrowRow(const ZD::ElementIndexSet& set, std::uint64_t count)
{
    // Enough for a single unbroken run, which gains at most one index at each end; separate runs
    // may make the vector grow.
    std::vector<ZD::ElementIndex> out;
    out.reserve(set.size() + 2);
    // Skips what is already there, so neighbouring picks add no duplicates: {3, 4} in a row of 6
    // gives 2, 3, 4, then only 5.
    auto push = [&out](std::uint64_t index) {
        if (out.empty() || out.back() < index)
            out.push_back(static_cast<ZD::ElementIndex>(index));
    };
    // Works in 64 bits, so the successor of the largest index is refused instead of wrapping to 0,
    // even when the count is unknown.
    const auto inRow = [count](std::uint64_t index) { return index <= kMaxIndex && (count == 0 || index < count); };
    for (const ZD::ElementIndex index : set) {
        if (index > 0 && inRow(index - 1u))
            push(index - 1u);
        // Not checked against the row: a picked index outside it stays picked.
        push(index);
        if (inRow(static_cast<std::uint64_t>(index) + 1))
            push(static_cast<std::uint64_t>(index) + 1);
    }
    return ZD::ElementIndexSet(std::move(out));
}

ZD::ElementIndexSet ShrinkRow(const ZD::ElementIndexSet& set)
{
    const std::vector<ZD::ElementIndex>& in = set.indices();
    std::vector<ZD::ElementIndex> out;
    out.reserve(in.size());
    // The first and last picks lack a picked neighbour on one side, so they always drop out: {2,
    // 3, 4, 7} leaves {3}. Writing k + 1 < size also keeps an empty set from underflowing.
    for (std::size_t k = 1; k + 1 < in.size(); ++k) {
        if (in[k - 1] + 1u == in[k] && in[k] + 1u == in[k + 1])
            out.push_back(in[k]);
    }
    return ZD::ElementIndexSet(std::move(out));
}

ZD::ElementIndexSet MirrorRow(const ZD::ElementIndexSet& set, std::uint64_t count)
{
    if (count == 0)
        return set;
    const std::vector<ZD::ElementIndex>& in = set.indices();
    // Splits the set at the row's end. With count 10, {1, 2, 12} becomes 7, 8 and then the
    // untouched 12.
    const auto firstOutside = std::lower_bound(in.begin(), in.end(), count);
    std::vector<ZD::ElementIndex> out;
    out.reserve(in.size());
    // Mirrored indices come out in reverse order; those outside the row stay and are larger.
    for (auto it = std::make_reverse_iterator(firstOutside); it != in.rend(); ++it)
        out.push_back(static_cast<ZD::ElementIndex>(count - 1 - *it));
    out.insert(out.end(), firstOutside, in.end());
    return ZD::ElementIndexSet(std::move(out));
}

// --- A grid of columns * rows elements ---

std::uint64_t CellCount(const ElementGrid& grid)
{
    // Widened before multiplying, so that the product is formed in 64 bits.
    return static_cast<std::uint64_t>(grid.columns) * grid.rows;
}

// Hands every index of the set that lies in the grid, with its column and row, to cell, which writes what
// becomes of it; indices beyond the grid stay as they are.
template <typename Cell>
std::vector<ZD::ElementIndex> WalkGrid(const ZD::ElementIndexSet& set, const ElementGrid& grid, std::size_t perIndex,
                                       Cell cell)
{
    const std::uint64_t count = CellCount(grid);
    std::vector<ZD::ElementIndex> out;
    out.reserve(set.size() * perIndex);
    for (const ZD::ElementIndex index : set) {
        // An index below count also proves that columns is not 0, so the division below is
        // defined.
        if (index >= count)
            out.push_back(index);
        else
            cell(index, index % grid.columns, index / grid.columns, out);
    }
    return out;
}

using Indices = std::vector<ZD::ElementIndex>;

ZD::ElementIndexSet GrowGrid(const ZD::ElementIndexSet& set, const ElementGrid& grid)
{
    const auto withNeighbours = [&grid](ZD::ElementIndex index, std::uint64_t column, std::uint64_t row, Indices& out) {
        const auto add = [&grid, &out](ZD::ElementIndex neighbour) {
            if (grid.HoldsElement(neighbour))
                out.push_back(neighbour);
        };
        out.push_back(index);
        // The column tests stop a neighbour from spilling into the next row: with 4 columns and 3
        // rows, index 3 gains 2 and 7 but not 4.
        if (column > 0)
            add(index - 1);
        if (column + 1 < grid.columns)
            add(index + 1);
        if (row > 0)
            add(index - grid.columns);
        if (row + 1 < grid.rows)
            add(index + grid.columns);
    };
    Indices grown = WalkGrid(set, grid, 5, withNeighbours);
    return ZD::ElementIndexSet(std::move(grown));
}

ZD::ElementIndexSet ShrinkGrid(const ZD::ElementIndexSet& set, const ElementGrid& grid)
{
    const auto ifSurrounded = [&set, &grid](ZD::ElementIndex index, std::uint64_t column, std::uint64_t row,
                                            Indices& out) {
        // Tested first, so the subtractions below cannot wrap. Cells on the grid's border never
        // survive: in 4 columns by 3 rows only 5 and 6 can, and 5 needs 1, 4, 6 and 9 picked too.
        const bool inside = column > 0 && column + 1 < grid.columns && row > 0 && row + 1 < grid.rows;
        const auto picked = [&set, &grid](ZD::ElementIndex cell) {
            return grid.HoldsElement(cell) && set.contains(cell);
        };
        if (inside && picked(index) && picked(index - 1) && picked(index + 1) && picked(index - grid.columns) &&
            picked(index + grid.columns))
            out.push_back(index);
    };
    // Indices beyond the grid are larger than those in it: the walk keeps the order.
    return ZD::ElementIndexSet(WalkGrid(set, grid, 1, ifSurrounded));
}

ZD::ElementIndexSet MirrorGrid(const ZD::ElementIndexSet& set, const ElementGrid& grid)
{
    const auto mirrored = [&grid](ZD::ElementIndex index, std::uint64_t column, std::uint64_t, Indices& out) {
        // With 4 columns, index 6 is column 2 of the row starting at 4, so its image is 4 + (4 - 1
        // - 2) = 5.
        const std::uint64_t rowStart = index - column;
        const auto image = static_cast<ZD::ElementIndex>(rowStart + (grid.columns - 1 - column));
        if (grid.HoldsElement(image))
            out.push_back(image);
    };
    Indices out = WalkGrid(set, grid, 1, mirrored);
    return ZD::ElementIndexSet(std::move(out));
}

} // namespace

ElementLayout ElementLayout::Row(std::uint64_t count)
{
    return ElementLayout(ElementGrid{}, count);
}

ElementLayout ElementLayout::Grid(ElementGrid grid)
{
    // The count is 0 because the grid branches below never read it.
    return ElementLayout(grid, 0);
}

ZD::ElementIndexSet ElementLayout::Grow(const ZD::ElementIndexSet& set) const
{
    return IsGrid() ? GrowGrid(set, m_grid) : GrowRow(set, m_count);
}

ZD::ElementIndexSet ElementLayout::Shrink(const ZD::ElementIndexSet& set) const
{
    return IsGrid() ? ShrinkGrid(set, m_grid) : ShrinkRow(set);
}

ZD::ElementIndexSet ElementLayout::Mirror(const ZD::ElementIndexSet& set) const
{
    return IsGrid() ? MirrorGrid(set, m_grid) : MirrorRow(set, m_count);
}

ZD::ElementIndexSet Union(const ZD::ElementIndexSet& a, const ZD::ElementIndexSet& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    std::vector<ZD::ElementIndex> merged;
    merged.reserve(a.size() + b.size());
    // Needs both inputs sorted; an index found in both comes out once.
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
    return ZD::ElementIndexSet(std::move(merged));
}

} // namespace sim
