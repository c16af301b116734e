// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/definition_overview.h"
#include "engine/pattern_translation.h"
#include "tests/support/printers.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Every character 10 pixels wide: the 120-pixel column holds 11 characters.
int evenWidth(QChar)
{
    return 10;
}

// Pads with blanks or cuts to 11 characters, because truncate is true. Eleven fit because 11 × 10
// = 110 stays below 120, and a twelfth character would reach it. The 12-character '<n1=*:gross>'
// becomes '<n1=*:gross'.
QString column(const QString &text)
{
    return text.leftJustified(11, u' ', true);
}

// One line of the overview in the even-width font.
QString line(const QString &element, const QString &explanation)
{
    // The explanation is appended as given, so every expected explanation below carries its own
    // leading tab. An empty one leaves the line ending in ' =' and CR LF.
    return column(element) + u" ="_s + explanation + u"\r\n"_s;
}

// Only the template and the counter start vary. The name pattern IMG_<\d+>, the extension pattern
// jpg and their group lists are fixed, with the group lists translated from those same patterns.
// The time is a fixed UTC moment in seconds, so the date examples below do not depend on when the
// test runs.
OverviewInputs inputsFor(const QString &templateText, int counterStart = 1)
{
    OverviewInputs inputs;
    inputs.templateText = templateText;
    inputs.namePattern = u"IMG_<\\d+>"_s;
    inputs.extensionPattern = u"jpg"_s;
    inputs.nameGroups = translatePattern(inputs.namePattern, u'n').groupList;
    inputs.extensionGroups = translatePattern(inputs.extensionPattern, u'e').groupList;
    inputs.counterStart = counterStart;
    inputs.now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc()).toSecsSinceEpoch();
    return inputs;
}

// counterStart defaults to 1, so only the padding case has to set it.
struct OverviewCase {
    QString templateText;
    QString expected;
    int counterStart = 1;
};

// Lets googletest name a failing case by its template text.
void PrintTo(const OverviewCase &c, std::ostream *out)
{
    *out << c.templateText.toStdString();
}

class DefinitionOverview : public testing::TestWithParam<OverviewCase> {};

// The whole overview text is compared, so the order of the lines, the tabs and the CR LF ends all
// count.
TEST_P(DefinitionOverview, ExplainsEveryElement)
{
    const OverviewCase &c = GetParam();
    EXPECT_EQ(definitionOverview(inputsFor(c.templateText, c.counterStart), evenWidth), c.expected);
}

// With a step the overview shows the second number too, and a counter per
// folder says so; the plain counter reads as before.
TEST(DefinitionOverviewCounter, ShowsTheStepAndTheRestartPerFolder)
{
    struct Case {
        int start;
        int step;
        bool perFolder;
        QString explanation;
    };
    // Start 1 with step 1 shows one example. Any other step adds start plus step as a second
    // example, so 10 and 10 give '010','020', and 1 and -2 give '001','-001'. A per-folder counter
    // adds 'je Ordner' inside the parentheses.
    const std::vector<Case> cases{
        {1, 1, false, u"\t<Zähler> ('001',...)"_s},
        {10, 10, false, u"\t<Zähler> ('010','020',...)"_s},
        {1, -2, false, u"\t<Zähler> ('001','-001',...)"_s},
        {1, 1, true, u"\t<Zähler> ('001',... je Ordner)"_s},
        {5, 5, true, u"\t<Zähler> ('005','010',... je Ordner)"_s},
    };
    for (const Case &c : cases) {
        // Fresh inputs per case keep the step and the folder flag of one case from reaching the
        // next.
        OverviewInputs inputs = inputsFor(u"<c3>"_s, c.start);
        inputs.counterStep = c.step;
        inputs.counterPerFolder = c.perFolder;
        EXPECT_EQ(definitionOverview(inputs, evenWidth), line(u"<c3>"_s, c.explanation));
    }
}

// Long enough that both its plain and its bracketed explanation run past the cut in
// LongTextsAreCut.
const QString LongPattern = u"Urlaub_<\\d{4}>-<\\d{2}>-<\\d{2}>_<.*>"_s;

// Group 1 is the whole pattern: <n1> explains as the bracketed name pattern, <2> as its \d+ group,
// and <n7>, past the two groups, as nothing. Upper-case <N>, <PY6>, <M:…> and <X:…> read like
// their lower-case forms. A number pads the example, so '<PY6>' gives '001080' and '<m3:track>'
// gives '007'. Unknown keys such as 'artst', 'lense' and '<x2:iso>' get an empty explanation.
INSTANTIATE_TEST_SUITE_P(
    Templates, DefinitionOverview,
    testing::Values(
        OverviewCase{u""_s, u"Keine Definitionen für Änderungen vorhanden."_s},
        OverviewCase{u"*.txt"_s, u"Keine gültige Definition für Änderungen vorhanden."_s},
        OverviewCase{u"*"_s, line(u"<n>"_s, u"\tIMG_<\\d+>"_s) + line(u"'.'"_s, u"\t'.'"_s) +
                                 line(u"<e>"_s, u"\tjpg"_s)},
        OverviewCase{u"*."_s, line(u"<n>"_s, u"\tIMG_<\\d+>"_s) + line(u"'.'"_s, u"\t'.'"_s)},
        OverviewCase{u"Foto_<c4>"_s, line(u"'Foto_'"_s, u"\t'Foto_'"_s) +
                                         line(u"<c4>"_s, u"\t<Zähler> ('0001',...)"_s)},
        // The example is only padded, never cut; without a width it is unpadded.
        OverviewCase{u"<c3><C>"_s,
                     line(u"<c3>"_s, u"\t<Zähler> ('12345',...)"_s) +
                         line(u"<C>"_s, u"\t<Zähler> ('12345',...)"_s),
                     12345},
        OverviewCase{u"<n1>_<2><N>.<E1><e><n7>"_s,
                     line(u"<n1>"_s, u"\t<IMG_<\\d+>>"_s) + line(u"'_'"_s, u"\t'_'"_s) +
                         line(u"<2>"_s, u"\t<\\d+>"_s) + line(u"<N>"_s, u"\tIMG_<\\d+>"_s) +
                         line(u"'.'"_s, u"\t'.'"_s) + line(u"<E1>"_s, u"\t<jpg>"_s) +
                         line(u"<e>"_s, u"\tjpg"_s) + line(u"<n7>"_s, u"\t"_s)},
        OverviewCase{u"<px3><py1><px2><PY6><px><pY4><px5><px0>"_s,
                     line(u"<px3>"_s, u"\t<Bildbreite> ('920')"_s) +
                         line(u"<py1>"_s, u"\t<Bildhöhe> ('1')"_s) +
                         line(u"<px2>"_s, u"\t<Bildbreite> ('2')"_s) +
                         line(u"<PY6>"_s, u"\t<Bildhöhe> ('001080')"_s) +
                         line(u"<px>"_s, u"\t<Bildbreite> ('1920')"_s) +
                         line(u"<pY4>"_s, u"\t<Bildhöhe> ('1080')"_s) +
                         line(u"<px5>"_s, u"\t<Bildbreite> ('01920')"_s) +
                         line(u"<px0>"_s, u"\t<Bildbreite> ('1920')"_s)},
        OverviewCase{u"<n1=*:gross><e=:ohne><2=07:Juli><n1=abc><n=x:abcdefghijklmnopqrstuvwxyz>"_s,
                     line(u"<n1=*:gross>"_s, u"\t'gross' wenn nicht leer"_s) +
                         line(u"<e=:ohne>"_s, u"\t'ohne' wenn leer"_s) +
                         line(u"<2=07:Juli>"_s, u"\t'Juli' wenn = '07'"_s) +
                         line(u"<n1=abc>"_s, u"\t''"_s) +
                         line(u"<n=x:abcdefghijklmnopqrstuvwxyz>"_s,
                              u"\t'abcdefghijklmnopqrstuvwxyz'..."_s)},
        OverviewCase{u"<d%yyyy-%mm-%dd %hh.%ii>"_s,
                     line(u"<d%yyyy-%mm-%dd %hh.%ii>"_s, u"\t<Datum> ('2024-03-05 14.07')"_s)},
        OverviewCase{u"<a%yyyy-%mm-%dd>"_s,
                     line(u"<a%yyyy-%mm-%dd>"_s, u"\t<Aufnahmedatum> ('2024-03-05')"_s)},
        OverviewCase{
            u"<m:artist><M:Title><m2:track><m3:track><m:year><m:artist=:Unbekannt>"
            u"<m:genre=Rock:R><m:album=*:x><m:artst>"_s,
            line(u"<m:artist>"_s, u"\t<Interpret>"_s) + line(u"<M:Title>"_s, u"\t<Titel>"_s) +
                line(u"<m2:track>"_s, u"\t<Titelnummer> ('07')"_s) +
                line(u"<m3:track>"_s, u"\t<Titelnummer> ('007')"_s) +
                line(u"<m:year>"_s, u"\t<Jahr>"_s) +
                line(u"<m:artist=:Unbekannt>"_s, u"\t<Interpret> 'Unbekannt' wenn leer"_s) +
                line(u"<m:genre=Rock:R>"_s, u"\t<Genre> 'R' wenn = 'Rock'"_s) +
                line(u"<m:album=*:x>"_s, u"\t<Album> 'x' wenn nicht leer"_s) +
                line(u"<m:artst>"_s, {})},
        OverviewCase{u"<x:make><X:Model><x:lens><x:iso><x:fnumber><x:exposure><x:focal>"
                     u"<x:lens=:ohne><x:iso=*:mit ISO><x:lense><x2:iso>"_s,
                     line(u"<x:make>"_s, u"\t<Kamerahersteller>"_s) +
                         line(u"<X:Model>"_s, u"\t<Kameramodell>"_s) +
                         line(u"<x:lens>"_s, u"\t<Objektiv>"_s) +
                         line(u"<x:iso>"_s, u"\t<ISO> ('400')"_s) +
                         line(u"<x:fnumber>"_s, u"\t<Blende> ('2.8')"_s) +
                         line(u"<x:exposure>"_s, u"\t<Belichtungszeit> ('1-250')"_s) +
                         line(u"<x:focal>"_s, u"\t<Brennweite> ('35mm')"_s) +
                         line(u"<x:lens=:ohne>"_s, u"\t<Objektiv> 'ohne' wenn leer"_s) +
                         line(u"<x:iso=*:mit ISO>"_s, u"\t<ISO> 'mit ISO' wenn nicht leer"_s) +
                         line(u"<x:lense>"_s, {}) + line(u"<x2:iso>"_s, {})},
        // Backslashes are shown as typed; long literals are cut in the column only.
        OverviewCase{u"Urlaubsbilder\\\\<n>"_s,
                     line(u"'Urlaubsbilder\\\\'"_s, u"\t'Urlaubsbilder\\\\'"_s) +
                         line(u"<n>"_s, u"\tIMG_<\\d+>"_s)},
        // Elements the template does not know are listed without explanation.
        OverviewCase{u"x<>y<*><q>"_s, line(u"'x'"_s, u"\t'x'"_s) + line(u"<>"_s, {}) +
                                          line(u"'y'"_s, u"\t'y'"_s) + line(u"<*>"_s, {}) +
                                          line(u"<q>"_s, {})},
        // An unclosed "<" ends the overview.
        OverviewCase{u"a<n<e>"_s, line(u"'a'"_s, u"\t'a'"_s)}));

// Both explanations keep 28 characters and then '...'. For <n> these are
// 'Urlaub_<\d{4}>-<\d{2}>-<\d{2'. For <n1> the opening bracket counts among the 28, so one pattern
// character fewer shows, and the closing bracket follows the dots.
TEST(DefinitionOverviewGroups, LongTextsAreCut)
{
    OverviewInputs inputs = inputsFor(u"<n><n1>"_s);
    inputs.namePattern = LongPattern;
    inputs.nameGroups = translatePattern(LongPattern, u'n').groupList;
    EXPECT_EQ(definitionOverview(inputs, evenWidth),
              line(u"<n>"_s, u"\tUrlaub_<\\d{4}>-<\\d{2}>-<\\d{2..."_s) +
                  line(u"<n1>"_s, u"\t<Urlaub_<\\d{4}>-<\\d{2}>-<\\d{...>"_s));
}

// The column is filled with blanks and cut where the next character would
// reach 120 pixels, whatever the single widths.
TEST(DefinitionOverviewColumn, FollowsTheCharacterWidths)
{
    // A W is 50 pixels and a blank 7. '<W>' takes 70 pixels, seven blanks bring it to 119, and an
    // eighth would reach 126, so seven blanks come before ' ='. In '<WWW>' the second W ends at
    // 110 and the third would pass 120, which leaves '<WW'.
    const CharWidth width = [](QChar c) { return c == u'W' ? 50 : c == u' ' ? 7 : 10; };
    const QString text = definitionOverview(inputsFor(u"<W><WWW>"_s), width);
    // Neither element is known, so both lines have an empty explanation.
    EXPECT_EQ(text, u"<W>        =\r\n<WW =\r\n"_s);
}

} // namespace
} // namespace namenswerk
