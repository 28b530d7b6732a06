// The shared variable area over any bytes.  Raw inputs are taken as the area
// image itself: every walk and change ends and reads or writes nothing outside
// the image (ASan watches the exact-size buffer), a damaged structure giving
// SharedAreaError.  Inputs whose first byte is odd are a script of sets,
// deletes and reads on a freshly formatted small area, checked against a
// plain map: the store holds exactly what the map holds, no-room failures
// change nothing, and freed room is found again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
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

void Script(const uint8_t* data, size_t size) {
    std::vector<char> image(2048, 0);
    SharedArea area(image.data(), image.size());
    area.WriteEmptyLayout();
    VariableList list(area);
    std::map<std::string, std::string> model;
    for (size_t i = 1; i + 2 < size; i += 3) {
        const std::string name(1, static_cast<char>('a' + data[i + 1] % 8));
        const StringBuffer key(name.c_str());
        const std::string value(data[i + 2] % 200, 'v');
        switch (data[i] % 3) {
        case 0: {
            VariableList::Place place = list.Find(key);
            try {
                if (place.node)
                    list.Replace(place.node, StringBuffer(value.c_str()));
                else
                    list.Insert(place.last, key, StringBuffer(value.c_str()));
                model[name] = value;
            } catch (const NoMemoryError&) {
                // No room: the store keeps what it had.
            }
            break;
        }
        case 1: {
            VariableList::Place place = list.Find(key);
            if ((place.node != 0) != (model.count(name) != 0)) __builtin_trap();
            if (place.node) list.Remove(place);
            model.erase(name);
            break;
        }
        default: {
            VariableList::Place place = list.Find(key);
            auto it = model.find(name);
            if ((place.node != 0) != (it != model.end())) __builtin_trap();
            if (place.node && list.Value(place.node).str() != it->second) __builtin_trap();
        }
        }
    }
    // Everything deleted: the whole area is one free run again.
    for (const auto& entry : model) list.Remove(list.Find(StringBuffer(entry.first.c_str())));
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
