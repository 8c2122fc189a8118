// Reads the built Quorvane.hlp back as a help viewer would: the directory,
// the context-number map, the context hashes and the topics they lead to.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "winhelp_writer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

std::uint32_t U16(const Bytes& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

class HelpFile {
public:
    HelpFile() {
        std::ifstream in(QUORVANE_HELP_FILE, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
    }

    const Bytes& bytes() const { return bytes_; }

    // The internal files by name, from the one-page B+ tree directory.
    std::map<std::string, Bytes> Files() const {
        std::map<std::string, Bytes> files;
        const Bytes directory = Internal(U32(bytes_, 4));
        const std::size_t page = 38;
        const std::size_t entries = U16(directory, page + 2);
        std::size_t at = page + 8;
        for (std::size_t i = 0; i < entries; ++i) {
            const std::string name(reinterpret_cast<const char*>(&directory[at]));
            at += name.size() + 1;
            files[name] = Internal(U32(directory, at));
            at += 4;
        }
        return files;
    }

    // The body of the internal file whose FILEHEADER is at offset.
    Bytes Internal(std::size_t offset) const {
        const std::size_t used = U32(bytes_, offset + 4);
        return Bytes(bytes_.begin() + offset + 9, bytes_.begin() + offset + 9 + used);
    }

private:
    Bytes bytes_;
};

// Topic titles by TOPICOFFSET: the blocks decompressed, the links walked,
// and the text length of each display record counted within its block.
std::map<std::uint32_t, std::string> TopicsByOffset(const Bytes& topic) {
    std::vector<Bytes> windows;
    for (std::size_t block = 0; block * 4096 < topic.size(); ++block) {
        Bytes window;
        const std::size_t end = std::min(topic.size(), (block + 1) * 4096);
        for (std::size_t at = block * 4096 + 12; at < end;) {
            const std::uint8_t flags = topic[at++];
            for (int bit = 0; bit < 8 && at < end; ++bit) {
                if (flags & (1 << bit)) {
                    const std::uint32_t code = U16(topic, at);
                    at += 2;
                    for (std::uint32_t n = 0; n < 3 + (code >> 12); ++n) {
                        window.push_back(window[window.size() - (code & 0xFFF) - 1]);
                    }
                } else {
                    window.push_back(topic[at++]);
                }
            }
        }
        windows.push_back(window);
    }

    std::map<std::uint32_t, std::string> titles;
    std::uint32_t position = 12, block = 0, characters = 0;
    while (position != 0xFFFFFFFF) {
        const std::uint32_t index = (position - 12) >> 14;
        const Bytes& window = windows.at(index);
        const std::size_t at = (position - 12) & 0x3FFF;
        if (index != block) {
            block = index;
            characters = 0;
        }
        const std::uint32_t dataLen2 = U32(window, at + 4);
        const std::uint32_t dataLen1 = U32(window, at + 16);
        const std::uint8_t type = window.at(at + 20);
        if (type == 0x02) {
            titles[block * 0x8000 + characters] =
                std::string(window.begin() + at + dataLen1, window.begin() + at + dataLen1 + dataLen2);
        } else if (type == 0x20) {
            // TopicLength follows TopicSize; the low bit of each tells its width.
            const std::size_t lengthAt = at + 21 + ((window.at(at + 21) & 1) ? 4 : 2);
            const std::uint8_t length = window.at(lengthAt);
            characters += (length & 1) ? U16(window, lengthAt) / 2 : length / 2;
        }
        position = U32(window, at + 12);
    }
    return titles;
}

TEST(HelpFile, IsAWinHelpFileWithItsInternalFiles) {
    const HelpFile help;
    ASSERT_GT(help.bytes().size(), 16u);
    EXPECT_EQ(U32(help.bytes(), 0), 0x00035F3Fu);
    EXPECT_EQ(U32(help.bytes(), 12), help.bytes().size());
    const auto files = help.Files();
    for (const char* name : {"|SYSTEM", "|FONT", "|TOPIC", "|CONTEXT", "|CTXOMAP"}) {
        EXPECT_EQ(files.count(name), 1u) << name;
    }
    const Bytes& system = files.at("|SYSTEM");
    EXPECT_EQ(U16(system, 0), 0x036Cu);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&system[16])), "Quorvane Help");
}

TEST(HelpFile, MapsEachContextNumberAndNameToItsTopic) {
    const auto files = HelpFile().Files();
    const auto titles = TopicsByOffset(files.at("|TOPIC"));

    const Bytes& map = files.at("|CTXOMAP");
    std::map<std::uint32_t, std::uint32_t> offsetOf;
    for (std::size_t i = 0; i < U16(map, 0); ++i) offsetOf[U32(map, 2 + 8 * i)] = U32(map, 6 + 8 * i);

    const Bytes& context = files.at("|CONTEXT");
    std::map<std::int32_t, std::uint32_t> offsetOfHash;
    for (std::size_t i = 0; i < U16(context, 38 + 2); ++i) {
        const std::size_t at = 38 + 8 + 8 * i;
        offsetOfHash[static_cast<std::int32_t>(U32(context, at))] = U32(context, at + 4);
    }

    const struct {
        std::uint32_t number;
        const char* name;
        const char* title;
    } topics[] = {
        {1, "operators", "Logic operators"},  // what F1 opens
        {2, "table", "The truth table"},
        {3, "messages", "Messages"},
        {4, "keys", "Keys"},
    };
    for (const auto& t : topics) {
        ASSERT_EQ(offsetOf.count(t.number), 1u) << t.number;
        ASSERT_EQ(titles.count(offsetOf[t.number]), 1u) << t.number;
        EXPECT_EQ(titles.at(offsetOf[t.number]), t.title);
        EXPECT_EQ(offsetOfHash[ContextHash(t.name)], offsetOf[t.number]) << t.name;
    }
}

TEST(ContextHash, IsWinHelpsHashOfTheName) {
    // 'A' to 'Z' count 17 to 42 in either case, '1' to '9' 1 to 9, '0' 10.
    EXPECT_EQ(ContextHash("a"), 17);
    EXPECT_EQ(ContextHash("B"), 18);
    EXPECT_EQ(ContextHash("a1"), 17 * 43 + 1);
    EXPECT_EQ(ContextHash("z0"), 42 * 43 + 10);
    EXPECT_EQ(ContextHash("operators"), ContextHash("OPERATORS"));
}
}  // namespace
