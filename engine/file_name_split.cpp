// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_name_split.h"

namespace namenswerk {

qsizetype lastFolderSeparator(QStringView text)
{
    return text.lastIndexOf(u'/');
}

SplitNameView splitFileNameView(QStringView text)
{
    // Without a "/" lastIndexOf gives -1, so mid(0) takes the whole text.
    const QStringView component = text.mid(lastFolderSeparator(text) + 1);
    const qsizetype dot = component.lastIndexOf(u'.');
    // "a.b c": dot at 1, but "b c" holds a blank, so no extension; ".profile" has its dot at 0 and
    // "x." at the end, so neither gets one.
    const bool hasExtension =
        dot > 0 && dot < component.size() - 1 && !component.mid(dot + 1).contains(u' ');
    if (!hasExtension) {
        return {component, {}};
    }
    return {component.left(dot), component.mid(dot + 1)};
}

SplitName splitFileName(QStringView text)
{
    const SplitNameView parts = splitFileNameView(text);
    return {parts.name.toString(), parts.extension.toString()};
}

} // namespace namenswerk
