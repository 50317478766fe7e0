#pragma once

#include "host/ElementSelection.h"

#include <cstdint>

namespace sim {

// Elements laid out as rows of columns: element index = row * columns + column.
struct ElementGrid {
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
};

// Where an object's elements lie, for the host's grow, shrink and mirror.
// - A row of count elements 0..count-1 (count 0: a row of unknown length): grow adds i-1 and i+1 (below
//   count; unbounded when count is 0), shrink removes the first and last index of every run of consecutive
//   indices, mirror maps i to count-1-i (indices >= count, and every index of a row of unknown length, stay).
// - A grid: the same with the four grid neighbours (outside the grid counts as not picked) and mirroring the
//   columns; indices beyond the grid stay as they are. A grid without columns or rows is a row of unknown
//   length.
class ElementLayout {
public:
    static ElementLayout Row(std::uint64_t count);
    static ElementLayout Grid(ElementGrid grid);

    bool IsGrid() const { return m_grid.columns > 0 && m_grid.rows > 0; }

    ZD::ElementIndexSet Grow(const ZD::ElementIndexSet& set) const;
    ZD::ElementIndexSet Shrink(const ZD::ElementIndexSet& set) const;
    ZD::ElementIndexSet Mirror(const ZD::ElementIndexSet& set) const;

private:
    ElementLayout(ElementGrid grid, std::uint64_t count) : m_grid(grid), m_count(count) {}

    ElementGrid m_grid;
    std::uint64_t m_count = 0; // of a row
};

// Every index of either set.
ZD::ElementIndexSet Union(const ZD::ElementIndexSet& a, const ZD::ElementIndexSet& b);

} // namespace sim
