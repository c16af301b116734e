// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch/batch_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace namenswerk::batch {

using namespace Qt::StringLiterals;

namespace {

// Options that set one rule field to the value that follows them.
struct TextOption {
    // The option's name without leading dashes.
    QString name;
    // Pointer to the RuleOverrides member this option fills, so one loop in readOverrides serves
    // every text option.
    std::optional<QString> RuleOverrides::*field;
};

// Options that switch one rule field on, and their "--no-" partners off.
struct SwitchOption {
    QString on;
    // The partner that sets the field to false; it need not start with "no-", as "first" for "all"
    // shows.
    QString off;
    std::optional<bool> RuleOverrides::*field;
};

// An option taking a whole number, checked against lowest and highest, both inclusive, before the
// field is set.
struct NumberOption {
    QString name;
    std::optional<int> RuleOverrides::*field;
    int lowest;
    int highest;
};

const std::vector<TextOption> &textOptions()
{
    // Built once on the first call; declareOptions and readOverrides both walk this table, so
    // every option declared from it is also read.
    static const std::vector<TextOption> options{
        {u"name"_s, &RuleOverrides::name},
        {u"ext"_s, &RuleOverrides::ext},
        {u"template"_s, &RuleOverrides::templateText},
        {u"find"_s, &RuleOverrides::find},
        {u"replace"_s, &RuleOverrides::replace},
    };
    return options;
}

const std::vector<SwitchOption> &switchOptions()
{
    static const std::vector<SwitchOption> options{
        {u"pattern-case"_s, u"no-pattern-case"_s, &RuleOverrides::patternCase},
        {u"names-only"_s, u"no-names-only"_s, &RuleOverrides::namesOnly},
        {u"find-case"_s, u"no-find-case"_s, &RuleOverrides::findCase},
        {u"all"_s, u"first"_s, &RuleOverrides::replaceAll},
        {u"upper"_s, u"no-upper"_s, &RuleOverrides::upper},
        {u"touch"_s, u"no-touch"_s, &RuleOverrides::touch},
        {u"resolve-chains"_s, u"no-resolve-chains"_s, &RuleOverrides::resolveChains},
        {u"counter-per-folder"_s, u"no-counter-per-folder"_s, &RuleOverrides::counterPerFolder},
    };
    return options;
}

const std::vector<NumberOption> &numberOptions()
{
    static const std::vector<NumberOption> options{
        {u"name-case"_s, &RuleOverrides::nameCase, 0, 5},
        {u"ext-case"_s, &RuleOverrides::extCase, 0, 5},
        {u"counter-start"_s, &RuleOverrides::counterStart, 0, 999999999},
        {u"counter-step"_s, &RuleOverrides::counterStep, -999999999, 999999999},
    };
    return options;
}

// Options not declared here make parser.parse fail with an unknown-option error.
void declareOptions(QCommandLineParser &parser)
{
    for (const QString &flag :
         {u"help"_s, u"version"_s, u"json"_s, u"apply"_s, u"undo"_s, u"dry-run"_s,
          u"allow-extension-loss"_s, u"create-folders"_s, u"no-journal"_s, u"remembered"_s}) {
        parser.addOption(QCommandLineOption(flag));
    }
    for (const QString &valued : {u"list"_s, u"limit"_s, u"settings"_s, u"profile"_s}) {
        // Giving a value name makes the option take a value; the description is left empty.
        parser.addOption(QCommandLineOption(valued, {}, u"value"_s));
    }
    for (const TextOption &option : textOptions()) {
        parser.addOption(QCommandLineOption(option.name, {}, u"value"_s));
    }
    for (const NumberOption &option : numberOptions()) {
        parser.addOption(QCommandLineOption(option.name, {}, u"value"_s));
    }
    for (const SwitchOption &option : switchOptions()) {
        parser.addOption(QCommandLineOption(option.on));
        parser.addOption(QCommandLineOption(option.off));
    }
}

// Returns the number only when the text parses as an int and lies in [lowest, highest]; "6" for
// the range 0 to 5, "abc" or a value beyond int all give nullopt.
std::optional<int> wholeNumber(const QString &text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= lowest && value <= highest ? std::optional<int>(value) : std::nullopt;
}

// Reads the rule options; returns an error line or nothing.
QString readOverrides(const QCommandLineParser &parser, RuleOverrides &overrides)
{
    for (const TextOption &option : textOptions()) {
        if (parser.isSet(option.name)) {
            // Any text, even an empty one, replaces the stored value.
            overrides.*option.field = parser.value(option.name);
        }
    }
    for (const SwitchOption &option : switchOptions()) {
        // A switch given both ways is an error rather than last-wins; the first such pair in table
        // order is the one reported.
        if (parser.isSet(option.on) && parser.isSet(option.off)) {
            return u"--%1 and --%2 exclude each other"_s.arg(option.on, option.off);
        }
        if (parser.isSet(option.on) || parser.isSet(option.off)) {
            // The on form alone stores true and the off form alone false; for example --first
            // alone stores false in replaceAll.
            overrides.*option.field = parser.isSet(option.on);
        }
    }
    for (const NumberOption &option : numberOptions()) {
        if (!parser.isSet(option.name)) {
            continue;
        }
        const auto value = wholeNumber(parser.value(option.name), option.lowest, option.highest);
        if (!value) {
            // For --name-case 6 this reads "--name-case needs a whole number from 0 to 5".
            return u"--%1 needs a whole number from %2 to %3"_s.arg(option.name)
                .arg(option.lowest)
                .arg(option.highest);
        }
        overrides.*option.field = *value;
    }
    // The range of --counter-step admits 0, so it is refused here; an unset step compares unequal
    // to 0 and passes.
    if (overrides.counterStep == 0) {
        return u"--counter-step needs a whole number other than 0"_s;
    }
    return {};
}

// One shared text, so parseCommandLine can recognise this error by comparing strings.
QString noFilesGiven()
{
    return u"no files given"_s;
}

// A path from the command line names the same place from any working
// folder: made absolute, with its links kept as they are.
QString absoluteArgument(const QString &path)
{
    // An empty value stays empty, so a missing --list or --settings can still be told apart from a
    // given one.
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

QString readEntrySources(const QCommandLineParser &parser, BatchOptions &options)
{
    for (const QString &path : parser.positionalArguments()) {
        options.paths.append(absoluteArgument(path));
    }
    options.listFile = absoluteArgument(parser.value(u"list"_s));
    options.remembered = parser.isSet(u"remembered"_s);
    // Counts how many of the three entry sources were given; --list counts when set, even with an
    // empty value.
    const int sources =
        int(!options.paths.isEmpty()) + int(parser.isSet(u"list"_s)) + int(options.remembered);
    // Checked before --limit, so two sources together with a bad limit report the sources.
    if (sources > 1) {
        return u"give the files either as paths, with --list or with --remembered"_s;
    }
    if (parser.isSet(u"limit"_s)) {
        // A limit below 1, or text that is no number, is refused.
        const auto limit = wholeNumber(parser.value(u"limit"_s), 1, 1'000'000'000);
        if (!limit) {
            return u"--limit needs a whole number of at least 1"_s;
        }
        options.limit = *limit;
    }
    // Only undo may run without files; it works from the settings folder alone.
    if (sources == 0 && options.action != Action::Undo) {
        return noFilesGiven();
    }
    return {};
}

QString readAction(const QCommandLineParser &parser, BatchOptions &options)
{
    if (parser.isSet(u"apply"_s) && parser.isSet(u"undo"_s)) {
        return u"--apply and --undo exclude each other"_s;
    }
    // Both together were refused above, so this order decides nothing between them; neither gives
    // Plan.
    options.action = parser.isSet(u"apply"_s)  ? Action::Apply
                     : parser.isSet(u"undo"_s) ? Action::Undo
                                               : Action::Plan;
    options.json = parser.isSet(u"json"_s);
    options.dryRun = parser.isSet(u"dry-run"_s);
    options.allowExtensionLoss = parser.isSet(u"allow-extension-loss"_s);
    options.createFolders = parser.isSet(u"create-folders"_s);
    options.noJournal = parser.isSet(u"no-journal"_s);
    options.settingsFolder = absoluteArgument(parser.value(u"settings"_s));
    options.profile = parser.value(u"profile"_s);
    // --dry-run only narrows --undo; with --apply or the plain plan it is refused.
    if (options.dryRun && options.action != Action::Undo) {
        return u"--dry-run goes with --undo"_s;
    }
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Lets "-apply" be read as "--apply" instead of a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    declareOptions(parser);
    if (!parser.parse(arguments)) {
        // Unknown options and a missing value end here with the parser's own message, and the
        // usage is not shown.
        return {std::nullopt, parser.errorText(), false, false};
    }
    // Help and version are answered before any other check, so they win even over conflicting
    // options.
    if (parser.isSet(u"help"_s) || parser.isSet(u"version"_s)) {
        return {std::nullopt, {}, true, false};
    }
    BatchOptions options;
    // The braced list evaluates all three readers left to right before the loop starts, so every
    // one runs; the first non-empty error in that order is the one returned.
    for (const QString &error : {readAction(parser, options), readEntrySources(parser, options),
                                 readOverrides(parser, options.overrides)}) {
        if (!error.isEmpty()) {
            // The usage follows the error only when the lack of files is the reported problem, for
            // example a bare command with no option at all.
            return {std::nullopt, error, false, options.paths.isEmpty() && error == noFilesGiven()};
        }
    }
    return {options, {}, false};
}

QString usageText()
{
    // A raw string, so the backslash sequences in the plan description print as written.
    return uR"(Usage: namenswerk-batch [OPTIONS] [PATH ...]

Computes new names for files with the rules of Namenswerk and prints the plan,
renames the files (--apply) or undoes the last run (--undo).

Files (one of):
  PATH ...                 the files, in this order, as if dropped on the window
  --list FILE              the paths of a list file (--limit N, default all)
  --remembered             the file list the program remembered

Rules (the current settings of the settings file unless changed here):
  --settings DIR           folder of Brindlewick.ini (default: the program's)
  --profile NAME           a stored profile (name compared without regard to case)
  --name P, --ext P        name and extension pattern
  --template T             target template
  --find LIST, --replace LIST   initial and final search-and-replace lists
  --pattern-case / --no-pattern-case
  --names-only / --no-names-only
  --find-case / --no-find-case
  --all / --first          replace all occurrences or only the first
  --name-case N, --ext-case N   case mode 0 to 5
  --upper / --no-upper     capitalising modes also lower-case other letters
  --counter-start N        the number of the first counted file
  --counter-step N         what the counter adds from file to file (not 0;
                           negative counts down)
  --counter-per-folder / --no-counter-per-folder
                           each folder counts from the start number again
  --touch / --no-touch     set the file date when renaming
  --resolve-chains / --no-resolve-chains
                           order renames so that chains and swaps succeed

Output and actions:
  (default)                the plan: tab-separated entry, path, new, status, text;
                           tabs, line breaks and backslashes in names are written
                           as \t, \n, \r and \\, other control characters as \xHH;
                           status 9 with the text Ok (Änderungsdatum) is ready,
                           but its capture date <a...> is the file date
  --json                   the plan, or the list of --undo, as a JSON array
  --apply                  rename every file whose status is 9 (Ok), then print
                           the plan with 12 (renamed) or 13 (failed); 15 (Kette):
                           the new name is the old name of another file to be
                           renamed, left out unless --resolve-chains; 16 (Angabe
                           fehlt): the file lacks data the template asks for,
                           such as a tag, and no conditional form of the field
                           (<m:artist=:...>) covers it; left out
    --allow-extension-loss   rename even when new names lose their extensions
    --create-folders         create missing subfolders
    --no-journal             rename even where the journal that makes a killed
                             run undoable cannot be created
  --undo [--dry-run]       undo the last recorded run (or only list it): old
                           path, new path, ok or failed for each recorded rename
  --help, --version

Exit codes: 0 success, 1 a rename or undo step failed, files were left out
as chains or for lacking data, the run stopped (also for want of room for its
journal) or its record for undo could not be written, 2 bad usage, unreadable
input, another run working with the same settings folder, or a lock file there
that cannot be taken (nothing was done).
)"_s;
}

} // namespace namenswerk::batch
