// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/keyboard_state.h"

#include <QGuiApplication>

namespace namenswerk::platform {

bool shiftHeld()
{
    // Tests only the Shift flag, so Shift held with Control or Alt also counts.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace namenswerk::platform
