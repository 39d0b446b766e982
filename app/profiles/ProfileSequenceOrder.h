#pragma once

#include <QVector>

namespace ProfileSequenceOrder {

struct Pick
{
    bool group; // a child group, else a profile
    int index;  // position in its own list
    bool operator==(const Pick& o) const { return group == o.group && index == o.index; }
};

// The order in which a group's child groups and profiles are flattened. Both
// lists share one numbering and come in ascending order: at each number a
// child group goes before a profile. Numbers that repeat, fall below zero or
// come out of order are taken once the counter wraps, so every element is
// taken exactly once and the walk ends after as many steps as elements.
QVector<Pick> order(const QVector<int>& groupSequences, const QVector<int>& itemSequences);

} // namespace ProfileSequenceOrder
