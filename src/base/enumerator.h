#pragma once

// A source of values read one at a time: MoveNext, then Current only after
// MoveNext returned 1.
template <class T>
class Enumerator {
public:
    virtual ~Enumerator() = default;
    // Whether the source can deliver values at all.
    virtual int IsValid() const = 0;
    // Advances; 1 when a value is available.
    virtual int MoveNext() = 0;
    // A copy of the current value.
    virtual void Current(T& out) const = 0;
};

// The next value of e, or fallback when there is no enumerator or it has run out.
template <class T>
T NextValueOr(Enumerator<T>* e, const T& fallback) {
    if (!e || !e->MoveNext()) return fallback;
    T value;
    e->Current(value);
    return value;
}
