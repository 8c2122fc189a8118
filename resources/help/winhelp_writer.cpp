#include "winhelp_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace {
using Bytes = std::vector<std::uint8_t>;

void Put8(Bytes& out, unsigned v) { out.push_back(static_cast<std::uint8_t>(v)); }
void Put16(Bytes& out, unsigned v) {
    Put8(out, v & 0xFF);
    Put8(out, (v >> 8) & 0xFF);
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }
void PutZ(Bytes& out, const std::string& text) {
    PutText(out, text);
    Put8(out, 0);
}
void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

constexpr std::uint32_t None = 0xFFFFFFFF;

// Topic blocks are 4 KiB and LZ77 compressed; each decompresses into a 16 KiB
// window, which is what a topic position (TOPICPOS) addresses.
constexpr std::size_t BlockSize = 0x1000;
constexpr std::size_t BlockHeaderSize = 12;
constexpr std::size_t WindowSize = 0x4000;
// Literals only: one flag byte before every eight bytes.
constexpr std::size_t BlockCapacity = (BlockSize - BlockHeaderSize) / 9 * 8;

// TOPICHEADER: topic size, browse back and forth, topic number, non-scrolling
// region, scrolling region, next topic.
constexpr std::size_t TopicHeaderSize = 28;

enum Font : unsigned { BodyFont = 0, TitleFont = 1, FixedFont = 2 };

// Compressed numbers of the paragraph records: the low bit tells the width.
void PutCompressedLong(Bytes& out, int v) { Put16(out, static_cast<unsigned>(0x8000 + 2 * v)); }
void PutCompressedUShort(Bytes& out, unsigned v) {
    if (v < 0x80) {
        Put8(out, 2 * v);
    } else {
        Put16(out, 2 * v + 1);
    }
}
void PutCompressedShort(Bytes& out, int v) { Put8(out, static_cast<unsigned>(0x80 + 2 * v)); }

// One TOPICLINK before it is placed: its type and its two data parts.
struct Link {
    std::uint8_t type;  // 2 topic header, 0x20 text
    Bytes data1;        // after the 21-byte link header
    Bytes data2;        // text (paragraphs) or title (headers)
    std::size_t topic;  // the topic it belongs to
    // Set when placed:
    std::size_t block = 0;
    std::size_t offset = 0;
    std::uint32_t Position() const {
        return static_cast<std::uint32_t>(BlockHeaderSize + block * WindowSize + offset);
    }
    std::size_t Size() const { return 21 + data1.size() + data2.size(); }
};

// A text record: lines in one font, each but the last ended by a line break,
// the last by the end of the paragraph.
Link TextLink(std::size_t topic, Font font, const std::vector<std::string>& lines, bool indent) {
    Link link{0x20, {}, {}, topic};
    Put8(link.data2, 0);  // the empty string before the font change
    for (const std::string& line : lines) PutZ(link.data2, line);

    PutCompressedLong(link.data1, static_cast<int>(link.data2.size()));
    PutCompressedUShort(link.data1, static_cast<unsigned>(link.data2.size()));
    Put8(link.data1, 0x00);
    Put8(link.data1, 0x80);
    Put16(link.data1, 0);
    Put16(link.data1, indent ? 0x0014 : 0x0004);  // space below, left indent
    PutCompressedShort(link.data1, 12);            // 6 points below
    if (indent) PutCompressedShort(link.data1, 24);  // 12 points in
    Put8(link.data1, 0x80);
    Put16(link.data1, font);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) Put8(link.data1, 0x81);
    Put8(link.data1, 0x82);
    Put8(link.data1, 0xFF);
    return link;
}

std::vector<Link> TopicLinks(const HelpDocument& document) {
    std::vector<Link> links;
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        const HelpTopic& topic = document.topics[t];
        Link header{0x02, Bytes(TopicHeaderSize, 0), {}, t};
        PutText(header.data2, topic.title);
        links.push_back(header);
        links.push_back(TextLink(t, TitleFont, {topic.title}, false));
        std::vector<std::string> fixed;
        auto flushFixed = [&] {
            if (!fixed.empty()) links.push_back(TextLink(t, FixedFont, fixed, true));
            fixed.clear();
        };
        // A run of fixed lines too long for one block is cut before the
        // last option's first line that fits, each part a link of its own.
        auto cutFixed = [&] {
            std::size_t cut = fixed.size() - 1;
            for (std::size_t k = cut; k > 0; --k) {
                if (fixed[k].starts_with('-')) {
                    cut = k;
                    break;
                }
            }
            const auto end = fixed.begin() + static_cast<std::ptrdiff_t>(cut);
            links.push_back(TextLink(t, FixedFont, {fixed.begin(), end}, true));
            fixed.erase(fixed.begin(), end);
        };
        for (const HelpBlock& block : topic.blocks) {
            if (block.kind == HelpBlock::Kind::Paragraph) {
                flushFixed();
                links.push_back(TextLink(t, BodyFont, {block.text}, false));
            } else {
                fixed.push_back(block.kind == HelpBlock::Kind::Fixed ? block.text : ExampleLine(block.example));
                if (TextLink(t, FixedFont, fixed, true).Size() > BlockCapacity) cutFixed();
            }
        }
        flushFixed();
    }
    // The last link carries no data: it ends the last topic.
    links.push_back({0x02, Bytes(TopicHeaderSize, 0), {}, document.topics.size()});
    return links;
}

// Places the links in blocks; a link never crosses a block.
void Place(std::vector<Link>& links) {
    std::size_t block = 0, offset = 0;
    for (Link& link : links) {
        if (link.Size() > BlockCapacity) throw std::runtime_error("a help paragraph is too long");
        if (offset + link.Size() > BlockCapacity) {
            ++block;
            offset = 0;
        }
        link.block = block;
        link.offset = offset;
        offset += link.Size();
    }
}

// TOPICOFFSET of each topic: its block, and the text length before it there.
std::vector<std::uint32_t> TopicOffsets(const std::vector<Link>& links, std::size_t topics) {
    std::vector<std::uint32_t> offsets(topics, 0);
    std::size_t block = 0, characters = 0;
    for (const Link& link : links) {
        if (link.block != block) {
            block = link.block;
            characters = 0;
        }
        if (link.type == 0x02 && link.topic < topics) {
            offsets[link.topic] = static_cast<std::uint32_t>(block * 0x8000 + characters);
        }
        if (link.type == 0x20) characters += link.data2.size();
    }
    return offsets;
}

void SetTopicHeader(Link& header, std::uint32_t size, std::uint32_t scroll, std::uint32_t next) {
    Bytes fields;
    Put32(fields, size);
    Put32(fields, None);  // no browse sequence
    Put32(fields, None);
    Put32(fields, static_cast<std::uint32_t>(header.topic));
    Put32(fields, None);  // no non-scrolling region
    Put32(fields, scroll);
    Put32(fields, next);
    header.data1 = fields;
}

// Fills in the topic headers of the placed links and writes |TOPIC.
Bytes TopicFile(std::vector<Link>& links) {
    for (std::size_t i = 0; i + 1 < links.size(); ++i) {
        if (links[i].type != 0x02) continue;
        std::size_t next = i + 1;
        std::uint32_t size = 0;
        for (; links[next].type != 0x02; ++next) size += static_cast<std::uint32_t>(links[next].Size());
        SetTopicHeader(links[i], size, links[i + 1].Position(), links[next].Position());
    }
    SetTopicHeader(links.back(), 0, None, None);

    std::vector<Bytes> windows(links.back().block + 1);
    for (std::size_t i = 0; i < links.size(); ++i) {
        const Link& link = links[i];
        Bytes& out = windows[link.block];
        Put32(out, static_cast<std::uint32_t>(link.Size()));
        Put32(out, static_cast<std::uint32_t>(link.data2.size()));
        Put32(out, i == 0 ? None : links[i - 1].Position());
        Put32(out, i + 1 == links.size() ? None : links[i + 1].Position());
        Put32(out, static_cast<std::uint32_t>(21 + link.data1.size()));
        Put8(out, link.type);
        Append(out, link.data1);
        Append(out, link.data2);
    }

    Bytes topic;
    std::uint32_t lastLink = None, lastHeader = None;
    std::size_t first = 0;
    for (std::size_t b = 0; b < windows.size(); ++b) {
        while (first < links.size() && links[first].block < b) ++first;
        for (std::size_t i = first; i < links.size() && links[i].block == b; ++i) {
            if (links[i].type == 0x02) {
                lastHeader = links[i].Position();
                break;
            }
        }
        const std::size_t start = topic.size();
        Put32(topic, lastLink);
        Put32(topic, links[first].Position());
        Put32(topic, lastHeader);
        const Bytes& data = windows[b];
        for (std::size_t at = 0; at < data.size(); at += 8) {
            Put8(topic, 0);  // eight literals follow
            topic.insert(topic.end(), data.begin() + at, data.begin() + std::min(at + 8, data.size()));
        }
        topic.resize(start + BlockSize, 0);
        for (std::size_t i = first; i < links.size() && links[i].block == b; ++i) lastLink = links[i].Position();
    }
    return topic;
}

Bytes SystemFile(const std::string& title, std::uint32_t contents) {
    Bytes out;
    Put16(out, 0x036C);
    Put16(out, 21);  // WinHelp 3.1
    Put16(out, 1);
    Put32(out, 0);   // no date: the same source gives the same file
    Put16(out, 4);   // LZ77, 4 KiB topic blocks
    Put16(out, 1);   // title
    Put16(out, static_cast<unsigned>(title.size() + 1));
    PutZ(out, title);
    Put16(out, 3);   // contents topic
    Put16(out, 4);
    Put32(out, contents);
    return out;
}

Bytes FontFile() {
    const char* faces[] = {"Arial", "Courier New"};
    struct Descriptor {
        std::uint8_t attributes, halfPoints, family;
        unsigned face;
    };
    const Descriptor fonts[] = {
        {0, 20, 0x03, 0},  // BodyFont: 10 point, swiss
        {1, 28, 0x03, 0},  // TitleFont: 14 point bold
        {0, 20, 0x01, 1},  // FixedFont: 10 point, modern
    };
    constexpr unsigned FaceLength = 32;
    Bytes out;
    Put16(out, 2);
    Put16(out, 3);
    Put16(out, 8);
    Put16(out, 8 + 2 * FaceLength);
    for (const char* face : faces) {
        Bytes name(FaceLength, 0);
        std::memcpy(name.data(), face, std::strlen(face));
        Append(out, name);
    }
    for (const Descriptor& font : fonts) {
        Put8(out, font.attributes);
        Put8(out, font.halfPoints);
        Put8(out, font.family);
        Put16(out, font.face);
        for (int i = 0; i < 6; ++i) Put8(out, 0);  // black on the default background
    }
    return out;
}

// A B+ tree whose entries fit one leaf page.
Bytes BTree(unsigned flags, unsigned pageSize, const char* structure, const std::vector<Bytes>& entries) {
    Bytes page;
    for (const Bytes& entry : entries) Append(page, entry);
    if (page.size() + 8 > pageSize) throw std::runtime_error("too many entries for one B+ tree page");
    Bytes out;
    Put16(out, 0x293B);
    Put16(out, flags);
    Put16(out, pageSize);
    Bytes name(16, 0);
    std::memcpy(name.data(), structure, std::strlen(structure));
    Append(out, name);
    Put16(out, 0);       // must be zero
    Put16(out, 0);       // page splits
    Put16(out, 0);       // root page
    Put16(out, 0xFFFF);  // must be -1
    Put16(out, 1);       // total pages
    Put16(out, 1);       // levels
    Put32(out, static_cast<std::uint32_t>(entries.size()));
    Put16(out, static_cast<unsigned>(pageSize - 8 - page.size()));
    Put16(out, static_cast<unsigned>(entries.size()));
    Put16(out, 0xFFFF);  // no previous leaf
    Put16(out, 0xFFFF);  // no next leaf
    Append(out, page);
    out.resize(out.size() + pageSize - 8 - page.size(), 0);
    return out;
}

Bytes ContextFile(const HelpDocument& document, const std::vector<std::uint32_t>& offsets) {
    std::vector<std::pair<std::int32_t, std::uint32_t>> pairs;
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        if (!document.topics[t].context.empty()) pairs.push_back({ContextHash(document.topics[t].context), offsets[t]});
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<Bytes> entries;
    for (const auto& [hash, offset] : pairs) {
        Bytes entry;
        Put32(entry, static_cast<std::uint32_t>(hash));
        Put32(entry, offset);
        entries.push_back(entry);
    }
    return BTree(0x0002, 0x0800, "L4", entries);
}

Bytes MapFile(const HelpDocument& document, const std::vector<std::uint32_t>& offsets) {
    Bytes out;
    std::vector<std::size_t> mapped;
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        if (document.topics[t].mapNumber > 0) mapped.push_back(t);
    }
    Put16(out, static_cast<unsigned>(mapped.size()));
    for (std::size_t t : mapped) {
        Put32(out, static_cast<std::uint32_t>(document.topics[t].mapNumber));
        Put32(out, offsets[t]);
    }
    return out;
}

// An internal file: its FILEHEADER, then its bytes.
Bytes InternalFile(const Bytes& content) {
    Bytes out;
    Put32(out, static_cast<std::uint32_t>(content.size() + 9));
    Put32(out, static_cast<std::uint32_t>(content.size()));
    Put8(out, 4);
    Append(out, content);
    return out;
}
}  // namespace

std::int32_t ContextHash(const std::string& name) {
    std::uint32_t hash = 0;
    for (unsigned char c : name) {
        unsigned code = 0;
        if (c >= 'A' && c <= 'Z') code = c - 'A' + 17;
        if (c >= 'a' && c <= 'z') code = c - 'a' + 17;
        if (c >= '1' && c <= '9') code = c - '0';
        if (c == '0') code = 10;
        if (c == '.') code = 12;
        if (c == '_') code = 13;
        if (code == 0) throw std::runtime_error("a context name holds only letters, digits, . and _");
        hash = hash * 43 + code;  // wraps as WinHelp's 32-bit sum does
    }
    return static_cast<std::int32_t>(hash);
}

std::vector<std::uint8_t> WriteWinHelp(const HelpDocument& document) {
    std::vector<Link> links = TopicLinks(document);
    Place(links);
    const Bytes topic = TopicFile(links);
    const std::vector<std::uint32_t> offsets = TopicOffsets(links, document.topics.size());

    // Directory entries must be in byte order of their names.
    const std::map<std::string, Bytes> files = {
        {"|CONTEXT", ContextFile(document, offsets)},
        {"|CTXOMAP", MapFile(document, offsets)},
        {"|FONT", FontFile()},
        {"|SYSTEM", SystemFile(document.title, offsets.empty() ? 0 : offsets[0])},
        {"|TOPIC", topic},
    };
    Bytes body;
    std::vector<Bytes> entries;
    for (const auto& [name, content] : files) {
        Bytes entry;
        PutZ(entry, name);
        Put32(entry, static_cast<std::uint32_t>(16 + body.size()));
        entries.push_back(entry);
        Append(body, InternalFile(content));
    }
    const Bytes directory = InternalFile(BTree(0x0402, 0x0400, "z4", entries));

    Bytes out;
    Put32(out, 0x00035F3F);
    Put32(out, static_cast<std::uint32_t>(16 + body.size()));
    Put32(out, None);  // no free list
    Put32(out, static_cast<std::uint32_t>(16 + body.size() + directory.size()));
    Append(out, body);
    Append(out, directory);
    return out;
}
