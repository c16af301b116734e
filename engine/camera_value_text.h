// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

namespace namenswerk {

// Exif keeps these as fractions. Names take them in the forms photographers
// say them, with "." as the decimal point whatever the language, and never
// with a "/", which would make a folder. A fraction of 0 or with 0 below is
// no value and gives an empty text.

// The aperture: 28/10 gives "2.8", 11/1 gives "11".
QString fNumberText(std::uint32_t numerator, std::uint32_t denominator);

// The exposure time: below a second as "1-250" when it is one over a whole
// number, else as seconds: "0.3s", "2s", "1.3s".
QString exposureText(std::uint32_t numerator, std::uint32_t denominator);

// The focal length: "35mm", "4.2mm".
QString focalLengthText(std::uint32_t numerator, std::uint32_t denominator);

} // namespace namenswerk
