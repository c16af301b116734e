// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/played_file_systems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace namenswerk::test {

namespace {

// Every call fails with EINVAL and touches neither path, so the rename that refuses to replace
// acts as if this file system lacked it.
int refuseNoReplace(const char *, const char *)
{
    return EINVAL;
}

// Every hard link fails with EPERM, as on a file system without links.
int refuseLink(const char *, const char *)
{
    return EPERM;
}

// The path of what the folder holds under the path's name in any spelling;
// empty when it holds nothing of that name.
QByteArray heldSpelling(const char *path)
{
    // Splits the path into folder and name. Hidden and system entries are listed too, so dot files
    // count as held. Example: for "/t/A.TXT" in a folder holding "a.txt" the result is "/t/a.txt".
    const QFileInfo info(QFile::decodeName(path));
    const QStringList names =
        QDir(info.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            return QFile::encodeName(info.path() + u'/' + name);
        }
    }
    return {};
}

int blindRename(const char *from, const char *to)
{
    // A target held in any spelling gives EEXIST, so renaming "a.txt" to "A.txt" fails while
    // "a.txt" is there.
    return heldSpelling(to).isEmpty() ? platform::systemRenameSteps().rename(from, to) : EEXIST;
}

int blindLink(const char *from, const char *to)
{
    return heldSpelling(to).isEmpty() ? platform::systemRenameSteps().link(from, to) : EEXIST;
}

int blindClaim(const char *path)
{
    return heldSpelling(path).isEmpty() ? platform::systemRenameSteps().claim(path) : EEXIST;
}

bool blindSameFile(const char *first, const char *second)
{
    // Both paths are first turned into their held spelling, so "X.JPG" and "x.jpg" compare as the
    // one file; a path the folder does not hold makes the answer false.
    const QByteArray one = heldSpelling(first);
    const QByteArray other = heldSpelling(second);
    return !one.isEmpty() && !other.isEmpty() &&
           platform::systemRenameSteps().sameFile(one.constData(), other.constData());
}

} // namespace

platform::RenameSteps claimOnlySteps()
{
    // Only claim and sameFile keep the system steps.
    return withoutLinks(platform::systemRenameSteps());
}

platform::RenameSteps withoutLinks(platform::RenameSteps steps)
{
    steps.rename = refuseNoReplace;
    steps.link = refuseLink;
    return steps;
}

platform::RenameSteps caseBlindSteps()
{
    // Starts from the system steps, so members not set below behave as on this machine.
    platform::RenameSteps steps = platform::systemRenameSteps();
    steps.rename = blindRename;
    steps.link = blindLink;
    steps.claim = blindClaim;
    steps.sameFile = blindSameFile;
    return steps;
}

} // namespace namenswerk::test
