#pragma once
// A sink for tests: keeps every chunk written to it, in one string.

#include <string>
#include <string_view>

#include "table/text_out.h"

class StringSink final : public ChunkSink {
public:
    bool Write(std::string_view chunk) override {
        text.append(chunk);
        return true;
    }
    std::string text;
};
