// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profile_rules.h"
#include "tests/support/printers.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Starts from cleared records, marks slot 0 active and puts the given names into slots 1 upward,
// all active. Later slots stay cleared and inactive.
SettingsRecords recordsWith(const QStringList &names)
{
    SettingsRecords records;
    records.fill(RenameSettings::cleared());
    records[0].active = true;
    for (int slot = 1; slot <= names.size(); ++slot) {
        records[std::size_t(slot)].name = names[slot - 1];
        records[std::size_t(slot)].active = true;
    }
    return records;
}

// Blanks are trimmed before stars, and only at the ends. " *Fotos* " loses its blanks, then its
// stars. "* Fotos *" keeps the inner blanks as " Fotos ". " * " ends empty.
TEST(ProfileRules, TrimmingTakesBlanksThenStars)
{
    const std::vector<std::pair<QString, QString>> cases{
        {u"Fotos"_s, u"Fotos"_s},
        {u" *Fotos* "_s, u"Fotos"_s},
        {u"**Fotos"_s, u"Fotos"_s},
        {u"* Fotos *"_s, u" Fotos "_s},
        {u"Fo*to s"_s, u"Fo*to s"_s},
        {u"* *"_s, u" "_s},
        {u" * "_s, u""_s},
        {u"   "_s, u""_s},
        {u""_s, u""_s},
    };
    for (const auto &[typed, name] : cases) {
        EXPECT_EQ(trimmedProfileName(typed), name) << typed.toStdString();
    }
}

TEST(ProfileRules, OkEnabledRule)
{
    // "Alt" lies behind the first free slot: it is no profile in use.
    SettingsRecords records = recordsWith({u"Fotos"_s, u"Musik"_s, u"Straße"_s});
    // Slot 3 inactive ends the profiles in use, so "Straße" is free as well.
    records[3].active = false;
    records[4].name = u"Alt"_s;
    records[0].name = u"Fotos"_s;

    struct Case {
        ProfileDialogMode mode;
        QString text;
        bool enabled;
    };
    const auto Save = ProfileDialogMode::Save;
    const auto Rename = ProfileDialogMode::Rename;
    // Save enables OK for any name that is not empty once trimmed, existing or not. Rename takes
    // the text untrimmed and refuses a name in use in any letter case: " Fotos" and " " pass,
    // "fotos" and "MUSIK" do not.
    const std::vector<Case> cases{
        {Save, u"Fotos"_s, true},    {Save, u"Neu"_s, true},      {Save, u" *x* "_s, true},
        {Save, u" ** "_s, false},    {Save, u""_s, false},        {Rename, u"Fotos"_s, false},
        {Rename, u"fotos"_s, false}, {Rename, u"MUSIK"_s, false}, {Rename, u"Musik2"_s, true},
        {Rename, u" Fotos"_s, true}, {Rename, u"Straße"_s, true}, {Rename, u"Alt"_s, true},
        {Rename, u""_s, false},      {Rename, u" "_s, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(canConfirm(c.mode, c.text, records), c.enabled)
            << (c.mode == Save ? "save " : "rename ") << c.text.toStdString();
    }
}

TEST(ProfileRules, NamesCompareUnitByUnitWithoutCase)
{
    EXPECT_TRUE(sameProfileName(u"fotos"_s, u"FOTOS"_s));
    EXPECT_TRUE(sameProfileName(u"äpfel"_s, u"ÄPFEL"_s));
    // "ß" is one unit and "SS" two, so they cannot match unit by unit. A trailing blank also makes
    // names differ.
    EXPECT_FALSE(sameProfileName(u"straße"_s, u"STRASSE"_s));
    EXPECT_FALSE(sameProfileName(u"Fotos"_s, u"Fotos "_s));
}

TEST(ProfileRules, WindowTitle)
{
    // Without a name the modified flag shows nothing. With one, a star is appended even when the
    // name already ends in one.
    EXPECT_EQ(windowTitle(QString(), false), u"Namenswerk"_s);
    EXPECT_EQ(windowTitle(QString(), true), u"Namenswerk"_s);
    EXPECT_EQ(windowTitle(u"Fotos"_s, false), u"Namenswerk - Fotos"_s);
    EXPECT_EQ(windowTitle(u"Fotos"_s, true), u"Namenswerk - Fotos*"_s);
    EXPECT_EQ(windowTitle(u"Ab*"_s, true), u"Namenswerk - Ab**"_s);
}

TEST(ProfileRules, LettersSkipSToW)
{
    QString letters;
    for (int slot = 1; slot <= ProfileSlots; ++slot) {
        letters += profileLetter(slot);
    }
    // The 20 slots run from A to R, then X and Y, skipping S through W. Slots 0 and 21 lie outside
    // and give a null QChar.
    EXPECT_EQ(letters, u"ABCDEFGHIJKLMNOPQRXY"_s);
    EXPECT_TRUE(profileLetter(0).isNull());
    EXPECT_TRUE(profileLetter(21).isNull());
}

} // namespace
} // namespace namenswerk
