// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/entry_matcher.h"

namespace namenswerk {

EntryMatcher EntryMatcher::compile(const PatternRecord &name, const PatternRecord &extension,
                                   bool regCase)
{
    EntryMatcher matcher;
    // A malformed record leaves both expressions empty, so ok() is false and matchEntry rejects
    // every entry.
    if (name.error != 0 || extension.error != 0) {
        return matcher;
    }
    auto nameExpression = CompiledPattern::compile(name.translated, regCase);
    auto extensionExpression = CompiledPattern::compile(extension.translated, regCase);
    // The two are stored only together, so ok() never sees one expression compiled without the
    // other.
    if (nameExpression && extensionExpression) {
        matcher.expressions_[0] = std::move(nameExpression);
        matcher.expressions_[1] = std::move(extensionExpression);
    }
    return matcher;
}

bool EntryMatcher::matchEntry(QStringView name, QStringView extension)
{
    if (!ok()) {
        return false;
    }
    // The extension is tried only when the name matches, so either expression may still hold
    // groups from an earlier entry; both are reset below.
    if (matchPart(0, name) && matchPart(1, extension)) {
        return true;
    }
    // Groups of a filtered entry must not leak into the next one.
    for (auto &expression : expressions_) {
        expression->forgetMatch();
    }
    return false;
}

bool EntryMatcher::matchPart(int index, QStringView part)
{
    subject_.resize(0); // keeps the capacity
    subject_.append(part);
    // Each subject is the part followed by PatternEndMark, the form every compiled expression is
    // matched against.
    subject_.append(PatternEndMark);
    return expressions_[static_cast<std::size_t>(index)]->match(subject_);
}

const CompiledPattern *EntryMatcher::expression(int index) const
{
    if (index < 0 || index > 1 || !ok()) {
        return nullptr;
    }
    // Dereferencing the optional is valid here because ok() was checked above.
    return &*expressions_[static_cast<std::size_t>(index)];
}

QString EntryMatcher::group(int index, int n) const
{
    return groupView(index, n).toString();
}

QStringView EntryMatcher::groupView(int index, int n) const
{
    const auto *found = expression(index);
    // An n below 1 gives an empty view, as does a failed matcher.
    return found && n >= 1 ? found->groupView(n) : QStringView();
}

int EntryMatcher::groupCount(int index) const
{
    const auto *found = expression(index);
    return found ? found->captureCount() : 0;
}

} // namespace namenswerk
