// Writes 24-bit RGB images as compressed PNG files.
#pragma once
#include <cstdint>
#include <vector>

// `rgb` holds width * height pixels as 0x00RRGGBB, rows top to bottom. Returns false on a write error.
bool WritePng(const char* path, int width, int height, const std::vector<uint32_t>& rgb);
