// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profiles.h"

#include "settings/profile_questions.h"
#include "settings/settings_file.h"

#include <algorithm>

namespace namenswerk {

using namespace Qt::StringLiterals;

Profiles::Profiles(SettingsRecords &records)
    : records_(records), activeProfile_(activeProfileSlot(records))
{
    // Sets the title's modified mark before any change: with a profile in use, record 0's inputs
    // are compared with that profile's inputs.
    markModified(inputsOf(records_[0]));
}

QStringList Profiles::profileNames() const
{
    QStringList names;
    for (int slot = 1; slot <= profileCount(); ++slot) {
        names.append(record(slot).name);
    }
    return names;
}

int Profiles::profileCount() const
{
    // The first inactive slot after slot 0 ends the run. Example: with slots 1 to 3 active and 4
    // free, firstFree is at 4 and the count is 4 - 1 = 3. With every slot active, the end iterator
    // is used instead.
    auto *const firstFree = std::find_if(records_.begin() + 1, records_.end(),
                                         [](const RenameSettings &r) { return !r.active; });
    return int(firstFree - records_.begin()) - 1;
}

QString Profiles::windowTitle() const
{
    return namenswerk::windowTitle(nameInUse(), modified_);
}

bool Profiles::storeInputs(int slot, const RuleInputs &inputs)
{
    // The upper bound is the first free slot, or the last slot when all are taken. With 3
    // profiles, slot 4 is accepted and slot 5 refused, so no gap can open.
    if (slot < 0 || slot > std::min(profileCount() + 1, ProfileSlots)) {
        return false;
    }
    putInputs(inputs, record(slot));
    record(slot).active = true;
    return true;
}

RuleInputs Profiles::applyInputs(int slot) const
{
    // Out-of-range slots are clamped, so -1 reads slot 0 and any slot past ProfileSlots reads the
    // last one.
    return inputsOf(record(std::clamp(slot, 0, ProfileSlots)));
}

void Profiles::setProfileInUse(const QString &name)
{
    records_[0].name = name;
    modified_ = false;
    // Only an empty name resets the active slot. A non-empty name keeps activeProfile_ as it is,
    // which is why saveProfile and selectProfile set it first.
    if (name.isEmpty()) {
        activeProfile_ = -1;
    }
}

void Profiles::markModified(const RuleInputs &current)
{
    // With no profile in use (-1) or a name that no profile has (0), the mark keeps its value.
    if (activeProfile_ > 0) {
        modified_ = current != inputsOf(record(activeProfile_));
    }
}

ProfileDialogSetup Profiles::dialogSetup(ProfileDialogMode mode) const
{
    if (mode == ProfileDialogMode::Save) {
        // Saving starts from the name in use and lists every profile name; Ok is enabled when that
        // name survives trimming. Renaming starts disabled, because the name in use already
        // belongs to a profile.
        return {mode, u"Profil speichern"_s, nameInUse(), profileNames(),
                canConfirm(mode, nameInUse())};
    }
    return {mode, u"Profil umbenennen"_s, nameInUse(), {}, false};
}

int Profiles::saveProfile(const QString &typed, const RuleInputs &inputs, Requester &requester)
{
    const QString name = trimmedProfileName(typed);
    if (name.isEmpty()) {
        return 0;
    }
    const int slot = findSaveSlot(name, requester);
    if (slot == 0) {
        return 0;
    }
    // An overwritten profile keeps its stored spelling; only a new slot takes the trimmed name.
    if (!record(slot).active) {
        record(slot).name = name;
    }
    storeInputs(slot, inputs);
    // Set before setProfileInUse, which leaves the slot alone for a non-empty name and clears the
    // modified mark.
    activeProfile_ = slot;
    setProfileInUse(record(slot).name);
    return slot;
}

// The last profile of that name counts; a new name takes the first free slot.
int Profiles::findSaveSlot(const QString &name, Requester &requester) const
{
    const int count = profileCount();
    // Searching from the last profile down makes the last of several case-equal names the one that
    // is overwritten.
    for (int slot = count; slot >= 1; --slot) {
        if (sameProfileName(record(slot).name, name)) {
            const Answer answer = requester.ask(overwriteQuestion(name));
            return answer.code == AnswerOverwrite ? slot : 0;
        }
    }
    if (count == ProfileSlots) {
        requester.ask(noFreeProfileMessage());
        return 0;
    }
    return count + 1;
}

std::optional<RuleInputs> Profiles::selectProfile(int slot)
{
    if (slot < 1 || slot > ProfileSlots || !record(slot).active) {
        return std::nullopt;
    }
    activeProfile_ = slot;
    const RuleInputs inputs = applyInputs(slot);
    // Record 0 receives the profile's inputs too, so the current settings match the profile, as
    // the mark cleared by setProfileInUse says.
    putInputs(inputs, records_[0]);
    setProfileInUse(record(slot).name);
    return inputs;
}

bool Profiles::renameProfile(const QString &text)
{
    // With activeProfile_ 0, the name in use belongs to no profile, so only slot 0's name changes.
    if (activeProfile_ < 0 || !canConfirm(ProfileDialogMode::Rename, text)) {
        return false;
    }
    // A new name leaves the inputs and the profile as they were, and so the mark.
    const bool modified = modified_;
    record(activeProfile_).name = text;
    setProfileInUse(text);
    // setProfileInUse cleared the mark; it is put back as it was.
    modified_ = modified;
    return true;
}

ProfileRemoval Profiles::removeProfileInUse(Requester &requester)
{
    if (!hasNameInUse()) {
        return ProfileRemoval::None;
    }
    // Any answer other than the two captions' codes, such as cancel, changes nothing.
    switch (requester.ask(removalQuestion(nameInUse())).code) {
    case AnswerDeactivate:
        deactivate();
        return ProfileRemoval::Deactivated;
    case AnswerDelete:
        return deleteProfile() ? ProfileRemoval::Deleted : ProfileRemoval::None;
    default:
        return ProfileRemoval::None;
    }
}

void Profiles::deactivate()
{
    setProfileInUse(QString());
}

bool Profiles::deleteProfile()
{
    const int slot = slotOfNameInUse();
    if (slot == 0) {
        return false;
    }
    // Moving the later records down keeps the profiles gap-free. Example: deleting slot 2 of 5
    // moves slots 3 to 5 into 2 to 4, then the last slot is cleared.
    std::move(records_.begin() + slot + 1, records_.end(), records_.begin() + slot);
    records_.back() = RenameSettings::cleared();
    // Resets activeProfile_ to -1 as well, since the old slot number now points at another
    // profile.
    setProfileInUse(QString());
    return true;
}

// The profile in use when it still bears the name; otherwise the first profile
// of that exact name. Names that differ only in letter case are other profiles.
int Profiles::slotOfNameInUse() const
{
    if (!hasNameInUse()) {
        return 0;
    }
    const auto bearsName = [&](int slot) {
        return record(slot).active && record(slot).name == nameInUse();
    };
    // The remembered slot is checked first, so of two profiles with exactly the same name, the one
    // in use is chosen.
    if (activeProfile_ > 0 && bearsName(activeProfile_)) {
        return activeProfile_;
    }
    for (int slot = 1; slot <= ProfileSlots; ++slot) {
        if (bearsName(slot)) {
            return slot;
        }
    }
    return 0;
}

} // namespace namenswerk
