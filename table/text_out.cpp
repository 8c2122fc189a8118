#include "table/text_out.h"

#include <algorithm>
#include <cstring>

char* TextOut::Room(std::size_t bytes) {
    if (failed_) return nullptr;
    const auto fits = [&] { return static_cast<std::size_t>(end_ - at_) >= bytes; };
    if (!fits() && (!sink_ || !Flush() || !fits())) return nullptr;
    return at_;
}

bool TextOut::Put(std::string_view text) {
    while (!text.empty()) {
        const std::size_t piece = std::min(text.size(), Capacity());
        char* out = Room(piece);
        if (!out) return false;
        std::memcpy(out, text.data(), piece);
        at_ = out + piece;
        text.remove_prefix(piece);
    }
    return !failed_;
}

bool TextOut::Flush() {
    if (failed_) return false;
    if (!sink_ || at_ == begin_) return true;
    failed_ = !sink_->Write(Pending());
    at_ = begin_;
    return !failed_;
}
