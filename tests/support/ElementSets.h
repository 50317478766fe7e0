/*
 * Converts element index sets to lists of uint and back; a list keeps the set's own iteration
 * order, with no sorting here.
 */
#pragma once

#include "host/ElementSelection.h"

#include <QList>

// Element index sets as QtTest rows hold them.
inline QList<uint> Indices(const ZD::ElementIndexSet& set)
{
    QList<uint> list;
    for (const ZD::ElementIndex index : set)
        list.append(index);
    return list;
}

inline ZD::ElementIndexSet ToSet(const QList<uint>& list)
{
    ZD::ElementIndexSet set;
    for (const uint index : list)
        set.insert(index);
    return set;
}
