#pragma once

// Orders two values: negative, zero or positive.
template <class T>
class Comparator {
public:
    virtual ~Comparator() = default;
    virtual int Compare(const T& a, const T& b) const = 0;
};

// Adapts a Comparator to the standard sorting algorithms.
template <class T>
struct ComparatorLess {
    const Comparator<T>& order;
    bool operator()(const T& a, const T& b) const { return order.Compare(a, b) < 0; }
};
