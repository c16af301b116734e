// SPDX-License-Identifier: GPL-3.0-or-later
// Camera fields from the two Exif directories: make and model stand in
// IFD0, the exposure and the lens in the Exif directory it points to. The
// walk reads through the same bounded HeaderBytes blocks as the capture
// date; a value that lies outside the file is skipped, not trusted.

#include "engine/camera_fields.h"

#include "engine/camera_value_text.h"
#include "engine/exif_location.h"
#include "engine/header_bytes.h"
#include "platform/regular_file.h"

#include <QFile>

namespace namenswerk {

namespace {

constexpr std::array<const char16_t *, CameraFieldCount> FieldNames{
    u"make", u"model", u"lens", u"iso", u"fnumber", u"exposure", u"focal"};

constexpr std::uint32_t ExifIfdTag = 0x8769;
constexpr std::uint32_t MakeTag = 0x010F;
constexpr std::uint32_t ModelTag = 0x0110;
constexpr std::uint32_t ExposureTimeTag = 0x829A;
constexpr std::uint32_t FNumberTag = 0x829D;
constexpr std::uint32_t IsoTag = 0x8827; // ISOSpeedRatings, later PhotographicSensitivity
constexpr std::uint32_t FocalLengthTag = 0x920A;
constexpr std::uint32_t LensModelTag = 0xA434;

constexpr std::uint32_t AsciiType = 2;
constexpr std::uint32_t ShortType = 3;
constexpr std::uint32_t LongType = 4;
constexpr std::uint32_t RationalType = 5;
constexpr std::int64_t EntrySize = 12;
constexpr std::uint32_t MaxEntries = (HeaderBytes::BlockSize - 2) / EntrySize;

struct Entry {
    std::uint32_t tag = 0;
    std::uint32_t type = 0;
    std::uint32_t count = 0;
    std::int64_t valueAt = 0; // where the value lies in the file
};

std::int64_t typeSize(std::uint32_t type)
{
    switch (type) {
    case ShortType:
        return 2;
    case LongType:
        return 4;
    case RationalType:
        return 8;
    default:
        return 1;
    }
}

class Directory {
public:
    Directory(HeaderBytes &header, std::int64_t base, ByteOrder order)
        : header_(header), base_(base), order_(order)
    {
    }

    // Calls use(entry) for each entry of the directory at dir.
    template <typename Use> void forEach(std::int64_t dir, Use use)
    {
        const std::uint32_t count = header_.u16(base_ + dir, order_);
        for (std::uint32_t i = 0; i < count && i < MaxEntries && header_.ok(); ++i) {
            const std::int64_t at = base_ + dir + 2 + i * EntrySize;
            Entry entry{header_.u16(at, order_), header_.u16(at + 2, order_),
                        header_.u32(at + 4, order_), at + 8};
            if (std::int64_t{entry.count} * typeSize(entry.type) > 4) {
                entry.valueAt = base_ + header_.u32(at + 8, order_);
            }
            if (header_.ok()) {
                use(entry);
            }
        }
    }

    std::int64_t offset(const Entry &entry) { return header_.u32(entry.valueAt, order_); }

    // Only values that lie within the file are read, so that a forged one
    // leaves the other fields readable.
    QString text(const Entry &entry)
    {
        const std::int64_t length = std::min<std::int64_t>(entry.count, MaxCameraTextBytes);
        if (entry.type != AsciiType || length == 0 || !header_.has(entry.valueAt, length)) {
            return {};
        }
        QByteArray bytes = header_.span(entry.valueAt, length);
        const qsizetype end = bytes.indexOf('\0');
        if (end >= 0) {
            bytes.truncate(end);
        }
        QString value = QString::fromUtf8(bytes);
        // A control character is no part of any name; it parts words like a blank.
        for (QChar &c : value) {
            if (c.category() == QChar::Other_Control) {
                c = u' ';
            }
        }
        return value.simplified();
    }

    std::uint32_t number(const Entry &entry)
    {
        if (entry.count == 0 || (entry.type != ShortType && entry.type != LongType) ||
            !header_.has(entry.valueAt, typeSize(entry.type))) {
            return 0;
        }
        return entry.type == ShortType ? header_.u16(entry.valueAt, order_)
                                       : header_.u32(entry.valueAt, order_);
    }

    template <typename Format> QString fraction(const Entry &entry, Format format)
    {
        if (entry.count == 0 || entry.type != RationalType || !header_.has(entry.valueAt, 8)) {
            return {};
        }
        return format(header_.u32(entry.valueAt, order_), header_.u32(entry.valueAt + 4, order_));
    }

private:
    HeaderBytes &header_;
    std::int64_t base_;
    ByteOrder order_;
};

void set(CameraFields &fields, CameraField field, QString value)
{
    fields.values[static_cast<std::size_t>(field)] = std::move(value);
}

} // namespace

std::optional<CameraField> cameraField(QStringView name)
{
    for (int index = 0; index < CameraFieldCount; ++index) {
        if (name.compare(QStringView(FieldNames[index]), Qt::CaseInsensitive) == 0) {
            return static_cast<CameraField>(index);
        }
    }
    return std::nullopt;
}

QStringView cameraFieldName(CameraField field)
{
    return FieldNames[static_cast<std::size_t>(field)];
}

CameraFields cameraFieldsFromHeader(QIODevice &device)
{
    const auto base = exifTiffStart(device);
    if (!base) {
        return {};
    }
    HeaderBytes header(device);
    const auto order = tiffByteOrder(header, *base);
    if (!order) {
        return {};
    }
    Directory directory(header, *base, *order);
    CameraFields fields;
    std::int64_t exifIfd = 0;
    directory.forEach(header.u32(*base + 4, *order), [&](const Entry &entry) {
        if (entry.tag == MakeTag) {
            set(fields, CameraField::Make, directory.text(entry));
        } else if (entry.tag == ModelTag) {
            set(fields, CameraField::Model, directory.text(entry));
        } else if (entry.tag == ExifIfdTag) {
            exifIfd = directory.offset(entry);
        }
    });
    if (exifIfd <= 0 || !header.ok()) {
        return fields;
    }
    directory.forEach(exifIfd, [&](const Entry &entry) {
        switch (entry.tag) {
        case LensModelTag:
            return set(fields, CameraField::Lens, directory.text(entry));
        case IsoTag: {
            const std::uint32_t iso = directory.number(entry);
            return set(fields, CameraField::Iso, iso > 0 ? QString::number(iso) : QString());
        }
        case FNumberTag:
            return set(fields, CameraField::FNumber, directory.fraction(entry, fNumberText));
        case ExposureTimeTag:
            return set(fields, CameraField::Exposure, directory.fraction(entry, exposureText));
        case FocalLengthTag:
            return set(fields, CameraField::Focal, directory.fraction(entry, focalLengthText));
        default:
            return;
        }
    });
    return fields;
}

CameraFields readCameraFields(const QString &path)
{
    // Unbuffered, so a header read costs the block asked for and not the
    // device's larger read-ahead.
    QFile file(path);
    if (!platform::openRegularFile(file, QIODevice::Unbuffered)) {
        return {};
    }
    return cameraFieldsFromHeader(file);
}

} // namespace namenswerk
