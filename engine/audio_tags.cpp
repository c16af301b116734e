// SPDX-License-Identifier: GPL-3.0-or-later
// Audio tags through TagLib. The library knows the formats; this file only
// hands it the bytes through a bounded stream, asks for the tags and never
// for the audio properties (which would read much more of the file), and
// turns what it finds into plain texts with the tag each came from. Where
// TagLib 1.13 misses an ID3v2 tag at the start of a file, or loses frames
// of one, Id3v2AtStart reads it.

#include "engine/audio_tags.h"

#include "engine/id3v2_at_start.h"
#include "engine/tag_structure_checks.h"
#include "engine/tag_values.h"
#include "engine/taglib_device_stream.h"
#include "platform/regular_file.h"

#include <QFile>

#include <array>
#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asftag.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4tag.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>
#include <utility>
#include <vector>

namespace namenswerk {

namespace {

constexpr std::array<const char16_t *, AudioTagFieldCount> FieldNames{
    u"artist", u"title", u"album", u"year", u"track", u"genre", u"comment"};

// The tags of one file, the one that wins first: the order in which the tag
// library itself merges them.
using TagList = std::vector<std::pair<TagLib::Tag *, AudioTagSource>>;

AudioTagSource sourceOf(TagLib::Tag *tag)
{
    if (dynamic_cast<TagLib::Ogg::XiphComment *>(tag) != nullptr) {
        return AudioTagSource::XiphComment;
    }
    if (dynamic_cast<TagLib::MP4::Tag *>(tag) != nullptr) {
        return AudioTagSource::Mp4;
    }
    if (dynamic_cast<TagLib::ASF::Tag *>(tag) != nullptr) {
        return AudioTagSource::Asf;
    }
    if (dynamic_cast<TagLib::ID3v2::Tag *>(tag) != nullptr) {
        return AudioTagSource::Id3v2;
    }
    if (dynamic_cast<TagLib::APE::Tag *>(tag) != nullptr) {
        return AudioTagSource::Ape;
    }
    if (dynamic_cast<TagLib::ID3v1::Tag *>(tag) != nullptr) {
        return AudioTagSource::Id3v1;
    }
    return AudioTagSource::Other;
}

// TagLib reads an ID3v2 tag at the start of these formats itself, but may
// lose frames of it; the repaired reading takes its place then.
TagLib::Tag *startId3v2(TagLib::ID3v2::Tag *libraryReading, Id3v2AtStart &start)
{
    return start.needsRepair() ? start.tag() : libraryReading;
}

// The formats whose own tag is APE: an ID3v2 tag at the start, which TagLib
// does not look for there, fills what the APE tag lacks, before ID3v1 with
// its short fixed fields.
template <typename File> TagList apeFirst(File *file, Id3v2AtStart &start)
{
    return {{file->APETag(), AudioTagSource::Ape},
            {start.tag(), AudioTagSource::Id3v2},
            {file->ID3v1Tag(), AudioTagSource::Id3v1}};
}

// Formats that may carry several kinds of tag at once; one kind or a merged
// view otherwise.
TagList tagsOf(TagLib::File &file, Id3v2AtStart &start)
{
    using namespace TagLib;
    if (auto *mpeg = dynamic_cast<MPEG::File *>(&file)) {
        return {{startId3v2(mpeg->ID3v2Tag(), start), AudioTagSource::Id3v2},
                {mpeg->APETag(), AudioTagSource::Ape},
                {mpeg->ID3v1Tag(), AudioTagSource::Id3v1}};
    }
    if (auto *flac = dynamic_cast<FLAC::File *>(&file)) {
        return {{flac->xiphComment(), AudioTagSource::XiphComment},
                {startId3v2(flac->ID3v2Tag(), start), AudioTagSource::Id3v2},
                {flac->ID3v1Tag(), AudioTagSource::Id3v1}};
    }
    if (auto *wav = dynamic_cast<RIFF::WAV::File *>(&file)) {
        return {{wav->ID3v2Tag(), AudioTagSource::Id3v2},
                {wav->InfoTag(), AudioTagSource::RiffInfo}};
    }
    if (auto *tta = dynamic_cast<TrueAudio::File *>(&file)) {
        return {{startId3v2(tta->ID3v2Tag(), start), AudioTagSource::Id3v2},
                {tta->ID3v1Tag(), AudioTagSource::Id3v1}};
    }
    if (auto *ape = dynamic_cast<APE::File *>(&file)) {
        return apeFirst(ape, start);
    }
    if (auto *wavPack = dynamic_cast<WavPack::File *>(&file)) {
        return apeFirst(wavPack, start);
    }
    if (auto *mpc = dynamic_cast<MPC::File *>(&file)) {
        return apeFirst(mpc, start);
    }
    return {{file.tag(), sourceOf(file.tag())}};
}

AudioTags tagsFromList(const TagList &tags)
{
    AudioTags result;
    for (const auto &[tag, source] : tags) {
        if (tag == nullptr) {
            continue;
        }
        // Field by field: the first tag that has a value gives it.
        std::array<QString, AudioTagFieldCount> values = tagFieldValues(*tag);
        for (int index = 0; index < AudioTagFieldCount; ++index) {
            if (result.values[index].isEmpty() && !values[index].isEmpty()) {
                result.values[index] = std::move(values[index]);
                result.sources[index] = source;
            }
        }
    }
    return result;
}

} // namespace

std::optional<AudioTagField> audioTagField(QStringView name)
{
    for (int index = 0; index < AudioTagFieldCount; ++index) {
        if (name.compare(QStringView(FieldNames[index]), Qt::CaseInsensitive) == 0) {
            return static_cast<AudioTagField>(index);
        }
    }
    return std::nullopt;
}

QStringView audioTagFieldName(AudioTagField field)
{
    return FieldNames[static_cast<std::size_t>(field)];
}

bool isNumericTagField(AudioTagField field)
{
    return field == AudioTagField::Year || field == AudioTagField::Track;
}

QString audioTagSourceText(AudioTagSource source)
{
    switch (source) {
    case AudioTagSource::Id3v1:
        return QStringLiteral("ID3v1");
    case AudioTagSource::Id3v2:
        return QStringLiteral("ID3v2");
    case AudioTagSource::Ape:
        return QStringLiteral("APE");
    case AudioTagSource::XiphComment:
        return QStringLiteral("Vorbis-Kommentar");
    case AudioTagSource::Mp4:
        return QStringLiteral("MP4");
    case AudioTagSource::Asf:
        return QStringLiteral("ASF");
    case AudioTagSource::RiffInfo:
        return QStringLiteral("RIFF INFO");
    case AudioTagSource::Other:
        return QStringLiteral("Tag");
    case AudioTagSource::None:
        break;
    }
    return QStringLiteral("kein Tag");
}

AudioTags audioTagsFromDevice(QIODevice &device, const QString &fileName)
{
    // The library is written to survive broken files; whatever it might still
    // throw (memory, most likely) costs this file its tags and nothing else.
    try {
        if (mp4AtomsNestTooDeep(device) || asfCountsExceedTheirObjects(device)) {
            return {};
        }
        TagLibDeviceStream stream(device, QFile::encodeName(fileName), MaxTagBytesRead);
        const TagLib::FileRef file(&stream, false);
        if (file.isNull() || file.file() == nullptr || !file.file()->isValid()) {
            return {};
        }
        Id3v2AtStart start(*file.file());
        return tagsFromList(tagsOf(*file.file(), start));
    } catch (...) {
        return {};
    }
}

AudioTags readAudioTags(const QString &path)
{
    QFile file(path);
    if (!platform::openRegularFile(file)) {
        return {};
    }
    return audioTagsFromDevice(file, path);
}

} // namespace namenswerk
