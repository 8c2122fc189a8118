#pragma once
// Writes a help document as a WinHelp 3.1 file: the internal files |SYSTEM
// (title, contents topic), |FONT, |TOPIC (one topic header and its paragraphs
// per topic, in LZ77 blocks of literals only), |CONTEXT (context-name hashes) and
// |CTXOMAP (help context numbers), found through the B+ tree directory.

#include <cstdint>
#include <string>
#include <vector>

#include "help_source.h"

// The hash by which WinHelp finds a context name in |CONTEXT.
std::int32_t ContextHash(const std::string& name);

// The file's bytes; throws std::runtime_error when the document does not fit
// the format (a paragraph larger than a topic block, say).
std::vector<std::uint8_t> WriteWinHelp(const HelpDocument& document);
