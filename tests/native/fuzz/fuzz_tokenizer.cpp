// The tokenizer on any text and delimiters: the walk ends within the text's
// length plus two tokens, and every token is found in the text in order,
// each after the one before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t split = data[0] % size;
    std::string all(reinterpret_cast<const char*>(data + 1), size - 1);
    all.erase(std::find(all.begin(), all.end(), '\0'), all.end());
    if (split > all.size()) split = all.size();
    StringBuffer delimiters(all.substr(0, split));
    StringBuffer text(all.substr(split));
    const bool skipEmpty = data[0] & 0x80;
    Tokenizer tokenizer(text, delimiters, skipEmpty);
    const std::string source = text.str();
    size_t at = 0;
    int tokens = 0;
    while (!tokenizer.Finished()) {
        if (++tokens > text.Length() + 2) __builtin_trap();  // the walk must end
        std::string token = tokenizer.NextToken().str();
        // Every token is found in order in the text.
        size_t found = source.find(token, at);
        if (found == std::string::npos) __builtin_trap();
        at = found + token.size();
    }
    return 0;
}
