// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/name_engine.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// A list whose files all exist (size 1 unit) unless named "missing…".
FileList listOf(const QStringList &names)
{
    // Each path gets FileFacts from this lambda: ordinary names get fixed facts, and any path
    // containing "missing" gets default FileFacts{}, which the "missing files are unavailable"
    // case expects to end as Unavailable. The 1920 and 1080 values are what the picture-token case
    // reads back through <px> and <py>. The date-mask case expects these same facts to give
    // 2017/07.
    FileList list([](const QString &path) {
        FileFacts facts{1'500'000'000, 1, 1920, 1080};
        if (path.contains(u"missing"_s)) {
            facts = FileFacts{};
        }
        return facts;
    });
    // Bare names are taken relative to this folder. The backslash cases build their dropped paths
    // on the same "/fotos/" folder.
    list.currentFolder = u"/fotos/"_s;
    for (const QString &name : names) {
        list.addPathLine(name, true);
    }
    return list;
}

// An empty name pattern ({}) is used throughout to reach every entry, since those cases expect no
// Filter status.
RenameSettings rules(const QString &name, const QString &templateText)
{
    RenameSettings settings;
    settings.regFindname = name;
    settings.regReplace = templateText;
    return settings;
}

// A pair of new name and status that gtest can compare with the defaulted == and print through the
// PrintTo below. Failures show the status as its integer value.
struct Outcome {
    QString newName;
    EntryStatus status;
    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &o, std::ostream *os)
{
    *os << o.newName.toStdString() << " (" << static_cast<int>(o.status) << ")";
}

// The order matters. The inputs are handed to the engine first, then the list asks for a
// Names-level refresh so that refresh recomputes names and does not only redo statuses. The
// outcomes are read back in list order. The same engine and list can be passed again with other
// settings, as the counter and chain tests do.
std::vector<Outcome> outcomes(NameEngine &engine, FileList &list, const RenameSettings &settings)
{
    engine.setInputs(settings);
    list.requestRefresh(RefreshLevel::Names);
    engine.refresh(list, settings);
    std::vector<Outcome> result;
    for (const FileEntry &entry : list.entries()) {
        result.push_back({entry.newName, entry.status});
    }
    return result;
}

// The label only serves PrintTo. The instantiation below names the generated tests by index.
struct PipelineCase {
    const char *label;
    QStringList oldNames;
    RenameSettings settings;
    std::vector<Outcome> expected;
};

void PrintTo(const PipelineCase &c, std::ostream *os)
{
    *os << c.label;
}

class Pipeline : public testing::TestWithParam<PipelineCase> {};

TEST_P(Pipeline, ComputesNamesAndStatuses)
{
    const PipelineCase &c = GetParam();
    NameEngine engine;
    FileList list = listOf(c.oldNames);
    EXPECT_EQ(outcomes(engine, list, c.settings), c.expected);
}

// txtFind is applied before the template and txtReplace after it, as rules of the form
// "find>replace" joined by "|". Example: "one two.txt" with "one>eins|two>zwei" becomes "eins
// zwei". The template "<n2>-<n1>.<e>" then gives "zwei-eins.txt", and "-> + " turns that into
// "zwei + eins.txt".
RenameSettings withLists(RenameSettings settings, const QString &initial, const QString &final)
{
    settings.txtFind = initial;
    settings.txtReplace = final;
    return settings;
}

// The case for this helper expects name mode 4 to turn "hello world" into "Hello World" and "skip"
// into "Skip", and extension mode 1 to turn "TXT" into "txt".
RenameSettings withCase(RenameSettings settings, int nameCase, int extensionCase)
{
    settings.filenameCase = nameCase;
    settings.fileextCase = extensionCase;
    return settings;
}

// With "txt" as the extension pattern, an entry whose extension does not match, such as b.doc,
// gets Filter and keeps its old name.
RenameSettings withExtensionPattern(RenameSettings settings, const QString &pattern)
{
    settings.regFindext = pattern;
    return settings;
}

using S = EntryStatus;

// Worked traces. In "IMG_<\d+>" the whole pattern is n1 and the digits are n2. notes.txt does not
// match, so it is filtered and takes no counter value: the third entry gets 0002. In the chain
// case, a→b and b→c hit old names of other ready entries and become Chain, while c→d is free.
// Listed from the end, c→d goes first, which frees c for b and then b for a. The x/y swap stays
// Chain in either order.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pipeline,
    testing::Values(PipelineCase{"groups and counter",
                                 {u"IMG_0001.JPG"_s, u"notes.txt"_s, u"IMG_0002.JPG"_s},
                                 rules(u"IMG_<\\d+>"_s, u"Foto_<n2>_<c4>.<e>"_s),
                                 {{u"Foto_0001_0001.JPG"_s, S::Ok},
                                  {u"notes.txt"_s, S::Filter},
                                  {u"Foto_0002_0002.JPG"_s, S::Ok}}},
                    PipelineCase{"duplicates across a group of three",
                                 {u"a1.txt"_s, u"a2.txt"_s, u"a3.txt"_s, u"b.doc"_s},
                                 rules({}, u"x.<e>"_s),
                                 {{u"x.txt"_s, S::DuplicateName},
                                  {u"x.txt"_s, S::DuplicateName},
                                  {u"x.txt"_s, S::DuplicateName},
                                  {u"x.doc"_s, S::Ok}}},
                    PipelineCase{"letter case makes names different",
                                 {u"A.txt"_s, u"a.txt"_s},
                                 rules({}, u"*"_s),
                                 {{u"A.txt"_s, S::Ok}, {u"a.txt"_s, S::Ok}}},
                    PipelineCase{"invalid names are judged by their file part",
                                 {u"x.txt"_s, u"y.txt"_s},
                                 withLists(rules({}, u"<n>.<e>"_s), u"x>a:b|y>sub\\b"_s, {}),
                                 {{u"a:b.txt"_s, S::InvalidName}, {u"sub/b.txt"_s, S::Ok}}},
                    PipelineCase{"an empty group gives an empty name",
                                 {u"abc"_s},
                                 rules(u"<x*>abc"_s, u"<n1>"_s),
                                 {{u""_s, S::EmptyName}}},
                    PipelineCase{"missing files are unavailable",
                                 {u"missing.txt"_s},
                                 rules({}, u"new.<e>"_s),
                                 {{u"new.txt"_s, S::Unavailable}}},
                    PipelineCase{"unbalanced pattern is a search error for every entry",
                                 {u"a.txt"_s},
                                 rules(u"<a<b>"_s, u"*"_s),
                                 {{u"-"_s, S::SearchError}}},
                    PipelineCase{"uncompilable pattern is a search error",
                                 {u"a.txt"_s},
                                 rules(u"[a"_s, u"*"_s),
                                 {{u"-"_s, S::SearchError}}},
                    PipelineCase{"template error spares filtered entries",
                                 {u"a.txt"_s, u"b.txt"_s},
                                 rules(u"a"_s, u"<n>?"_s),
                                 {{u"-"_s, S::TokenError}, {u"-"_s, S::Filter}}},
                    PipelineCase{"replacement lists before and after the template",
                                 {u"one two.txt"_s},
                                 withLists(rules(u"<*> <*>"_s, u"<n2>-<n1>.<e>"_s),
                                           u"one>eins|two>zwei"_s, u"-> + "_s),
                                 {{u"zwei + eins.txt"_s, S::Ok}}},
                    PipelineCase{"case modes for name and extension",
                                 {u"hello world.TXT"_s, u"skip.me"_s},
                                 withCase(rules({}, u"<n>.<e>"_s), 4, 1),
                                 {{u"Hello World.txt"_s, S::Ok}, {u"Skip.me"_s, S::Ok}}},
                    PipelineCase{"dots and blanks at the end of a name are dropped",
                                 {u"x.txt"_s},
                                 rules({}, u"name. "_s),
                                 {{u"name"_s, S::Ok}}},
                    PipelineCase{"a subfolder in front of the name",
                                 {u"a.jpg"_s},
                                 rules({}, u"Fotos\\<n>.<e>"_s),
                                 {{u"Fotos/a.jpg"_s, S::Ok}}},
                    PipelineCase{"a lone leading backslash is dropped",
                                 {u"a.jpg"_s},
                                 rules({}, u"\\<n>.<e>"_s),
                                 {{u"a.jpg"_s, S::Ok}}},
                    PipelineCase{"a chain and a swap wait for the chains option",
                                 {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"x.txt"_s, u"y.txt"_s},
                                 rules({}, u"<n=a:b><n=b:c><n=c:d><n=x:y><n=y:x>.<e>"_s),
                                 {{u"b.txt"_s, S::Chain},
                                  {u"c.txt"_s, S::Chain},
                                  {u"d.txt"_s, S::Ok},
                                  {u"y.txt"_s, S::Chain},
                                  {u"x.txt"_s, S::Chain}}},
                    PipelineCase{"a chain listed from its end succeeds in list order",
                                 {u"c.txt"_s, u"b.txt"_s, u"a.txt"_s, u"y.txt"_s, u"x.txt"_s},
                                 rules({}, u"<n=a:b><n=b:c><n=c:d><n=x:y><n=y:x>.<e>"_s),
                                 {{u"d.txt"_s, S::Ok},
                                  {u"c.txt"_s, S::Ok},
                                  {u"b.txt"_s, S::Ok},
                                  {u"x.txt"_s, S::Chain},
                                  {u"y.txt"_s, S::Chain}}},
                    PipelineCase{"the old name of a filtered entry makes no chain",
                                 {u"a.txt"_s, u"b.doc"_s},
                                 withExtensionPattern(rules({}, u"b.doc"_s), u"txt"_s),
                                 {{u"b.doc"_s, S::Ok}, {u"b.doc"_s, S::Filter}}},
                    PipelineCase{"the old name of a duplicate makes no chain",
                                 {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s},
                                 rules({}, u"<n=a:b><n=b:x><n=c:x>.<e>"_s),
                                 {{u"b.txt"_s, S::Ok},
                                  {u"x.txt"_s, S::DuplicateName},
                                  {u"x.txt"_s, S::DuplicateName}}},
                    PipelineCase{"picture tokens",
                                 {u"p.png"_s},
                                 rules({}, u"<px>x<py>_<px1>.<px3>_<py2>.<e>"_s),
                                 {{u"1920x1080_1.920_1.png"_s, S::Ok}}}),
    [](const testing::TestParamInfo<PipelineCase> &param) { return std::to_string(param.index); });

// The ignored middle entry shows counter 000 and consumes no number, so c.txt gets 002. Both <c>
// tokens in one name show the same value.
TEST(NameEngine, IgnoredEntriesGiveTheirCounterBack)
{
    NameEngine engine;
    FileList list = listOf({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    list.at(1).ignored = true;
    const auto result = outcomes(engine, list, rules({}, u"<c>-<c>.<e>"_s));
    EXPECT_EQ(result[0], (Outcome{u"001-001.txt"_s, S::Ok}));
    EXPECT_EQ(result[1], (Outcome{u"000-000.txt"_s, S::Ignored}));
    EXPECT_EQ(result[2], (Outcome{u"002-002.txt"_s, S::Ok}));
    EXPECT_EQ(list.nameTrace(0), u"<C>=001 '-' <C>=001 '.' <E>=txt"_s);
}

struct CounterCase {
    const char *label;
    int start;
    int step;
    bool perFolder;
    QStringList expected; // for a.txt, b.txt, c.txt of /fotos/, x.txt and y.txt of /tag2/, d.txt
};

// The counter adds its step from one counted entry to the next, in list
// order; per folder, each folder counts on its own from the start value,
// however the folders alternate. An ignored entry gives its number back.
TEST(NameEngine, CounterStepsAndStartsAgainInEachFolder)
{
    // Entries in list order: a, b and d are in /fotos/, x and y in /tag2/, and c (index 2) is
    // ignored, giving 00. Counting down from 2 with step -1 gives 02, 01, then 00, -01 and -02 for
    // x, y and d; the width of 2 excludes the minus sign. Per folder, d continues /fotos/ at 03
    // although /tag2/ entries come between.
    const std::vector<CounterCase> cases{
        {"plain", 1, 1, false, {u"01"_s, u"02"_s, u"00"_s, u"03"_s, u"04"_s, u"05"_s}},
        {"step 10", 10, 10, false, {u"10"_s, u"20"_s, u"00"_s, u"30"_s, u"40"_s, u"50"_s}},
        {"counting down below 0",
         2,
         -1,
         false,
         {u"02"_s, u"01"_s, u"00"_s, u"00"_s, u"-01"_s, u"-02"_s}},
        {"per folder", 1, 1, true, {u"01"_s, u"02"_s, u"00"_s, u"01"_s, u"02"_s, u"03"_s}},
        {"per folder with a step",
         5,
         5,
         true,
         {u"05"_s, u"10"_s, u"00"_s, u"05"_s, u"10"_s, u"15"_s}},
    };
    for (const CounterCase &c : cases) {
        SCOPED_TRACE(c.label);
        FileList list = listOf(
            {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"/tag2/x.txt"_s, u"/tag2/y.txt"_s, u"d.txt"_s});
        list.at(2).ignored = true;
        NameEngine engine;
        // The start value is set on the engine, not in RenameSettings.
        engine.counterStart = c.start;
        RenameSettings settings = rules({}, u"<c2>"_s);
        settings.counterStep = c.step;
        settings.counterPerFolder = c.perFolder;
        QStringList names;
        for (const Outcome &outcome : outcomes(engine, list, settings)) {
            names.append(outcome.newName);
        }
        EXPECT_EQ(names, c.expected);
        // The trace shows the number the entry got.
        EXPECT_EQ(list.nameTrace(5), QString(u"<C>="_s + c.expected[5]));
    }
}

// Traces are made when asked for, from the inputs of the last recomputation:
// later input changes do not reach them, and the list may ask after the
// engine is gone.
TEST(NameEngine, TracesComeFromTheLastRecomputation)
{
    // Entry 1 is ignored, yet its trace still shows counter 000 between the 007 and 008 of its
    // neighbours.
    FileList list = listOf({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    list.at(1).ignored = true;
    {
        NameEngine engine;
        engine.counterStart = 7;
        outcomes(engine, list, rules({}, u"<c>-<n>.<e>"_s));
        // The template is changed after the refresh and the engine then goes out of scope. The
        // checks below expect neither to affect the traces.
        engine.setTemplate(u"x"_s);
    }
    EXPECT_EQ(list.nameTrace(0), u"<C>=007 '-' <N>=a '.' <E>=txt"_s);
    EXPECT_EQ(list.nameTrace(1), u"<C>=000 '-' <N>=b '.' <E>=txt"_s);
    EXPECT_EQ(list.nameTrace(2), u"<C>=008 '-' <N>=c '.' <E>=txt"_s);
    // Index 3 is past the three entries; the trace there is "-".
    EXPECT_EQ(list.nameTrace(3), u"-"_s);
}

TEST(NameEngine, CounterStartAndWidth)
{
    NameEngine engine;
    engine.counterStart = 12345;
    FileList list = listOf({u"a.txt"_s});
    // A width narrower than the number keeps its last digits, so 12345 gives 345 at width 3; a
    // wider one pads with zeros, giving 0012345 at width 7.
    EXPECT_EQ(outcomes(engine, list, rules({}, u"<c3>"_s))[0].newName, u"345"_s);
    EXPECT_EQ(outcomes(engine, list, rules({}, u"<c7>"_s))[0].newName, u"0012345"_s);
}

TEST(NameEngine, TracesShowEveryElement)
{
    NameEngine engine;
    FileList list = listOf({u"IMG_12.jpg"_s, u"other.jpg"_s});
    // <n2=12:twelve> is a condition on group n2: it yields "twelve" when n2 is "12". The trace
    // marks it as N2?.
    outcomes(engine, list, rules(u"IMG_<\\d+>"_s, u"<n2=12:twelve>_<n2>.<e>"_s));
    EXPECT_EQ(list.nameTrace(0), u"<N2?>=twelve '_' <N2>=12 '.' <E>=jpg"_s);
    // other.jpg does not match the pattern. It gets no trace ("-") and keeps its old name.
    EXPECT_EQ(list.nameTrace(1), u"-"_s);
    EXPECT_EQ(list.at(1).newName, u"other.jpg"_s);
}

TEST(NameEngine, ExtensionFlagsFollowTheNewNames)
{
    NameEngine engine;
    FileList list = listOf({u"a.txt"_s, u"b.txt"_s});
    outcomes(engine, list, rules({}, u"<n>.<e>"_s));
    // The flags are rebuilt on each recomputation. After switching to a template without an
    // extension, SomeWithExtension must be cleared.
    EXPECT_TRUE(engine.extensionFlags().has(SomeWithExtension));
    EXPECT_FALSE(engine.extensionFlags().has(SomeWithoutExtension));
    outcomes(engine, list, rules({}, u"<n>"_s));
    EXPECT_FALSE(engine.extensionFlags().has(SomeWithExtension));
    EXPECT_TRUE(engine.extensionFlags().has(SomeWithoutExtension));
}

TEST(NameEngine, StatusPassKeepsRenameResultsUntilNamesAreRecomputed)
{
    NameEngine engine;
    FileList list = listOf({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    const RenameSettings settings = rules({}, u"x<n>.<e>"_s);
    outcomes(engine, list, settings);
    // Results are set by hand here. A Statuses-level refresh must keep them and count them, and
    // only the Names-level refresh at the end puts entry 0 back to Ok.
    list.at(0).status = S::Renamed;
    list.at(1).status = S::RenameFailed;
    list.at(2).ignored = true;
    list.requestRefresh(RefreshLevel::Statuses);
    engine.refresh(list, settings);
    EXPECT_EQ(list.at(0).status, S::Renamed);
    EXPECT_EQ(list.at(1).status, S::RenameFailed);
    EXPECT_EQ(list.at(2).status, S::Ignored);
    EXPECT_EQ(list.renamedCount, 1);
    EXPECT_EQ(list.failedCount, 1);
    list.requestRefresh(RefreshLevel::Names);
    engine.refresh(list, settings);
    EXPECT_EQ(list.at(0).status, S::Ok);
}

// Ready entries whose new names are old names of other ready entries would
// fail in a run that takes the list in order; the option orders them.
TEST(NameEngine, ChainsWaitForTheOptionAndAreCountedInEveryPass)
{
    NameEngine engine;
    FileList list = listOf({u"001.txt"_s, u"002.txt"_s, u"003.txt"_s});
    RenameSettings settings = rules({}, u"<c>.<e>"_s);
    // With start 2, 001→002 and 002→003 land on old names of other ready entries, so both become
    // Chain. 004 is free, so only one entry is ready.
    engine.counterStart = 2;
    EXPECT_EQ(outcomes(engine, list, settings),
              (std::vector<Outcome>{
                  {u"002.txt"_s, S::Chain}, {u"003.txt"_s, S::Chain}, {u"004.txt"_s, S::Ok}}));
    EXPECT_EQ(list.readyCount, 1);
    EXPECT_TRUE(engine.summary().endsWith(
        u", 1 Datei ist bereit zum Umbenennen, 2 Dateien warten auf \"Ketten und Tausch "
        u"auflösen\"."_s))
        << engine.summary().toStdString();

    // A status-only pass keeps the Chain statuses and sets chainCount to 2 again.
    list.requestRefresh(RefreshLevel::Statuses);
    engine.refresh(list, settings);
    EXPECT_EQ(list.at(0).status, S::Chain);
    EXPECT_EQ(list.chainCount, 2);

    // With resolveChains set, all three entries become ready and no chains are counted.
    settings.resolveChains = true;
    EXPECT_EQ(outcomes(engine, list, settings),
              (std::vector<Outcome>{
                  {u"002.txt"_s, S::Ok}, {u"003.txt"_s, S::Ok}, {u"004.txt"_s, S::Ok}}));
    EXPECT_EQ(list.readyCount, 3);
    EXPECT_EQ(list.chainCount, 0);
}

// One folder named in two spellings is one folder: entries whose files
// would get the same path are duplicates, however the list names them.
TEST(NameEngine, DuplicatesAreFoundAcrossSpellingsOfOneFolder)
{
    test::TempFolder disk;
    const QString folder = disk.path();
    disk.write(u"sub/b.txt"_s);
    // "link" is a symbolic link to the temp folder itself, so paths through it name the same
    // folder.
    ASSERT_TRUE(QFile::link(folder, disk.file(u"link"_s)));
    const QString savedWorkingFolder = QDir::currentPath();
    // The working folder is changed so that the list's "./" folder line resolves to the temp
    // folder. It is restored right after the refresh.
    ASSERT_TRUE(QDir::setCurrent(folder));

    // A remembered list whose folder line is the working folder, with one
    // bare name and others by their whole paths.
    FileList list = listOf({});
    list.currentFolder = u"./"_s;
    // Every line below except the last resolves to the temp folder. The paths written through
    // "./", "sub/..", the link and the bare name all name it.
    for (const QString &line :
         QStringList{u"x.txt"_s, folder + u"y.txt"_s, folder + u"./w.txt"_s,
                     disk.file(u"link/v.txt"_s), folder + u"sub/b.txt"_s,
                     folder + u"sub/../u.txt"_s, disk.file(u"elsewhere/t.txt"_s)}) {
        list.addPathLine(line, true);
    }
    NameEngine engine;
    // "sub/z.txt" for u.txt goes where the file of sub/ becomes "z.txt".
    const auto result = outcomes(engine, list, rules({}, u"<n=u:sub/>z.txt"_s));
    ASSERT_TRUE(QDir::setCurrent(savedWorkingFolder));

    EXPECT_EQ(result, (std::vector<Outcome>{{u"z.txt"_s, S::DuplicateName},
                                            {u"z.txt"_s, S::DuplicateName},
                                            {u"z.txt"_s, S::DuplicateName},
                                            {u"z.txt"_s, S::DuplicateName},
                                            {u"z.txt"_s, S::DuplicateName},
                                            {u"sub/z.txt"_s, S::DuplicateName},
                                            {u"z.txt"_s, S::Ok}}));
    EXPECT_EQ(list.readyCount, 1);
}

// Names as the system has them, where a backslash is a character (files
// unpacked from archives made on Windows), and the rules that act on them.
struct LiteralCase {
    const char *label;
    QString oldName;
    RenameSettings settings;
    Outcome expected;
};

void PrintTo(const LiteralCase &c, std::ostream *os)
{
    *os << c.label;
}

class BackslashInOldName : public testing::TestWithParam<LiteralCase> {};

TEST_P(BackslashInOldName, IsACharacterOfTheName)
{
    const LiteralCase &c = GetParam();
    NameEngine engine;
    FileList list = listOf({});
    // Dropped files are used here so that the old name keeps its backslashes as characters, which
    // the ASSERT checks before the engine runs.
    list.addDroppedFiles({u"/fotos/"_s + c.oldName});
    ASSERT_EQ(list.at(0).oldName, c.oldName);
    EXPECT_EQ(outcomes(engine, list, c.settings).at(0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackslashInOldName,
    testing::Values(LiteralCase{"the default template keeps the name",
                                u"Fotos\\2019\\IMG_1.jpg"_s,
                                rules({}, u"*"_s),
                                {u"Fotos\\2019\\IMG_1.jpg"_s, S::Ok}},
                    LiteralCase{"name and extension tokens keep it",
                                u"notes\\todo.txt"_s,
                                rules({}, u"<n>.<e>"_s),
                                {u"notes\\todo.txt"_s, S::Ok}},
                    LiteralCase{"a backslash typed in the template is a folder",
                                u"notes\\todo.txt"_s,
                                rules({}, u"Archiv\\<n>.<e>"_s),
                                {u"Archiv/notes\\todo.txt"_s, S::Ok}},
                    LiteralCase{"so is a slash typed in the template",
                                u"notes\\todo.txt"_s,
                                rules({}, u"Archiv/<n>.<e>"_s),
                                {u"Archiv/notes\\todo.txt"_s, S::Ok}},
                    LiteralCase{"a date mask with a backslash makes folders",
                                u"a.txt"_s,
                                rules({}, u"<d%yyyy\\%mm>\\<n>.<e>"_s),
                                {u"2017/07/a.txt"_s, S::Ok}},
                    LiteralCase{"a search text finds the character",
                                u"Fotos\\2019\\IMG_1.jpg"_s,
                                withLists(rules({}, u"*"_s), u"/\\>_"_s, {}),
                                {u"Fotos_2019_IMG_1.jpg"_s, S::Ok}},
                    LiteralCase{"a backslash put in by a replacement is a folder",
                                u"a_b.txt"_s,
                                withLists(rules({}, u"*"_s), {}, u"_>\\"_s),
                                {u"a/b.txt"_s, S::Ok}},
                    LiteralCase{"a pattern matches the character",
                                u"notes\\todo.txt"_s,
                                rules(u"<<*>\\\\<*>>"_s, u"<n3>-<n2>.<e>"_s),
                                {u"todo-notes.txt"_s, S::Ok}},
                    LiteralCase{"a condition compares with the character",
                                u"notes\\todo.txt"_s,
                                rules({}, u"<n=notes\\todo:yes>.<e>"_s),
                                {u"yes.txt"_s, S::Ok}},
                    LiteralCase{"the extension is taken after the last dot, backslash or not",
                                u"a.b\\c"_s,
                                rules({}, u"<e>"_s),
                                {u"b\\c"_s, S::Ok}}),
    [](const testing::TestParamInfo<LiteralCase> &param) { return std::to_string(param.index); });

} // namespace
} // namespace namenswerk
