// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QIODevice;

namespace namenswerk {

// Looks that run before the tag library sees a file. Each recognises one
// shape of forged file that the library would take far too long, or far too
// deep a recursion, to work through; such a file is read as one without
// tags. A file of any other shape passes.

// MP4 atoms nest inside one another, and the library descends into them by
// recursion: a few kilobytes of nested "moov" atoms exhaust its stack.
bool mp4AtomsNestTooDeep(QIODevice &device);

// ASF lists announce how many entries follow; the library believes the count
// and builds every entry, also when the list holds no bytes for them.
bool asfCountsExceedTheirObjects(QIODevice &device);

} // namespace namenswerk
