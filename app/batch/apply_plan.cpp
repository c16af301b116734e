// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch/batch_commands.h"
#include "app/batch/option_answers.h"
#include "app/batch/progress_line.h"
#include "rename/rename_run.h"

namespace namenswerk::batch {

using namespace Qt::StringLiterals;

namespace {

// Entries the run left out, as it would have failed them without the option.
void reportChains(int chained)
{
    // Picks the singular or plural sentence, fills the outer %1 with it and %2 with the numeric
    // value of EntryStatus::Chain; for chained 3 the line begins "3 entries were left out: their
    // new names are old names of other entries of this run".
    printError(u"%1 of this run (status %2); --resolve-chains renames them"_s.arg(
        chained == 1
            ? u"1 entry was left out: its new name is the old name of another entry"_s
            : u"%1 entries were left out: their new names are old names of other entries"_s.arg(
                  chained),
        QString::number(int(EntryStatus::Chain))));
}

// Entries the run left out because their names would lack what the
// template asks for.
void reportMissingData(int lacking)
{
    // Built like the chain message, with EntryStatus::MissingData as the status number and a
    // pointer to the conditional template form.
    printError(
        u"%1 (status %2); a conditional form such as <m:artist=:...> says what they "
        u"get instead"_s.arg(
            lacking == 1
                ? u"1 entry was left out: its file lacks data the template asks for"_s
                : u"%1 entries were left out: their files lack data the template asks for"_s.arg(
                      lacking),
            QString::number(int(EntryStatus::MissingData))));
}

// Entries that the run leaves out although the rules meant to rename them,
// counted before the run, whose status pass counts anew.
struct LeftOut {
    int chained = 0;
    int lacking = 0;

    // Copies the list's chain and missing-data counts once, so later changes to the list leave
    // these numbers as they were.
    explicit LeftOut(const FileList &list)
        : chained(list.chainCount), lacking(list.missingDataCount)
    {
    }

    // True when there were any.
    bool report() const
    {
        if (chained > 0) {
            reportChains(chained);
        }
        if (lacking > 0) {
            reportMissingData(lacking);
        }
        return chained > 0 || lacking > 0;
    }
};

} // namespace

int applyPlan(ComputedPlan &plan, const BatchOptions &options)
{
    const LeftOut leftOut(plan.list);
    // With no entry ready, no rename run starts, so no lock, journal or record is touched; the
    // plan is still printed, and 2 chained entries alone still make the exit StepFailed.
    if (plan.list.readyCount == 0) {
        // The run would still warn about extensions that no file loses.
        printPlan(plan, options.json);
        return leftOut.report() ? StepFailed : Success;
    }
    OptionAnswers answers(options.allowExtensionLoss, options.createFolders, options.noJournal);
    ProgressLine progress(u"renaming %1 files"_s.arg(plan.list.readyCount));
    const RunResult result = renameRun(
        {plan.list, plan.engine, plan.rules.settings, answers, plan.settingsFolder, nullptr});
    // Stopped before any message or plan is printed, however the run ended.
    progress.stop();
    // The two ends that leave every file untouched return BadUsage before printPlan, so standard
    // output stays empty for them.
    if (result.end == RunEnd::FolderBusy) {
        printFolderBusy(plan.settingsFolder, result.lockObstacle);
        return BadUsage;
    }
    if (result.end == RunEnd::OtherRunDied) {
        printError(u"another run with the settings folder '%1' died half-way and can be undone "
                   u"now (--undo); nothing was renamed"_s.arg(plan.settingsFolder));
        return BadUsage;
    }

    // Printed for every remaining end, with the statuses the run left on the list.
    printPlan(plan, options.json);
    if (result.end == RunEnd::NoJournal) {
        printError(u"no journal can be created in '%1', so a killed run could not be undone; "
                   u"nothing was renamed (--no-journal renames anyway)"_s.arg(plan.settingsFolder));
        return StepFailed;
    }
    // Renamed is the only end that gets past here; any other end not handled above is reported as
    // extension loss.
    if (result.end != RunEnd::Renamed) {
        printError(u"the new names would lose their extensions; nothing was renamed "
                   u"(--allow-extension-loss renames anyway)"_s);
        return StepFailed;
    }
    // A full journal ends the run part-way: result.renamed files were renamed before the stop.
    if (result.journalFull) {
        printError(u"no room for the journal in '%1': the run stopped after %2 renamed files, "
                   u"all of which can be undone (--undo)"_s.arg(plan.settingsFolder)
                       .arg(result.renamed));
        return StepFailed;
    }
    // Checked only when something was renamed; the journal sentence is added only when the journal
    // was kept.
    if (result.renamed > 0 && !result.recorded) {
        printError(u"warning: the record for undo could not be written to '%1'%2"_s.arg(
            plan.settingsFolder,
            result.journalKept ? u"; its journal stays there for the next run"_s : QString()));
        return StepFailed;
    }
    // The hint appears only when every failure was of this kind: 2 failed with 2 on own names
    // prints it, 3 failed with 2 does not; the exit below is StepFailed either way.
    if (result.failedOnOwnNames > 0 && result.failedOnOwnNames == result.failed) {
        printError((result.failed == 1 ? u"1 entry failed only because its new name was the old "
                                         u"name of another entry"_s
                                       : u"%1 entries failed only because their new names were "
                                         u"old names of other entries"_s.arg(result.failed)) +
                   u" of this run; --resolve-chains orders such renames"_s);
    }
    // Reported last, after the plan and any run message; left-out entries fail the exit even when
    // every ready entry was renamed.
    const bool someLeftOut = leftOut.report();
    return result.failed > 0 || result.stopped || someLeftOut ? StepFailed : Success;
}

} // namespace namenswerk::batch
