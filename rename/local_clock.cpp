// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/local_clock.h"

#include "platform/file_facts.h"

#include <QDateTime>

namespace namenswerk {

std::int64_t currentLocalSeconds()
{
    // Only whole seconds are taken; the shift to local time comes from toLocalSeconds.
    return platform::toLocalSeconds(QDateTime::currentSecsSinceEpoch());
}

} // namespace namenswerk
