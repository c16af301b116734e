// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profile_menu.h"

#include "settings/profile_rules.h"

namespace namenswerk {

using namespace Qt::StringLiterals;

std::vector<ProfileMenuEntry> profileMenu(const SettingsRecords &records)
{
    // Slot 0 holds the current settings; its name is the profile in use and is empty when none is.
    const QString &nameInUse = records[0].name;
    const bool profileInUse = !nameInUse.isEmpty();
    // The empty entry is a separator, since its command 0 makes isSeparator true.
    std::vector<ProfileMenuEntry> menu{
        {u"Einstellungen als Profil &speichern...\tStrg+S"_s, SaveProfileCommand,
         ProfileMenuIcon::SaveProfile},
        {u"Aktuelles Profil l&öschen...\tStrg+L"_s, DeleteProfileCommand,
         ProfileMenuIcon::DeleteProfile, profileInUse},
        {u"Aktuelles Profile umbenennen...\tStrg+B"_s, RenameProfileCommand,
         ProfileMenuIcon::RenameProfile, profileInUse},
        {},
        {u"Eins&tellungen merken\tEnter"_s, RememberSettingsCommand,
         ProfileMenuIcon::RememberSettings},
    };
    // Profiles fill the slots from 1 without gaps, so the loop stops at the first inactive slot.
    // The separator before the profile items is added only when slot 1 is active.
    for (int slot = 1; slot <= ProfileSlots && records[std::size_t(slot)].active; ++slot) {
        if (slot == 1) {
            menu.emplace_back();
        }
        const QString &name = records[std::size_t(slot)].name;
        // Names compare exactly here, so a profile that differs only in letter case is not marked
        // as in use.
        const bool inUse = profileInUse && name == nameInUse;
        // Example: slot 3 named "Fotos" gives the text "Fotos\t&C  " and command 151 - 1 + 3 =
        // 153.
        menu.push_back({name + u"\t&"_s + profileLetter(slot) + u"  "_s,
                        FirstProfileCommand - 1 + slot,
                        inUse ? ProfileMenuIcon::ActiveProfile : ProfileMenuIcon::OtherProfile,
                        true, slot, inUse});
    }
    return menu;
}

} // namespace namenswerk
