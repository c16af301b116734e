// SPDX-License-Identifier: GPL-3.0-or-later
// Capture dates from XMP packets. The packet is at most MaxXmpPacketBytes
// long and Qt's stream reader walks it once: it resolves no external entity
// and caps what an internal one may expand to, so a hostile packet costs no
// more than its length.

#include "engine/xmp_dates.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <chrono>

namespace namenswerk {

namespace {

// What one internal entity may expand to; XMP packets declare none.
constexpr int EntityExpansionLimit = 1024;

struct DateProperty {
    QStringView namespaceUri;
    QStringView name;
    QByteArrayView latin1Name;
    // The prefixes writers use, for packets whose namespaces cannot be
    // resolved; "xap" is how older Adobe programs name the basic schema.
    std::array<QStringView, 2> prefixes;
    CaptureSource source = CaptureSource::None;
};

// In the order a capture date is taken from them.
constexpr std::array<DateProperty, 3> DateProperties{{
    {u"http://ns.adobe.com/exif/1.0/",
     u"DateTimeOriginal",
     "DateTimeOriginal",
     {u"exif", u"exif"},
     CaptureSource::XmpDateTimeOriginal},
    {u"http://ns.adobe.com/xap/1.0/",
     u"CreateDate",
     "CreateDate",
     {u"xmp", u"xap"},
     CaptureSource::XmpCreateDate},
    {u"http://ns.adobe.com/photoshop/1.0/",
     u"DateCreated",
     "DateCreated",
     {u"photoshop", u"photoshop"},
     CaptureSource::XmpDateCreated},
}};

class DateText {
public:
    explicit DateText(QByteArrayView text) : text_(text) {}

    // A number of exactly `count` digits, or none.
    std::optional<int> digits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i, ++pos_) {
            if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text_[pos_] - '0');
        }
        return value;
    }

    // Steps over one of the separators when it stands next.
    bool skip(QByteArrayView separators)
    {
        if (pos_ < text_.size() && separators.contains(text_[pos_])) {
            ++pos_;
            return true;
        }
        return false;
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
};

struct Fields {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct DatePart {
    int Fields::*field = nullptr;
    QByteArrayView separators; // one of them stands in front of the part
};

constexpr std::array<DatePart, 5> PartsAfterYear{{
    {&Fields::month, "-:"},
    {&Fields::day, "-:"},
    {&Fields::hour, "T "},
    {&Fields::minute, ":"},
    {&Fields::second, ":"},
}};

// Reads as many parts as stand there; a part that is there but not two
// digits makes the date invalid. Fractions and the offset behind the
// seconds do not change the clock time.
bool readFields(DateText &text, Fields &fields)
{
    const auto year = text.digits(4);
    if (!year) {
        return false;
    }
    fields.year = *year;
    for (const DatePart &part : PartsAfterYear) {
        if (!text.skip(part.separators)) {
            break;
        }
        fields.*part.field = text.digits(2).value_or(-1);
    }
    return true;
}

bool valid(const Fields &f)
{
    return f.year > 0 && f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31 &&
           f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 &&
           f.second <= 60;
}

std::int64_t secondsOf(const Fields &f)
{
    using namespace std::chrono;
    const auto days = sys_days{year{f.year} / month{static_cast<unsigned>(f.month)} /
                               day{static_cast<unsigned>(f.day)}}
                          .time_since_epoch()
                          .count();
    return std::int64_t{days} * 86400 + std::int64_t{f.hour} * 3600 + std::int64_t{f.minute} * 60 +
           f.second;
}

// Which date property an element or attribute is, by namespace or, where
// namespaces are not resolved, by its prefix.
const DateProperty *propertyOf(QStringView namespaceUri, QStringView name,
                               QStringView qualifiedName)
{
    for (const DateProperty &property : DateProperties) {
        if (!namespaceUri.isEmpty()) {
            if (namespaceUri == property.namespaceUri && name == property.name) {
                return &property;
            }
            continue;
        }
        for (const QStringView prefix : property.prefixes) {
            if (qualifiedName.size() == prefix.size() + 1 + property.name.size() &&
                qualifiedName.startsWith(prefix) && qualifiedName[prefix.size()] == u':' &&
                qualifiedName.endsWith(property.name)) {
                return &property;
            }
        }
    }
    return nullptr;
}

class PacketDates {
public:
    void note(const DateProperty *property, QStringView text)
    {
        if (property == nullptr) {
            return;
        }
        auto &slot = dates_[static_cast<std::size_t>(property - DateProperties.data())];
        if (!slot) {
            slot = xmpDateValue(text.toLatin1());
        }
    }

    bool complete() const { return dates_[0].has_value(); }

    CaptureDate best() const
    {
        for (std::size_t i = 0; i < dates_.size(); ++i) {
            if (dates_[i]) {
                return {*dates_[i], DateProperties[i].source};
            }
        }
        return {};
    }

private:
    std::array<std::optional<std::int64_t>, DateProperties.size()> dates_;
};

// One pass over the packet; what made the reader stop early, if anything.
QXmlStreamReader::Error readPacket(const QByteArray &packet, bool resolveNamespaces,
                                   PacketDates &dates)
{
    QXmlStreamReader reader(packet);
    reader.setNamespaceProcessing(resolveNamespaces);
    reader.setEntityExpansionLimit(EntityExpansionLimit);
    while (!dates.complete() && !reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            dates.note(
                propertyOf(attribute.namespaceUri(), attribute.name(), attribute.qualifiedName()),
                attribute.value());
        }
        if (const DateProperty *property =
                propertyOf(reader.namespaceUri(), reader.name(), reader.qualifiedName())) {
            dates.note(property, reader.readElementText(QXmlStreamReader::SkipChildElements));
        }
    }
    return reader.error();
}

// Where the tag around pos ends, behind its ">"; a ">" inside a quoted
// attribute value does not end it. The whole text when it does not end.
qsizetype tagEnd(QByteArrayView xml, qsizetype pos)
{
    char quote = 0;
    for (; pos < xml.size(); ++pos) {
        const char c = xml[pos];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return pos + 1;
        }
    }
    return xml.size();
}

} // namespace

std::optional<std::int64_t> xmpDateValue(QByteArrayView text)
{
    DateText scan(text);
    scan.skipBlanks();
    Fields fields;
    if (!readFields(scan, fields) || !valid(fields)) {
        return std::nullopt;
    }
    return secondsOf(fields);
}

CaptureDate captureDateFromXmp(QByteArrayView packet)
{
    QByteArrayView xml = packet.first(std::min<qsizetype>(packet.size(), MaxXmpPacketBytes));
    xml = xml.sliced(std::max<qsizetype>(0, xml.indexOf('<')));
    // Nothing behind the last mention of a date property can hold one: the
    // reader stops at the end of the tag that holds it, before the history
    // and the padding that fill most packets.
    qsizetype lastMention = -1;
    for (const DateProperty &property : DateProperties) {
        lastMention = std::max(lastMention, xml.lastIndexOf(property.latin1Name));
    }
    if (lastMention < 0) {
        return {};
    }
    xml = xml.first(tagEnd(xml, lastMention));
    const QByteArray bytes = QByteArray::fromRawData(xml.data(), xml.size());
    PacketDates dates;
    // A packet that uses a prefix it never declares is read once more
    // without namespaces, where the usual prefixes count. The end that was
    // cut off above is no such fault.
    if (readPacket(bytes, true, dates) == QXmlStreamReader::NotWellFormedError &&
        dates.best().source == CaptureSource::None) {
        readPacket(bytes, false, dates);
    }
    return dates.best();
}

} // namespace namenswerk
