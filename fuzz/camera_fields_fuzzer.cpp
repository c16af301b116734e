// SPDX-License-Identifier: GPL-3.0-or-later
// Camera fields: the Exif directory reader of JPEG, TIFF and HEIF files.
//
// Input: the file's bytes.

#include "engine/camera_fields.h"
#include "fuzz/fuzz_check.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

using namespace namenswerk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Not copied: a read past the end lands right behind the fuzzer's buffer.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const CameraFields fields = cameraFieldsFromHeader(device);
    for (const QString &value : fields.values) {
        // Texts are cut to their limit; numbers are short and hold no "/".
        FUZZ_CHECK(value.size() <= MaxCameraTextBytes);
    }
    for (const CameraField field :
         {CameraField::Iso, CameraField::FNumber, CameraField::Exposure, CameraField::Focal}) {
        FUZZ_CHECK(!fields.value(field).contains(u'/'));
    }
    return 0;
}
