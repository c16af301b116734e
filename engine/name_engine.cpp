// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/name_engine.h"

#include "engine/name_checks.h"
#include "engine/summary_text.h"

namespace namenswerk {

// Slot 0 holds the name pattern and slot 1 the extension pattern, the same slots the two setters
// write.
NameEngine::NameEngine() : template_(TargetTemplate::parse({}))
{
    patterns_[0] = translatePattern({}, u'n');
    patterns_[1] = translatePattern({}, u'e');
}

void NameEngine::setNamePattern(const QString &pattern)
{
    patterns_[0] = updatePatternRecord(pattern, 0);
}

void NameEngine::setExtensionPattern(const QString &pattern)
{
    patterns_[1] = updatePatternRecord(pattern, 1);
}

void NameEngine::setTemplate(const QString &templateText)
{
    template_ = TargetTemplate::parse(templateText);
}

void NameEngine::setInputs(const RenameSettings &settings)
{
    // Applies all three inputs from the settings in one step.
    setNamePattern(settings.regFindname);
    setExtensionPattern(settings.regFindext);
    setTemplate(settings.regReplace);
}

FieldIndicator NameEngine::namePatternIndicator() const
{
    return patternIndicator(patterns_[0]);
}

FieldIndicator NameEngine::extensionPatternIndicator() const
{
    return patternIndicator(patterns_[1]);
}

ExtensionFlags NameEngine::extensionFlags() const
{
    ExtensionFlags flags = template_.flags();
    // Of the name side's flags, only these two bits are added to the template's own flags.
    for (const ExtensionFlag bit : {SomeWithExtension, SomeWithoutExtension}) {
        if (nameFlags_.has(bit)) {
            flags.set(bit);
        }
    }
    return flags;
}

void NameEngine::refresh(FileList &list, const RenameSettings &settings)
{
    // The level is read before it is reset at the end.
    const RefreshLevel level = list.refreshLevel;
    // Only the Names level recomputes the names; any level other than None reruns the status pass
    // and rebuilds the view order.
    if (level == RefreshLevel::Names) {
        recomputeNames(list, settings);
    }
    if (level != RefreshLevel::None) {
        // Ready entries wait as Chain only when chains are not being resolved.
        runStatusPass(list, !settings.resolveChains);
        list.rebuildViewOrder();
    }
    // The summary is rebuilt even when nothing else had to be refreshed.
    summary_ = summaryText(list);
    // Cleared so that the next refresh does no work until something sets the level again.
    list.refreshLevel = RefreshLevel::None;
}

} // namespace namenswerk
