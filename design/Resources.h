#pragma once
// The package's resources: the palette bitmap TOMBREL and the DESCRIPTION text.

#include <cstdint>
#include <span>
#include <string>

namespace ombrel {

// The bytes of a resource by name (names compare without regard to ASCII case); empty for a
// name the package does not hold.
//   TOMBREL      the palette bitmap: a 24 x 24 device-independent bitmap at 4 bits per pixel
//                with the 16-colour table, bottom row first, without a file header (392 bytes)
//   DESCRIPTION  "Ombrel" as zero-terminated UTF-16 (little-endian)
std::span<const uint8_t> FindResource(const std::string& name);

}  // namespace ombrel
