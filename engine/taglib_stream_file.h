// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/tfile.h>

namespace namenswerk {

// TagLib reads a single tag (ID3v2::Tag(file, offset)) from a File only; this
// is a File of no format, over a stream that the caller keeps alive.
class TagLibStreamFile : public TagLib::File {
public:
    explicit TagLibStreamFile(TagLib::IOStream *stream) : TagLib::File(stream) {}
    TagLib::Tag *tag() const override { return nullptr; }
    TagLib::AudioProperties *audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

} // namespace namenswerk
