#pragma once

// Base of reference-counted representations.  Counts are plain ints: a
// representation is used by one thread at a time.
class RCObject {
public:
    virtual ~RCObject() = default;
    int refCount = 0;
    int shareable = 1;
};
