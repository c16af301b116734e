// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_history.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace namenswerk {

QStringList withEntryOnTop(QStringList entries, const QString &text)
{
    if (text.isEmpty()) {
        return entries;
    }
    // Removing every equal entry before prepending keeps a single copy: {a, b, c} with text b
    // becomes {b, a, c}.
    entries.removeAll(text);
    entries.prepend(text);
    // With 9 entries and a new text the list briefly holds 10, and the last, oldest one is cut.
    if (entries.size() > DropDownLimit) {
        entries.resize(DropDownLimit);
    }
    return entries;
}

void addDropDownEntry(QComboBox &field)
{
    const QString text = field.currentText();
    setDropDownEntries(field, withEntryOnTop(dropDownEntries(field), text), text);
}

QStringList dropDownEntries(const QComboBox &field)
{
    QStringList entries;
    entries.reserve(field.count());
    for (int index = 0; index < field.count(); ++index) {
        entries.append(field.itemText(index));
    }
    return entries;
}

void setDropDownEntries(QComboBox &field, const QStringList &entries, const QString &text)
{
    // Without the blocker, clear() and setEditText would emit editTextChanged, which the main
    // controller connects to a command that recomputes the names.
    const QSignalBlocker quiet(field);
    field.clear();
    field.addItems(entries);
    field.setEditText(text);
}

} // namespace namenswerk
