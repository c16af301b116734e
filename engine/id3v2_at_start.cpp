// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/id3v2_at_start.h"

#include "engine/id3v2_tag_repair.h"
#include "engine/taglib_stream_file.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <taglib/id3v2tag.h>
#include <taglib/tbytevectorstream.h>

namespace namenswerk {

namespace {

QByteArrayView viewOf(const TagLib::ByteVector &bytes)
{
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

} // namespace

Id3v2AtStart::Id3v2AtStart(TagLib::File &file) : file_(file)
{
    // Only the first ten bytes are read here; a file too short for a header gives a tag size of 0,
    // so tag() later stays null.
    file_.seek(0);
    const TagLib::ByteVector header = file_.readBlock(Id3v2HeaderSize);
    tagSize_ = id3v2TagSize(viewOf(header));
    needsRepair_ = id3v2TagNeedsRepair(viewOf(header));
}

Id3v2AtStart::~Id3v2AtStart() = default;

TagLib::ID3v2::Tag *Id3v2AtStart::tag()
{
    // read_ makes the read happen once, even when it yields no tag.
    if (!read_) {
        read_ = true;
        read();
    }
    return tag_.get();
}

void Id3v2AtStart::read()
{
    if (tagSize_ == 0) {
        return;
    }
    if (needsRepair_) {
        // A tag cut short by the end of the file still gives its frames.
        const long size =
            static_cast<long>(std::min<qsizetype>(tagSize_, std::max(0L, file_.length())));
        file_.seek(0);
        const TagLib::ByteVector tag = file_.readBlock(static_cast<unsigned long>(size));
        const QByteArray repaired = repairedId3v2Tag(viewOf(tag));
        // An empty repair falls through to TagLib reading the tag from the file itself.
        if (!repaired.isEmpty()) {
            // Stream, in-memory file and tag are all members, so the tag's source outlives it;
            // members are destroyed in reverse order, tag_ first.
            repairedBytes_ = std::make_unique<TagLib::ByteVectorStream>(TagLib::ByteVector(
                repaired.constData(), static_cast<unsigned int>(repaired.size())));
            repairedFile_ = std::make_unique<TagLibStreamFile>(repairedBytes_.get());
            tag_ = std::make_unique<TagLib::ID3v2::Tag>(repairedFile_.get(), 0);
            return;
        }
    }
    // The tag is read from the file's own stream at offset 0.
    tag_ = std::make_unique<TagLib::ID3v2::Tag>(&file_, 0);
}

} // namespace namenswerk
