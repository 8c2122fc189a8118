#pragma once
// An answer's text as the page gets it: the first AnswerKeptBytes of what
// quorvane-cli prints for the question, and how long the whole text is.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/text_out.h"

// The most of an answer's text kept for the page; a minimal form of many
// variables can run to hundreds of megabytes.
inline constexpr std::size_t AnswerKeptBytes = std::size_t{1} << 20;

// Keeps the first AnswerKeptBytes of a text and counts the rest.
class KeptText final : public ChunkSink {
public:
    explicit KeptText(std::string& kept) : kept_(kept) {}
    bool Write(std::string_view chunk) override {
        Keep(chunk);
        return true;
    }
    void Keep(std::string_view chunk) {
        kept_.append(chunk.substr(0, AnswerKeptBytes - std::min(kept_.size(), AnswerKeptBytes)));
        bytes += chunk.size();
    }
    std::uint64_t bytes = 0;

private:
    std::string& kept_;
};

// An answer's text: the first AnswerKeptBytes of it and its whole length.
struct Answer {
    std::string kept;
    std::uint64_t bytes = 0;
};
