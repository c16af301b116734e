// SPDX-License-Identifier: GPL-3.0-or-later
// The accessors of TagLib 1.13 give one text per field; where a field holds
// several values they are joined by a blank, which reads as one value. The
// property map keeps them apart, so fields with several values are taken
// from there.

#include "engine/tag_values.h"

#include <QStringList>

#include <taglib/apetag.h>
#include <taglib/asftag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4tag.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <taglib/xiphcomment.h>

namespace namenswerk {

namespace {

// Tag::properties() is not virtual before TagLib 2: called on the base it
// knows one value per field only.
TagLib::PropertyMap propertiesOf(const TagLib::Tag &tag)
{
    using namespace TagLib;
    if (const auto *id3v2 = dynamic_cast<const ID3v2::Tag *>(&tag)) {
        return id3v2->properties();
    }
    if (const auto *xiph = dynamic_cast<const Ogg::XiphComment *>(&tag)) {
        return xiph->properties();
    }
    if (const auto *ape = dynamic_cast<const APE::Tag *>(&tag)) {
        return ape->properties();
    }
    if (const auto *mp4 = dynamic_cast<const MP4::Tag *>(&tag)) {
        return mp4->properties();
    }
    if (const auto *asf = dynamic_cast<const ASF::Tag *>(&tag)) {
        return asf->properties();
    }
    // ID3v1, RIFF INFO and the tracker formats hold one value per field.
    return tag.properties();
}

QString limited(QString value)
{
    if (value.size() > MaxTagValueLength) {
        qsizetype kept = MaxTagValueLength;
        if (value.at(kept - 1).isHighSurrogate()) {
            --kept; // never half of a pair
        }
        value.truncate(kept);
    }
    return value;
}

QString text(const TagLib::String &value)
{
    return limited(QString::fromStdString(value.to8Bit(true)));
}

// Empty and repeated values add nothing (ID3v2 may give a genre both as its
// number and as its name). A hostile tag may hold many thousands of values:
// joining stops once the text is longer than any value is kept.
QString joined(const TagLib::StringList &values)
{
    QStringList kept;
    qsizetype length = 0;
    for (const TagLib::String &value : values) {
        if (length > MaxTagValueLength) {
            break;
        }
        QString next = text(value);
        if (next.isEmpty() || kept.contains(next)) {
            continue;
        }
        length += (kept.isEmpty() ? 0 : TagValueJoiner.size()) + next.size();
        kept.append(std::move(next));
    }
    return limited(kept.join(TagValueJoiner));
}

// Numbers the tag does not hold are 0 there. The accessors read "3/12" as 3.
QString number(unsigned int value)
{
    return value == 0 ? QString() : QString::number(value);
}

const char *propertyKey(AudioTagField field)
{
    switch (field) {
    case AudioTagField::Artist:
        return "ARTIST";
    case AudioTagField::Title:
        return "TITLE";
    case AudioTagField::Album:
        return "ALBUM";
    case AudioTagField::Genre:
        return "GENRE";
    case AudioTagField::Comment:
        return "COMMENT";
    case AudioTagField::Year:
    case AudioTagField::Track:
        break;
    }
    return nullptr;
}

QString singleValue(const TagLib::Tag &tag, AudioTagField field)
{
    switch (field) {
    case AudioTagField::Artist:
        return text(tag.artist());
    case AudioTagField::Title:
        return text(tag.title());
    case AudioTagField::Album:
        return text(tag.album());
    case AudioTagField::Year:
        return number(tag.year());
    case AudioTagField::Track:
        return number(tag.track());
    case AudioTagField::Genre:
        return text(tag.genre());
    case AudioTagField::Comment:
        return text(tag.comment());
    }
    return {};
}

} // namespace

std::array<QString, AudioTagFieldCount> tagFieldValues(const TagLib::Tag &tag)
{
    const TagLib::PropertyMap properties = propertiesOf(tag);
    std::array<QString, AudioTagFieldCount> values;
    for (int index = 0; index < AudioTagFieldCount; ++index) {
        const auto field = static_cast<AudioTagField>(index);
        const char *key = propertyKey(field);
        const auto found = key == nullptr ? properties.end() : properties.find(key);
        // One value: the accessor, which also knows a tag's own fallbacks
        // (an ID3v2 comment with a description, a genre by its number).
        if (found != properties.end() && found->second.size() > 1) {
            values[index] = joined(found->second);
        }
        if (values[index].isEmpty()) {
            values[index] = singleValue(tag, field);
        }
    }
    return values;
}

} // namespace namenswerk
