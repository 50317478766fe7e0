#pragma once

#include "host/ZDTypes.h"

#include <vector>

namespace ZD {

// Name lists that the host's answers are read into, kept between uses. With 10,000 names, a list freed after
// every answer costs the allocator more than the answer itself: its table goes back in one large free, which
// makes the allocator sort through every small block the names left, and the host's appends grow a new one
// step by step. A borrowed list is empty; it goes back emptied, its capacity kept. Lists are borrowed in
// nested order, so a handler that runs inside another's host call borrows a list of its own.
class NameBuffers {
public:
    class Borrowed {
    public:
        explicit Borrowed(NameBuffers& owner) : m_owner(owner), m_names(owner.Take()) {}
        ~Borrowed() { m_owner.Give(std::move(m_names)); }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;

        WStringList& operator*() { return m_names; }

    private:
        NameBuffers& m_owner;
        WStringList m_names;
    };

    Borrowed Borrow() { return Borrowed(*this); }

private:
    WStringList Take()
    {
        if (m_free.empty())
            return WStringList();
        WStringList names = std::move(m_free.back());
        m_free.pop_back();
        return names;
    }

    void Give(WStringList&& names) noexcept
    {
        names.clear();
        try {
            m_free.push_back(std::move(names));
        } catch (...) {
            // Not kept: the list is freed as any other.
        }
    }

    std::vector<WStringList> m_free;
};

} // namespace ZD
