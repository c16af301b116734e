// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_tags.h"
#include "engine/camera_fields.h"
#include "engine/capture_date.h"
#include "engine/target_template.h"
#include "model/entry_status.h"

#include <QHashFunctions>
#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

namespace namenswerk {

class EntryMatcher;
struct FileEntry;

// How the counter counts: the number of the first counted entry, what it
// adds for each further one (never 0), and whether each folder starts again.
struct CounterRule {
    int start = 1;
    int step = 1;
    bool perFolder = false;
};

// Expands a parsed template for one entry after another during one full
// recomputation; it owns the running counters of that pass.
class TemplateExpander {
public:
    TemplateExpander(const TargetTemplate &targetTemplate, CounterRule counterRule);
    ~TemplateExpander() = default;
    // It points into itself.
    Q_DISABLE_COPY_MOVE(TemplateExpander)

    // name and extension come in as the old name's parts (after the initial
    // replacements) and go out as the new ones; the new name part may begin
    // with a folder ("Fotos/"). Returns Filter when the expressions do not
    // match (the parts stay as they were), SearchError for an empty template,
    // MissingData when a value the template needs is not in the file (the
    // name is still made, without it), else Ok. The texts are overwritten in
    // place, so buffers the caller reuses for every entry keep their
    // capacity. The trace, how the name was composed, is written only when
    // asked for.
    // Where capture dates, audio tags and camera fields come from; only
    // asked when the template has such a token, and tags and camera fields
    // at most once per entry.
    std::function<CaptureDate(const FileEntry &)> captureDate;
    std::function<const AudioTags &(const FileEntry &)> audioTags;
    std::function<const CameraFields &(const FileEntry &)> cameraFields;

    EntryStatus expand(const FileEntry &entry, EntryMatcher &matcher, QString &name,
                       QString &extension, QString *trace = nullptr);
    // The counter value of the entry expanded last.
    int counter() const { return *counter_; }
    // Whether a capture date of the entry expanded last was its file date.
    bool fileDateStandsIn() const { return fileDateStandsIn_; }

private:
    void appendToken(const TemplateToken &token, const FileEntry &entry,
                     const EntryMatcher &matcher, QStringView name, QStringView extension,
                     QString *trace);
    void appendCounter(const TemplateToken &token, const FileEntry &entry);
    void appendAudioTag(const TemplateToken &token, const FileEntry &entry, QString *trace);
    void appendCameraField(const TemplateToken &token, const FileEntry &entry, QString *trace);
    // How the trace names a value read from the file: "<M:" "artist" " (ID3v2)".
    struct TraceLabel {
        QStringView prefix;
        QStringView name;
        QStringView source;
    };
    void appendReadValue(const TemplateToken &token, bool condition, const QString &value,
                         const TraceLabel &label, QString *trace);
    void takeParts(QString &name, QString &extension) const;
    void countEntry(const FileEntry &entry);

    const TargetTemplate &template_;
    const std::vector<bool> needsValue_; // by token, see tokensNeedingValues
    CounterRule rule_;
    int listCounter_;
    // One running counter per folder, by the entry's folder text; nodes stay
    // where they are, so counter_ may point into it.
    std::unordered_map<QString, int> folderCounters_;
    int *counter_ = &listCounter_; // the counter of the entry expanded last
    bool counterGivenBack_ = false;
    bool fileDateStandsIn_ = false;
    const AudioTags *entryTags_ = nullptr; // the current entry's, once asked for
    const CameraFields *entryCamera_ = nullptr;
    QString result_; // the expanded text of the current entry
};

// Picture size token forms: 7 full value, 1 thousands, 2 kibi-units,
// 3..6 the last digits.
QString pictureTokenText(int value, int form);

} // namespace namenswerk
