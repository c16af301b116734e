// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's inputs as settings: applying stored settings at start,
// collecting them for the settings file, and the two remembered input states
// behind Ctrl+Z.

#include "settings/list_file.h"
#include "settings/settings_lock.h"
#include "ui/file_list_model.h"
#include "ui/input_history.h"
#include "ui/main_controller.h"
#include "ui/main_window.h"
#include "ui/menus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>

namespace namenswerk {

using namespace Qt::StringLiterals;

namespace {

// A record's text inputs and their drop-down lists, in the order of the fields.
struct TextInput {
    // The control number handed to window_.inputField(); the two member pointers let one loop move
    // the same input between a RenameSettings record and the InputLists of drop-down entries.
    int field;
    QString RenameSettings::*text;
    QStringList InputLists::*entries;
};

// The order here is the order of InputTexts: inputTexts() and setInputTexts() use position i for
// textInputs[i], and rememberInputs() and restoreInputs() rely on it as name pattern, extension
// pattern, template, first replace and final replace.
constexpr TextInput textInputs[] = {
    {control::NamePatternField, &RenameSettings::regFindname, &InputLists::regFindname},
    {control::ExtensionPatternField, &RenameSettings::regFindext, &InputLists::regFindext},
    {control::TemplateField, &RenameSettings::regReplace, &InputLists::regReplace},
    {control::FirstReplaceField, &RenameSettings::txtFind, &InputLists::txtFind},
    {control::FinalReplaceField, &RenameSettings::txtReplace, &InputLists::txtReplace},
};

// Pairs a check box with the record's switch it shows, so storedInputs() and applyInputs() each
// move all five switches in one loop.
struct OptionInput {
    int box;
    bool RenameSettings::*value;
};

constexpr OptionInput optionInputs[] = {
    {control::PatternCaseBox, &RenameSettings::regCase},
    {control::NameOnlyBox, &RenameSettings::txtName},
    {control::ReplaceCaseBox, &RenameSettings::txtCase},
    {control::ReplaceAllBox, &RenameSettings::txtAll},
    {control::FileDateBox, &RenameSettings::fileDate},
};

// Only 0 to 5 pass; a stored 7 or -1 selects entry 0 instead.
int validCaseMode(int mode)
{
    return mode >= 0 && mode < 6 ? mode : 0;
}

} // namespace

void MainController::applySettings(const StoredSettings &stored)
{
    // settings_ is assigned first: profiles_ is built over settings_.records, and
    // buildSpecialMenu() and showProfileState() below read settings_ and profiles_.
    settings_ = stored;
    profiles_.emplace(settings_.records);
    // engine_.upper must be set before buildSpecialMenu(), which reads it for the case-mode texts.
    engine_.upper = stored.upper;
    list_.sortColumn = stored.sortColumn;
    list_.sortDirection = stored.sortDirection;
    list_.naturalOrder = stored.naturalOrder;
    applyColours();
    fillFilterMenu(*filterMenu_, stored.colors);
    buildSpecialMenu();
    showProfileState();
    for (const TextInput &input : textInputs) {
        setDropDownEntries(*window_.inputField(input.field), stored.inputLists.*input.entries,
                           stored.records[0].*input.text);
    }
    // The memory is emptied before applyInputs(), which ends in rememberInputs(), so the applied
    // inputs become its first remembered state.
    memory_ = {};
    applyInputs(stored.records[0]);
    // Runs after applyInputs() because it reads the pattern and template fields just filled.
    checkInputs();
    const WindowPlacement &place = stored.window;
    // A placement that does not fit the primary screen is skipped, and the window keeps its size
    // and position.
    if (place.fits(QGuiApplication::primaryScreen()->size())) {
        window_.move(place.left, place.top);
        window_.resize(place.width, place.height);
    }
    setFilter(stored.activeFilter);
    list_.requestRefresh(RefreshLevel::Names);
}

StoredSettings MainController::currentSettings() const
{
    // Starting from a copy keeps what no control holds, such as the theme, colours, rememberList
    // and the records beyond 0.
    StoredSettings stored = settings_;
    stored.records[0] = storedInputs();
    for (const TextInput &input : textInputs) {
        stored.inputLists.*input.entries = dropDownEntries(*window_.inputField(input.field));
    }
    // The position comes from the frame and the size from the window itself, matching
    // applySettings(), where move() places the frame and resize() sets the inside size.
    const QRect frame = window_.frameGeometry();
    stored.window = {frame.left(), frame.top(), window_.width(), window_.height()};
    stored.sortColumn = list_.sortColumn;
    stored.sortDirection = list_.sortDirection;
    stored.naturalOrder = list_.naturalOrder;
    // chosenFilter_, not activeFilter_: a chosen 135 is written back as 135, though it is active
    // as 0.
    stored.activeFilter = chosenFilter_;
    stored.upper = engine_.upper;
    return stored;
}

bool MainController::saveSettings()
{
    // settings_ takes the current state even when the write below is given up.
    settings_ = currentSettings();
    for (;;) {
        std::optional<bool> written;
        std::optional<Request> retry;
        {
            // While a batch run works with the folder, its record must not be
            // written over; the user may wait for it or give the save up.
            const SettingsLock lock(settingsFolder_);
            if (lock.busy()) {
                // Exactly one of retry and written is set in this block, so retry is never empty
                // when it is used below.
                retry = settingsFolderBusy(
                    lock, settingsFolder_,
                    u"Die Einstellungen wurden nicht gespeichert.\rSoll es erneut versucht werden?"_s);
            } else {
                written = writeSettings(settingsFolder_, settings_);
                // The list file is written under the same lock as the settings file.
                writeOwnListFile();
            }
        }
        if (written) {
            // Told once the folder is free again: the answer may take a while.
            tellUnkeptEntries();
            // Only the settings write decides the result; the list file's outcome is not part of
            // it.
            return *written;
        }
        // The question is asked after the lock is released at the end of the block, so the folder
        // is not held while the user decides.
        retry->icon = RequestIcon::Question;
        retry->buttons = YesCancel;
        // Any answer other than Yes ends the save, and false is returned.
        if (requester_.ask(*retry).code != AnswerYes) {
            return false;
        }
    }
}

void MainController::writeOwnListFile()
{
    // An empty list keeps the file of the last one, unless the user emptied it.
    if (settings_.rememberList && list_.count() == 0 && listEmptied_) {
        forgetListFile(ownListFilePath(settingsFolder_));
    } else {
        writeListFile(list_, ownListFilePath(settingsFolder_), settings_.rememberList);
    }
}

// The remembered list leaves out what a list file would read back as
// another name; the user should know which entries will be missing.
void MainController::tellUnkeptEntries()
{
    if (!settings_.rememberList) {
        return;
    }
    const qsizetype unkept = entriesListFileCannotHold(list_);
    if (unkept == 0) {
        return;
    }
    Request request;
    request.title = u"Namenswerk"_s;
    request.heading = unkept == 1
                          ? u"1 Eintrag der Dateiliste wird nicht gemerkt."_s
                          : u"%1 Einträge der Dateiliste werden nicht gemerkt."_s.arg(unkept);
    request.text = u"Ein Backslash oder Zeilenumbruch im Namen würde beim nächsten Start\r"
                   u"als anderer Name gelesen."_s;
    request.icon = RequestIcon::Warning;
    request.buttons = OkOnly;
    requester_.ask(request);
}

MainController::InputTexts MainController::inputTexts() const
{
    InputTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = window_.inputField(textInputs[i].field)->currentText();
    }
    return texts;
}

void MainController::setInputTexts(const InputTexts &texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QComboBox *field = window_.inputField(textInputs[i].field);
        // The blocker keeps the field's signals quiet, so handlers connected to them do not run
        // for this change.
        const QSignalBlocker quiet(field);
        field->setEditText(texts[i]);
    }
}

RenameSettings MainController::storedInputs() const
{
    // Starting from the stored record keeps resolveChains, counterStep and counterPerFolder, which
    // no control shows.
    RenameSettings record = settings_.records[0];
    // The record built from the inputs is always marked active.
    record.active = true;
    for (const TextInput &input : textInputs) {
        record.*input.text = window_.inputField(input.field)->currentText();
    }
    for (const OptionInput &option : optionInputs) {
        record.*option.value = window_.optionBox(option.box)->isChecked();
    }
    record.filenameCase = window_.caseList(control::NameCaseList)->currentIndex();
    record.fileextCase = window_.caseList(control::ExtensionCaseList)->currentIndex();
    return record;
}

void MainController::applyInputs(const RenameSettings &record)
{
    for (const TextInput &input : textInputs) {
        QComboBox *field = window_.inputField(input.field);
        const QSignalBlocker quiet(field);
        field->setEditText(record.*input.text);
    }
    for (const OptionInput &option : optionInputs) {
        window_.optionBox(option.box)->setChecked(record.*option.value);
    }
    // Both case lists are set without signals, and an invalid mode is replaced by 0 through
    // validCaseMode().
    for (const auto &[list, mode] : {std::pair{control::NameCaseList, record.filenameCase},
                                     std::pair{control::ExtensionCaseList, record.fileextCase}}) {
        QComboBox *caseList = window_.caseList(list);
        const QSignalBlocker quiet(caseList);
        caseList->setCurrentIndex(validCaseMode(mode));
    }
    // These three settings live only in the menu and in settings_.records[0]; they are copied here
    // so that storedInputs() reads them back from there.
    settings_.records[0].resolveChains = record.resolveChains;
    settings_.records[0].counterStep = record.counterStep;
    settings_.records[0].counterPerFolder = record.counterPerFolder;
    // menuItem() may find no entry, and then only the record changes.
    if (QAction *item = menuItem(*specialMenu_, Command::ResolveChains)) {
        item->setChecked(record.resolveChains);
    }
    if (QAction *item = menuItem(*specialMenu_, Command::CounterPerFolder)) {
        item->setChecked(record.counterPerFolder);
    }
    // Runs last, so the memory holds the texts just put into the fields.
    rememberInputs();
}

void MainController::rememberInputs()
{
    const InputTexts texts = inputTexts();
    memory_.rememberInputs({texts[0], texts[1], texts[2], texts[3], texts[4]});
}

void MainController::restoreInputs()
{
    const TextInputs restored = memory_.restoreInputs();
    setInputTexts({restored.regFindname, restored.regFindext, restored.regReplace, restored.txtFind,
                   restored.txtReplace});
    // The fields change here without checkInputs(); the flag tells the pending refresh that the
    // patterns changed.
    patternsDirty_ = true;
    markModified();
    list_.requestRefresh(RefreshLevel::Names);
}

// Translates both patterns and parses the template from the fields.
void MainController::checkInputs()
{
    // All three are set before showIndicators(), so every indicator reflects the new inputs.
    engine_.setNamePattern(window_.inputField(control::NamePatternField)->currentText());
    engine_.setExtensionPattern(window_.inputField(control::ExtensionPatternField)->currentText());
    engine_.setTemplate(window_.inputField(control::TemplateField)->currentText());
    showIndicators();
}

void MainController::showIndicators()
{
    window_.setIndicator(control::NamePatternIcon, engine_.namePatternIndicator());
    window_.setIndicator(control::ExtensionPatternIcon, engine_.extensionPatternIndicator());
    window_.setIndicator(control::TemplateIcon, engine_.templateIndicator());
    window_.setIndicator(control::FirstReplaceIcon, engine_.initialListIndicator());
    window_.setIndicator(control::FinalReplaceIcon, engine_.finalListIndicator());
}

void MainController::applyColours()
{
    // The status line comes after the model because it takes its failure background from
    // settings_.colors.
    window_.fileListModel()->setColors(settings_.colors);
    showStatusLine();
}

} // namespace namenswerk
