#pragma once

#include "zeps/core.h"

namespace q3 {

// Builds one compile-time record identifying the library; versionText spells out the three version
// numbers and the revision again, so change them together.
inline constexpr LibraryVersion libraryVersion = {
    .versionMajor = 2022,
    .versionMinor = 0,
    .versionUpdate = 0,
    .revision = 0x131e93b0,
    .targetCode = "q3",
    .libraryName = "zepSP AVX2 (q3)",
    .versionText = "2022.0.0 (r0x131e93b0)",
    .buildDate = "Sep  4 2024",
};

}  // namespace q3
