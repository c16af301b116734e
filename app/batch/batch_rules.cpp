// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch/batch_rules.h"

namespace namenswerk::batch {

using namespace Qt::StringLiterals;

namespace {

// Copies the value only when the command line gave one; otherwise the stored field stays as it
// was.
template <typename T> void setIfGiven(T &field, const std::optional<T> &value)
{
    if (value) {
        field = *value;
    }
}

// Most overrides land in RenameSettings; upper and counterStart live beside it in BatchRules.
void applyOverrides(BatchRules &rules, const RuleOverrides &o)
{
    RenameSettings &s = rules.settings;
    setIfGiven(s.regFindname, o.name);
    setIfGiven(s.regFindext, o.ext);
    setIfGiven(s.regReplace, o.templateText);
    setIfGiven(s.txtFind, o.find);
    setIfGiven(s.txtReplace, o.replace);
    setIfGiven(s.regCase, o.patternCase);
    setIfGiven(s.txtName, o.namesOnly);
    setIfGiven(s.txtCase, o.findCase);
    setIfGiven(s.txtAll, o.replaceAll);
    setIfGiven(s.filenameCase, o.nameCase);
    setIfGiven(s.fileextCase, o.extCase);
    setIfGiven(s.fileDate, o.touch);
    setIfGiven(s.resolveChains, o.resolveChains);
    setIfGiven(s.counterStep, o.counterStep);
    setIfGiven(s.counterPerFolder, o.counterPerFolder);
    setIfGiven(rules.upper, o.upper);
    setIfGiven(rules.counterStart, o.counterStart);
}

const RenameSettings *profileNamed(const SettingsRecords &records, const QString &name)
{
    // Slot 0 holds the current settings and is skipped; the first active slot whose name matches
    // without regard to case wins.
    for (int slot = 1; slot <= ProfileSlots; ++slot) {
        const RenameSettings &record = records.at(static_cast<std::size_t>(slot));
        if (record.active && record.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &record;
        }
    }
    return nullptr;
}

} // namespace

std::optional<BatchRules> rulesFor(const StoredSettings &stored, const BatchOptions &options,
                                   QString &error)
{
    // Starts from the current settings and the stored upper flag; the counter starts at 1 unless
    // --counter-start is given.
    BatchRules rules{stored.records.front(), stored.upper, 1};
    if (!options.profile.isEmpty()) {
        const RenameSettings *profile = profileNamed(stored.records, options.profile);
        if (profile == nullptr) {
            error = u"no profile named '%1'"_s.arg(options.profile);
            return std::nullopt;
        }
        // A profile replaces the whole settings record, while upper and counterStart stay as set
        // above.
        rules.settings = *profile;
    }
    // Applied last, so the command line wins over both the stored settings and a profile.
    applyOverrides(rules, options.overrides);
    return rules;
}

} // namespace namenswerk::batch
