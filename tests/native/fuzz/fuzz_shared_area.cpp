// The shared variable area over any bytes.  Raw inputs are taken as the area
// image itself: every walk and change ends and reads or writes nothing outside
// the image (ASan watches the exact-size buffer), a damaged structure giving
// SharedAreaError.  Inputs whose first byte is odd are a script of up to 24
// sets, deletes and reads on a freshly formatted small area, checked against
// a plain model: the store holds exactly what the model holds, no-room
// failures change nothing, and freed room is found again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "vars/shared_area.h"
#include "vars/variable_list.h"

namespace {

void RawImage(const uint8_t* data, size_t size) {
    size_t bytes = (size + area::kUnit - 1) / area::kUnit * area::kUnit;
    if (bytes < area::kFirstFree + 2 * area::kUnit) bytes = area::kFirstFree + 2 * area::kUnit;
    std::vector<char> image(bytes, 0);
    std::memcpy(image.data(), data, size);
    SharedArea area(image.data(), image.size());
    VariableList list(area);
    const StringBuffer names[] = {StringBuffer("a"), StringBuffer("@p"), StringBuffer("")};
    for (const StringBuffer& name : names) {
        try {
            VariableList::Place place = list.Find(name);
            if (place.node) {
                list.Value(place.node);
                list.Replace(place.node, StringBuffer("a longer value than before"));
                list.Remove(place);
            } else {
                list.Insert(place.last, name, StringBuffer("v"));
            }
        } catch (const SharedAreaError&) {
        } catch (const NoMemoryError&) {
        }
    }
    try {
        list.WithPrefix('@');
        uint64_t at = area.Head();
        for (uint64_t steps = 0; at != 0; ++steps) {
            if (steps > area.MaxBlocks()) break;
            list.OnList(at);
            list.Name(at);
            at = list.Next(at);
        }
    } catch (const SharedAreaError&) {
    }
    try {
        uint64_t block = area.Allocate(data[0]);
        if (block) area.Free(block);
    } catch (const SharedAreaError&) {
    }
}

// The names and values a script uses, made once: the texts are not what is
// tested, and making them for every step cost more than the steps.
constexpr int kNames = 8;
constexpr int kValueLengths = 200;

const StringBuffer& NameText(int n) {
    static const std::vector<StringBuffer> names = [] {
        std::vector<StringBuffer> v;
        for (int i = 0; i < kNames; ++i) v.emplace_back(std::string(1, static_cast<char>('a' + i)));
        return v;
    }();
    return names[static_cast<size_t>(n)];
}

const StringBuffer& ValueText(int length) {
    static const std::vector<StringBuffer> values = [] {
        std::vector<StringBuffer> v;
        for (int i = 0; i < kValueLengths; ++i) v.emplace_back(std::string(static_cast<size_t>(i), 'v'));
        return v;
    }();
    return values[static_cast<size_t>(length)];
}

void Script(const uint8_t* data, size_t size) {
    std::vector<char> image(2048, 0);
    SharedArea area(image.data(), image.size());
    area.WriteEmptyLayout();
    VariableList list(area);
    // The model: each name's value length, -1 when the name is not set (a
    // value is its length in 'v's).
    int model[kNames];
    std::fill(std::begin(model), std::end(model), -1);
    // Every step walks the list with all its checks, so a script is cut at
    // kMaxSteps: enough to fill the area (about seven of the longest values
    // fit), free some of it and fill the gaps again with other sizes.
    constexpr size_t kMaxSteps = 24;
    size = std::min(size, 1 + 3 * kMaxSteps);
    for (size_t i = 1; i + 2 < size; i += 3) {
        const int name = data[i + 1] % kNames;
        const StringBuffer& key = NameText(name);
        const int length = data[i + 2] % kValueLengths;
        const StringBuffer& value = ValueText(length);
        switch (data[i] % 3) {
        case 0: {
            VariableList::Place place = list.Find(key);
            try {
                if (place.node)
                    list.Replace(place.node, value);
                else
                    list.Insert(place.last, key, value);
                model[name] = length;
            } catch (const NoMemoryError&) {
                // No room: the store keeps what it had.
            }
            break;
        }
        case 1: {
            VariableList::Place place = list.Find(key);
            if ((place.node != 0) != (model[name] >= 0)) __builtin_trap();
            if (place.node) list.Remove(place);
            model[name] = -1;
            break;
        }
        default: {
            VariableList::Place place = list.Find(key);
            if ((place.node != 0) != (model[name] >= 0)) __builtin_trap();
            if (place.node && !(list.Value(place.node) == ValueText(model[name]))) __builtin_trap();
        }
        }
    }
    // Everything deleted: the whole area is one free run again.
    for (int name = 0; name < kNames; ++name)
        if (model[name] >= 0) list.Remove(list.Find(NameText(name)));
    if (area.Head() != 0) __builtin_trap();
    if (!area.Allocate(2048 - area::kFirstFree - 3 * area::kUnit)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1)
        Script(data, size);
    else
        RawImage(data, size);
    return 0;
}
