// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <memory>

namespace TagLib {
class File;
class ByteVectorStream;
namespace ID3v2 {
class Tag;
} // namespace ID3v2
} // namespace TagLib

namespace namenswerk {

// The ID3v2 tag at the very start of a file. TagLib 1.13 does not look for
// one in APE, WavPack and Musepack files, and where it does, it loses frames
// of a tag with an extended header or a footer (see id3v2_tag_repair.h). All bytes
// are read through the file's own stream, within its budget.
class Id3v2AtStart {
public:
    // Reads the tag header only.
    explicit Id3v2AtStart(TagLib::File &file);
    ~Id3v2AtStart();
    Id3v2AtStart(const Id3v2AtStart &) = delete;
    Id3v2AtStart &operator=(const Id3v2AtStart &) = delete;
    Id3v2AtStart(Id3v2AtStart &&) = delete;
    Id3v2AtStart &operator=(Id3v2AtStart &&) = delete;

    // Whether TagLib's own reading of the tag would lose frames.
    bool needsRepair() const { return needsRepair_; }

    // The tag, read on the first call and repaired where needed; null when
    // the file does not start with one.
    TagLib::ID3v2::Tag *tag();

private:
    void read();

    TagLib::File &file_;
    qsizetype tagSize_ = 0; // the whole tag; 0 without one
    bool needsRepair_ = false;
    bool read_ = false;
    // A repaired tag is read from a copy of its bytes in memory.
    std::unique_ptr<TagLib::ByteVectorStream> repairedBytes_;
    std::unique_ptr<TagLib::File> repairedFile_;
    std::unique_ptr<TagLib::ID3v2::Tag> tag_;
};

} // namespace namenswerk
