#pragma once

#include "host/ElementSelection.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sim {

// Elements laid out as rows of columns: element index = row * columns + column.
struct ElementGrid {
    ElementGrid() = default;
    ElementGrid(std::uint32_t columns_, std::uint32_t rows_, std::shared_ptr<const std::vector<bool>> mesh_ = nullptr)
        : columns(columns_), rows(rows_), mesh(std::move(mesh_))
    {
    }

    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    // Which cells hold an element, one flag per cell (shared, so copies of a scene stay cheap). Null: every
    // cell does. The others are empty space between the parts of the mesh.
    std::shared_ptr<const std::vector<bool>> mesh;

    bool HoldsElement(std::uint64_t index) const
    {
        return !mesh || (index < mesh->size() && (*mesh)[static_cast<std::size_t>(index)]);
    }
};

// Where an object's elements lie, for the host's grow, shrink and mirror.
// - A row of count elements 0..count-1 (count 0: a row of unknown length): grow adds i-1 and i+1 (below
//   count; unbounded when count is 0), shrink removes the first and last index of every run of consecutive
//   indices, mirror maps i to count-1-i (indices >= count, and every index of a row of unknown length, stay).
// - A grid: the same with the four grid neighbours (outside the grid counts as not picked) and mirroring the
//   columns; indices beyond the grid stay as they are. A grid without columns or rows is a row of unknown
//   length. Empty cells of the grid (see ElementGrid::mesh) are never picked: grow does not add them, they
//   count as not picked for shrink, which keeps only elements, and mirror drops an element whose mirror
//   image is an empty cell.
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
