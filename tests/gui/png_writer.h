#pragma once
// Writes 24-bit pictures as PNG files, for the GUI tests' screenshots.

#include <cstdint>
#include <string>
#include <vector>

// rgb: width x height pixels, three bytes each, top row first.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
