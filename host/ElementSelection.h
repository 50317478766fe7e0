#pragma once

#include "host/ZDTypes.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace ZD {

using ElementIndex = std::uint32_t;

// Ordered set of element indices without duplicates, kept as a sorted vector.
// An index larger than the last one is appended in amortised constant time.
class ElementIndexSet {
public:
    using value_type = ElementIndex;
    using const_iterator = std::vector<ElementIndex>::const_iterator;

    ElementIndexSet() = default;
    ElementIndexSet(std::initializer_list<ElementIndex> indices)
    {
        for (ElementIndex index : indices)
            insert(index);
    }
    // Takes indices in any order, duplicates allowed, and sorts them once: the way to build a large set whose
    // indices do not come in ascending order (inserting them one by one would move the tail every time).
    explicit ElementIndexSet(std::vector<ElementIndex> indices) : m_indices(std::move(indices))
    {
        if (!std::is_sorted(m_indices.begin(), m_indices.end()))
            std::sort(m_indices.begin(), m_indices.end());
        m_indices.erase(std::unique(m_indices.begin(), m_indices.end()), m_indices.end());
    }

    // Returns false when the index was already there. May throw std::bad_alloc.
    bool insert(ElementIndex index)
    {
        if (m_indices.empty() || m_indices.back() < index) {
            m_indices.push_back(index);
            return true;
        }
        const auto it = std::lower_bound(m_indices.begin(), m_indices.end(), index);
        if (it != m_indices.end() && *it == index)
            return false;
        m_indices.insert(it, index);
        return true;
    }

    bool erase(ElementIndex index)
    {
        const auto it = std::lower_bound(m_indices.begin(), m_indices.end(), index);
        if (it == m_indices.end() || *it != index)
            return false;
        m_indices.erase(it);
        return true;
    }

    bool contains(ElementIndex index) const { return std::binary_search(m_indices.begin(), m_indices.end(), index); }

    void reserve(std::size_t count) { m_indices.reserve(count); }
    void clear() { m_indices.clear(); }
    std::size_t size() const { return m_indices.size(); }
    std::size_t capacity() const { return m_indices.capacity(); }
    bool empty() const { return m_indices.empty(); }
    const_iterator begin() const { return m_indices.begin(); }
    const_iterator end() const { return m_indices.end(); }
    const std::vector<ElementIndex>& indices() const { return m_indices; }

    bool operator==(const ElementIndexSet& other) const { return m_indices == other.m_indices; }
    bool operator!=(const ElementIndexSet& other) const { return m_indices != other.m_indices; }

private:
    std::vector<ElementIndex> m_indices;
};

// Picked elements per object, ordered by handle.
using ElementSelectionMap = std::map<ObjectHandle, ElementIndexSet>;

} // namespace ZD
