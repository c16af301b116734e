// SPDX-License-Identifier: GPL-3.0-or-later
// The window's long waits, as the user meets them on the offscreen platform:
// Ctrl+Enter on a list of ready files until the list shows the new statuses,
// against a plain loop of renameat2(RENAME_NOREPLACE) calls relative to the
// open folder in the same rounds; the start with a remembered list of 100,000
// real files until the window shows it; and "Ordner hinzufügen" on a folder of
// as many files until the window shows them, against that start (the same
// files, read from a list instead of the folder). `--million` adds runs at
// 1,000,000 files (some minutes).

#include "app/program.h"
#include "bench/window_bench_support.h"
#include "engine/entry_facts.h"
#include "model/file_list.h"
#include "settings/list_file.h"
#include "ui/file_list_view.h"
#include "ui/main_controller.h"
#include "ui/main_window.h"
#include "ui/path_chooser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using namespace namenswerk;

namespace {

// Measured on the steady clock, which never goes back, so a change of the system time during a
// round cannot bend a figure.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Aborts instead of returning, so that no figure is ever reported for a round whose files were not
// made or moved as planned.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "window_bench: %s\n", what);
    std::abort();
}

// Empty photos IMG_NNNNNN.JPG in one folder, with their new names
// photo_NNNNNN.jpg, and a settings folder.
class Photos {
    QTemporaryDir dir_;

public:
    explicit Photos(int count)
        : folder(dir_.path() + u"/files/"_s), settingsFolder(dir_.path() + u"/settings/"_s)
    {
        QDir().mkpath(folder);
        QDir().mkpath(settingsFolder);
        // Each photo is made with openat relative to one open folder descriptor; O_EXCL makes an
        // existing name fail the creation instead of reusing that file.
        const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        for (int number = 1; number <= count; ++number) {
            // Numbers start at 1 and are padded to six digits: 42 gives "000042", so
            // IMG_000042.JPG and photo_000042.jpg; rightJustified does not cut, so 1,000,000
            // simply becomes seven digits.
            const QByteArray digits = QByteArray::number(number).rightJustified(6, '0');
            oldNames.push_back("IMG_" + digits + ".JPG");
            newNames.push_back("photo_" + digits + ".jpg");
            const int fd =
                ::openat(folderFd, oldNames.back().constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) {
                fail("cannot create the photos");
            }
            ::close(fd);
        }
        ::close(folderFd);
    }

    // Seconds for renaming every photo from one set of names to the other.
    double renameAll(const std::vector<QByteArray> &from, const std::vector<QByteArray> &to) const
    {
        const auto start = std::chrono::steady_clock::now();
        // The folder is opened inside the timed span, so each figure holds one open and close
        // besides the renames; RENAME_NOREPLACE turns any clash into an abort instead of a lost
        // photo.
        const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (::renameat2(folderFd, from[i].constData(), folderFd, to[i].constData(),
                            RENAME_NOREPLACE) != 0) {
                fail("renameat2 failed");
            }
        }
        ::close(folderFd);
        return secondsSince(start);
    }

    QString folder;
    QString settingsFolder;
    std::vector<QByteArray> oldNames;
    std::vector<QByteArray> newNames;
};

void repaintList(MainWindow &window)
{
    window.fileListView()->viewport()->repaint();
}

// Each round builds a fresh list, window and controller, so no round meets state left by the one
// before; only the key press and the repaint are timed, and SetIterationTime hands that span to
// the manual timing registered below.
void ctrlEnterUntilStatuses(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const Photos photos(count);
    double runSeconds = 0;
    double loopSeconds = 0;
    for (auto _ : state) {
        // Only the forward loop counts; the backward loop puts the photos back under their old
        // names for the window's list.
        loopSeconds += photos.renameAll(photos.oldNames, photos.newNames);
        photos.renameAll(photos.newNames, photos.oldNames);

        FileList list;
        list.currentFolder = photos.folder;
        for (const QByteArray &name : photos.oldNames) {
            list.addPathLine(QString::fromUtf8(name), true);
        }
        MainWindow window(list);
        bench::SilentRequester requester;
        MainController controller(list, window, requester, photos.settingsFolder);
        window.inputField(control::NamePatternField)->setEditText(u"IMG_<\\d+>"_s);
        window.inputField(control::TemplateField)->setEditText(u"photo_<n2>.jpg"_s);
        window.show();
        window.activateWindow();
        window.inputField(control::NamePatternField)->setFocus();
        list.requestRefresh(RefreshLevel::Names);
        controller.refresh();
        // Pending events are served before the clock starts, so the timed span holds no work
        // queued by showing the window or by the refresh.
        QApplication::processEvents();
        // The timing is only meaningful when every file is ready; otherwise Ctrl+Return would
        // rename fewer files than the loop did.
        if (list.readyCount != count) {
            state.SkipWithError("not every file is ready");
            return;
        }

        const auto start = std::chrono::steady_clock::now();
        QWidget *focused = QApplication::focusWidget();
        // When no widget holds the focus, the key goes to the window itself.
        QTest::keyClick(focused ? focused : &window, Qt::Key_Return, Qt::ControlModifier);
        // repaint() paints the viewport at once, so the figure runs until the list shows the new
        // statuses and not just until the renames end.
        repaintList(window);
        const double spent = secondsSince(start);
        runSeconds += spent;
        state.SetIterationTime(spent);
        if (list.renamedCount != count) {
            state.SkipWithError("not every file was renamed");
            return;
        }
        // Photos and the settings file are put back as they were, so the next round starts from
        // the same files and finds no record of this one.
        photos.renameAll(photos.newNames, photos.oldNames);
        QFile::remove(photos.settingsFolder + u"Brindlewick.ini"_s);
    }
    // Sums over all rounds: 0.6 s of runs against 0.2 s of loops gives 3.0; loop_ms is the mean
    // loop per round, 0.2 s over 3 rounds giving about 66.7.
    state.counters["run_vs_loop"] = runSeconds / loopSeconds;
    state.counters["loop_ms"] = loopSeconds * 1e3 / static_cast<double>(state.iterations());
}

// Chooses one folder, without its subfolders.
class FolderChooser final : public PathChooser {
public:
    // Every folder request gets the same folder with false as its second part; a file request gets
    // an empty list.
    explicit FolderChooser(QString folder) : folder_(std::move(folder)) {}
    QStringList chooseFiles(const QString &) override { return {}; }
    std::optional<FolderChoice> chooseFolder(const QString &, bool) override
    {
        return FolderChoice{folder_, false};
    }

private:
    QString folder_;
};

// The photos as the remembered list of the settings folder.
void rememberPhotos(const Photos &photos)
{
    // The facts reader returns empty FileFacts, so writing the remembered list reads nothing from
    // the photos.
    FileList remembered([](const QString &) { return FileFacts{}; });
    remembered.currentFolder = photos.folder;
    for (const QByteArray &name : photos.oldNames) {
        remembered.addPathLine(QString::fromUtf8(name), true);
    }
    if (!writeListFile(remembered, ownListFilePath(photos.settingsFolder), true)) {
        fail("cannot write the list file");
    }
}

// From the start of the program to the window showing the remembered list.
double startSeconds(const Photos &photos, int count, Requester &requester)
{
    // The clock starts before the Program is constructed, so building it, reading the list and the
    // first paint all count.
    const auto start = std::chrono::steady_clock::now();
    StartupOptions options;
    options.settingsFolder = photos.settingsFolder;
    options.instanceName = u"window_bench"_s;
    options.firstArgument = QString::number(count);
    Program program(options, &requester);
    program.start();
    QApplication::processEvents();
    repaintList(program.window());
    // A list read short would make the time meaningless, so the whole benchmark aborts.
    if (program.list().count() != count) {
        fail("the list was not read whole");
    }
    return secondsSince(start);
}

void startWithList(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const Photos photos(count);
    rememberPhotos(photos);
    bench::SilentRequester requester;
    for (auto _ : state) {
        state.SetIterationTime(startSeconds(photos, count, requester));
    }
}

void addFolderUntilShown(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const Photos photos(count);
    rememberPhotos(photos);
    bench::SilentRequester requester;
    FolderChooser chooser(photos.folder);
    double addSeconds = 0;
    double startSecondsSum = 0;
    double longestFreeze = 0;
    for (auto _ : state) {
        // A start is timed in every round as the reference for add_vs_start, under the same cache
        // conditions as the add that follows.
        startSecondsSum += startSeconds(photos, count, requester);

        FileList list(readEntryFactsWithoutPicture);
        MainWindow window(list);
        MainController controller(list, window, requester, photos.settingsFolder);
        controller.setPathChooser(chooser);
        window.show();
        QApplication::processEvents();
        // The longest time the event loop went unserved: how long the
        // window stood frozen at worst.
        QTimer ticks;
        // A 10 ms timer only fires when the event loop is served; the gap between two ticks
        // therefore shows how long the loop stood blocked: an add that blocks for 400 ms makes the
        // next tick record about 0.4 s.
        ticks.setInterval(10);
        auto lastTick = std::chrono::steady_clock::now();
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestFreeze = std::max(longestFreeze, secondsSince(lastTick));
            lastTick = std::chrono::steady_clock::now();
        });
        ticks.start();
        const auto start = std::chrono::steady_clock::now();
        controller.execute(Command::AddFolder);
        repaintList(window);
        const double spent = secondsSince(start);
        // The gap from the last tick to the end is taken by hand, because a freeze lasting to the
        // end of the add would otherwise never be reported by a tick.
        longestFreeze = std::max(longestFreeze, secondsSince(lastTick));
        addSeconds += spent;
        state.SetIterationTime(spent);
        if (list.count() != count) {
            state.SkipWithError("not every file was added");
            return;
        }
    }
    state.counters["add_vs_start"] = addSeconds / startSecondsSum;
    // longestFreeze is the worst over all rounds, set against the mean add time: 0.3 s worst
    // freeze, 3 rounds and 1.5 s of adds give 0.3 × 3 / 1.5 = 0.6.
    state.counters["freeze_vs_add"] =
        longestFreeze * static_cast<double>(state.iterations()) / addSeconds;
}

// Manual time makes each reported figure only the span passed to SetIterationTime, leaving out the
// setup in every round.
void registerAt(int count, int iterations)
{
    benchmark::RegisterBenchmark("ctrlEnterUntilStatuses", ctrlEnterUntilStatuses)
        ->Arg(count)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startWithList", startWithList)
        ->Arg(count)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("addFolderUntilShown", addFolderUntilShown)
        ->Arg(count)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is fixed before QApplication is built, as the platform plugin is chosen at its
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The switch is taken out before benchmark::Initialize parses the arguments, so Google
    // Benchmark never sees an unknown flag.
    const bool million = bench::takeMillionSwitch(argc, argv);
    registerAt(10'000, 3);
    registerAt(100'000, 3);
    if (million) {
        // One round only at a million files, as each takes minutes.
        registerAt(1'000'000, 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
