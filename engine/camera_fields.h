// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

class QIODevice;

namespace namenswerk {

// What a template can ask of the camera with "<x:field>".
enum class CameraField : std::uint8_t { Make, Model, Lens, Iso, FNumber, Exposure, Focal };
inline constexpr int CameraFieldCount = 7;

// The field of a name as typed in a template ("make", "FNumber"...); none
// for a name the template does not know.
std::optional<CameraField> cameraField(QStringView name);
// The field's name in lower case, as the guide writes it.
QStringView cameraFieldName(CameraField field);

// The camera fields of one photo as names show them: texts as the camera
// wrote them, numbers as "400", "2.8", "1-250", "2s", "35mm". A field the
// photo does not hold is empty.
struct CameraFields {
    std::array<QString, CameraFieldCount> values;

    const QString &value(CameraField field) const
    {
        return values[static_cast<std::size_t>(field)];
    }
    bool operator==(const CameraFields &) const = default;
};

// A text field never holds more bytes than this; camera and lens names are
// far shorter.
inline constexpr std::int64_t MaxCameraTextBytes = 128;

// Reads the camera fields from the Exif block of a JPEG, a TIFF or
// TIFF-based raw file, or a HEIF picture. Every read is bounded; a file
// without Exif yields empty fields.
CameraFields cameraFieldsFromHeader(QIODevice &device);

// The same for the file at path; only regular files are opened.
CameraFields readCameraFields(const QString &path);

} // namespace namenswerk
