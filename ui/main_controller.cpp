// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_controller.h"

#include "ui/clipboard_export.h"
#include "ui/file_list_model.h"
#include "ui/input_history.h"
#include "ui/list_commands.h"
#include "ui/main_window.h"
#include "ui/menus.h"
#include "ui/profile_window.h"
#include "ui/shortcuts.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeView>

#include <utility>

namespace namenswerk {

namespace {

// The number of each of these controls doubles as the command its change sends, through
// static_cast<Command>(number) in connectControls.
constexpr int textFields[] = {control::NamePatternField, control::ExtensionPatternField,
                              control::TemplateField, control::FirstReplaceField,
                              control::FinalReplaceField};

// The last box, FileDateBox, sends FileDateClicked, which dispatch handles without requesting new
// names. The others request them.
constexpr int optionBoxes[] = {control::PatternCaseBox, control::NameOnlyBox,
                               control::ReplaceCaseBox, control::ReplaceAllBox,
                               control::FileDateBox};

// The buttons are cast to commands the same way as the text fields and option boxes.
constexpr int commandButtons[] = {control::RenameButton, control::CloseButton,
                                  control::ProfileButton, control::FilterButton,
                                  control::SpecialButton};

// Both ends are inclusive, so first and last belong to the range.
bool inRange(Command command, Command first, Command last)
{
    return commandNumber(command) >= commandNumber(first) &&
           commandNumber(command) <= commandNumber(last);
}

} // namespace

MainController::MainController(FileList &list, MainWindow &window, Requester &requester,
                               QString settingsFolder, QObject *parent)
    : QObject(parent), list_(list), window_(window), requester_(requester),
      settingsFolder_(std::move(settingsFolder)), help_(requester),
      filterMenu_(std::make_unique<QMenu>()), specialMenu_(std::make_unique<QMenu>()),
      profileMenu_(std::make_unique<QMenu>()),
      presentPopup_([](QMenu &menu, const QPoint &at) { menu.exec(at); }),
      askProfileName_([&window](ProfileDialogMode mode, const Profiles &profiles,
                                const std::function<void(const QString &)> &confirmed) {
          // By default the popup presenter runs the menu at the given point, and the name asker
          // opens ProfileWindow with the main window as parent. setPopupPresenter and
          // setProfileNameAsker replace them.
          ProfileWindow::ask(mode, profiles, &window, confirmed);
      }),
      dialogChooser_(&window)
{
    filterMenu_->setObjectName(QStringLiteral("filterMenu"));
    specialMenu_->setObjectName(QStringLiteral("specialMenu"));
    profileMenu_->setObjectName(QStringLiteral("profileMenu"));
    for (QMenu *menu : {filterMenu_.get(), specialMenu_.get(), profileMenu_.get()}) {
        connect(menu, &QMenu::triggered, this, [this](QAction *action) {
            if (const std::optional<Command> command = itemCommand(action)) {
                // menuChoice_ is true only while a menu command runs and is restored afterwards.
                // This lets storeSettingsOrToggleRow tell a menu choice from Enter in the list.
                const QScopedValueRollback fromMenu(menuChoice_, true);
                execute(*command);
            }
        });
    }
    // Settings are applied before connectControls, so filling the fields here reaches no change
    // handler of this controller.
    applySettings(StoredSettings());
    connectControls();
    installShortcuts(window_, [this](Command command) { execute(command); });
}

MainController::~MainController() = default;

void MainController::connectControls()
{
    for (const int number : textFields) {
        connect(window_.inputField(number), &QComboBox::editTextChanged, this,
                [this, number] { execute(static_cast<Command>(number)); });
    }
    for (const int number : {control::NameCaseList, control::ExtensionCaseList}) {
        connect(window_.caseList(number), &QComboBox::currentIndexChanged, this,
                [this, number] { execute(static_cast<Command>(number)); });
    }
    for (const int number : optionBoxes) {
        connect(window_.optionBox(number), &QCheckBox::clicked, this,
                [this, number] { execute(static_cast<Command>(number)); });
    }
    for (const int number : commandButtons) {
        connect(window_.button(number), &QPushButton::clicked, this,
                [this, number] { execute(static_cast<Command>(number)); });
    }
    FileListView *view = window_.fileListView();
    connect(view, &QTreeView::doubleClicked, this, [this] { execute(Command::ToggleIgnoredRow); });
    connect(view, &FileListView::filesDropped, this, &MainController::dropFiles);
    connect(view->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { execute(static_cast<Command>(SortColumnOffset + column)); });
    window_.button(control::ProfileButton)->installEventFilter(this);
    window_.button(control::FilterButton)->installEventFilter(this);
    window_.installEventFilter(this);
    // Delete takes entries out only in the list: in a text field it deletes a character.
    view->installEventFilter(this);
}

void MainController::setProfileNameAsker(ProfileNameAsker asker)
{
    askProfileName_ = std::move(asker);
}

void MainController::setPopupPresenter(PopupPresenter presenter)
{
    presentPopup_ = std::move(presenter);
}

void MainController::execute(Command command)
{
    // statusNote_ is cleared first so the status line refresh() shows holds only what this command
    // noted.
    holdList([this, command] {
        statusNote_.clear();
        dispatch(command);
        refresh();
    });
    // executed is emitted after the hold ends, so any drop that waited for the command has already
    // been added.
    Q_EMIT executed(command);
}

void MainController::holdList(const std::function<void()> &work)
{
    {
        // holds_ counts nested work. Each dropFiles arriving while it is above zero only stores
        // its paths in pendingDrop_, so the list does not change under a running command.
        const QScopedValueRollback held(holds_, holds_ + 1);
        work();
    }
    if (holds_ == 0 && pendingDrop_) {
        // The exchange empties pendingDrop_ before dropFiles runs, and holds_ is zero by then, so
        // the drop is carried out directly instead of being stored again.
        dropFiles(*std::exchange(pendingDrop_, std::nullopt));
    }
}

void MainController::dispatch(Command command)
{
    using C = Command;
    const int number = commandNumber(command);
    if (inRange(command, C::FirstProfile, C::LastProfile)) {
        // Profile commands form a contiguous range: the command number minus ProfileCommandOffset
        // is the profile's index.
        selectProfile(number - ProfileCommandOffset);
        return;
    }
    if (inRange(command, C::SortByFolderMark, C::SortByStatus)) {
        // The shown rows are sorted as they read; a refresh would sort by the
        // entries' data instead, so only the view is told.
        sortByColumn(list_, number - SortColumnOffset);
        // sortByColumn requests no refresh, so refresh() after dispatch returns early unless
        // something else was requested. The model refresh here shows the new order.
        window_.fileListModel()->refresh();
        window_.fileListView()->showSortState();
        return;
    }
    if (inRange(command, C::FilterFound, C::FilterOff)) {
        // Chosen, "Filter ausschalten" is no filter at all and is stored so;
        // only a stored 135 read back stays 135.
        setFilter(command == C::FilterOff ? 0 : number);
        return;
    }
    switch (command) {
    case C::NamePatternChanged:
    case C::ExtensionPatternChanged:
    case C::TemplateChanged:
    case C::FirstReplaceChanged:
    case C::FinalReplaceChanged:
        inputChanged(command);
        break;
    case C::FocusNamePattern:
    case C::FocusExtensionPattern:
    case C::FocusTemplate:
        // For these three focus commands, the command number minus FocusFieldOffset is the control
        // number. The next four use FocusLowerFieldOffset instead.
        focusControl(number - FocusFieldOffset);
        break;
    case C::FocusFirstReplace:
    case C::FocusFinalReplace:
    case C::FocusNameCase:
    case C::FocusExtensionCase:
        focusControl(number - FocusLowerFieldOffset);
        break;
    case C::PatternCaseClicked:
    case C::NameOnlyClicked:
    case C::ReplaceCaseClicked:
    case C::ReplaceAllClicked:
    case C::NameCaseChanged:
    case C::ExtensionCaseChanged:
        optionClicked(true);
        break;
    case C::FileDateClicked:
        optionClicked(false);
        break;
    case C::InvertPatternCase:
    case C::InvertNameOnly:
    case C::InvertReplaceCase:
    case C::InvertReplaceAll:
        // The command number minus InvertBoxOffset is the box's control number, as taken by
        // window_.optionBox.
        invertOption(number - InvertBoxOffset, true);
        break;
    case C::InvertFileDate:
        invertOption(number - InvertBoxOffset, false);
        break;
    case C::ToggleIgnoredRow:
        toggleIgnoredRow(false);
        break;
    case C::RenameFiles:
        renameFiles();
        break;
    case C::Close:
        Q_EMIT quitRequested();
        break;
    case C::ShowProfileMenu:
        showProfileMenu();
        break;
    case C::ShowFilterMenu:
        showFilterMenu();
        break;
    case C::ShowSpecialMenu:
        showPopup(*specialMenu_);
        break;
    case C::ResetSort:
        resetSort(list_);
        break;
    case C::RefreshFacts:
        list_.refreshAllFacts();
        // Facts are read again and the engine drops its file contents before a Names refresh, so
        // the next names are computed from fresh data.
        engine_.forgetFileContents();
        list_.requestRefresh(RefreshLevel::Names);
        break;
    case C::ContextHelp:
        // Context help goes to whichever control has the focus, or to control::MainWindow when
        // none of them does.
        help_.showContextHelp(focusedControl(), engine_, storedInputs());
        break;
    case C::PatternReference:
        help_.showPatternReference();
        break;
    case C::ShortcutOverview:
        help_.showShortcutOverview();
        break;
    case C::UndoLastRun:
        undoLastRun();
        break;
    case C::RestoreInputs:
        restoreInputs();
        break;
    case C::About:
        help_.showAbout();
        break;
    case C::RememberList:
        toggleRememberList();
        break;
    case C::ResolveChains:
        toggleRuleOption(&RenameSettings::resolveChains, command);
        break;
    case C::CustomColours:
        toggleCustomColours();
        break;
    case C::CopyRenameCommands:
        copyRenameCommands(list_);
        break;
    case C::OpenFolder:
        openFolder();
        break;
    case C::AdoptDisplayedOrder:
        adoptDisplayedOrder(list_, requester_);
        break;
    case C::TakeOverNewNames:
        takeOverNewNames(list_, requester_);
        break;
    case C::UpperCaseSwitch:
        toggleUpperCase();
        break;
    case C::CounterStart:
        askCounterStart();
        break;
    case C::CounterStep:
        askCounterStep();
        break;
    case C::CounterPerFolder:
        toggleRuleOption(&RenameSettings::counterPerFolder, command);
        break;
    case C::NaturalOrder:
        toggleNaturalOrder();
        break;
    case C::SaveProfile:
        saveProfile();
        break;
    case C::DeleteProfile:
        // Deleting and renaming a profile only run while a profile is in use; otherwise the
        // command does nothing.
        if (profileInUse()) {
            deleteProfile();
        }
        break;
    case C::RenameProfile:
        if (profileInUse()) {
            renameProfile();
        }
        break;
    case C::StoreSettings:
        storeSettingsOrToggleRow();
        break;
    case C::AddFiles:
        addFiles();
        break;
    case C::AddFolder:
        addFolder();
        break;
    case C::RemoveEntries:
        removeSelectedEntries();
        break;
    case C::ClearList:
        clearList();
        break;
    default:
        break;
    }
}

void MainController::inputChanged(Command command)
{
    // Only the two patterns and the template are handed to the engine here. The replace fields
    // reach it at refresh, through settings_.records[0] built from storedInputs.
    rememberInputs();
    const QString text = window_.inputField(commandNumber(command))->currentText();
    switch (command) {
    case Command::NamePatternChanged:
        engine_.setNamePattern(text);
        break;
    case Command::ExtensionPatternChanged:
        engine_.setExtensionPattern(text);
        break;
    case Command::TemplateChanged:
        engine_.setTemplate(text);
        break;
    default:
        break;
    }
    showIndicators();
    // Every typed character requests a Names refresh, which execute's refresh() carries out at
    // once.
    list_.requestRefresh(RefreshLevel::Names);
    markModified();
}

void MainController::optionClicked(bool recompute)
{
    markModified();
    if (recompute) {
        list_.requestRefresh(RefreshLevel::Names);
    }
}

void MainController::invertOption(int box, bool recompute)
{
    QCheckBox *option = window_.optionBox(box);
    // The box takes the focus as the shortcut flips it, so the user sees which option changed.
    option->setFocus(Qt::ShortcutFocusReason);
    option->setChecked(!option->isChecked());
    optionClicked(recompute);
}

void MainController::focusControl(int number)
{
    // Numbers without a widget give null, and the command then does nothing.
    if (QWidget *target = window_.control(number)) {
        target->setFocus(Qt::ShortcutFocusReason);
    }
}

// Enter in the list marks rows; "Eins&tellungen merken" chosen in the menu
// always stores, wherever the focus was before the menu opened.
void MainController::storeSettingsOrToggleRow()
{
    // menuChoice_ is only set by the menus' triggered handler, so Enter with the list focused
    // toggles a row, while the same command chosen from the menu stores.
    if (listHasFocus() && !menuChoice_) {
        toggleIgnoredRow(true);
    } else {
        storeSettings();
    }
}

void MainController::storeSettings()
{
    for (const int number : textFields) {
        // Each text field's current text is put on top of its drop-down history before the
        // settings are saved.
        addDropDownEntry(*window_.inputField(number));
    }
    saveSettings();
}

void MainController::toggleIgnoredRow(bool moveOn)
{
    const int row = selectedRow();
    const int entry = window_.fileListModel()->entryAt(row);
    // A negative entry means no row is selected or the row shows no entry, so there is nothing to
    // toggle.
    if (entry < 0) {
        return;
    }
    const int rows = window_.fileListModel()->rowCount();
    // The selection moves on only while no filter is active and a next row exists, so Enter on the
    // last row stays there. It moves before the toggle changes the entry.
    if (moveOn && activeFilter_ == 0 && row + 1 < rows) {
        QTreeView *view = window_.fileListView();
        view->setCurrentIndex(view->model()->index(row + 1, 0));
    }
    list_.toggleIgnored(entry);
}

void MainController::refresh()
{
    // refreshing_ stops a refresh started while one is running. A refresh level of None means
    // nothing was requested.
    if (refreshing_ || list_.refreshLevel == RefreshLevel::None) {
        return;
    }
    refreshing_ = true;
    // Only long lists get the wait cursor; on short ones it would flicker
    // with every key.
    const bool longRun = list_.refreshLevel == RefreshLevel::Names && list_.count() > 5000;
    std::optional<WaitCursor> busy;
    if (longRun) {
        busy.emplace();
    }
    // checkInputs runs only once after the patterns were marked dirty, not on every refresh.
    if (patternsDirty_) {
        checkInputs();
        patternsDirty_ = false;
    }
    // Record 0 is rebuilt from the inputs as they stand, and the engine computes the names from
    // it.
    settings_.records[0] = storedInputs();
    engine_.refresh(list_, settings_.records[0]);
    window_.fileListModel()->refresh();
    showIndicators();
    showStatusLine();
    window_.fileListView()->showSortState();
    refreshing_ = false;
}

void MainController::dropFiles(const QStringList &paths)
{
    if (holds_ > 0) {
        pendingDrop_ = paths; // a later drop replaces an earlier one, as on the list
        return;
    }
    statusNote_.clear();
    // statusNote_ is cleared as execute does, so the status line shows only what this drop leaves.
    list_.addDroppedFiles(paths);
    refresh();
}

void MainController::raiseWindow()
{
    // A minimized window is restored first, because raising and activating alone would leave it
    // minimized.
    if (window_.isMinimized()) {
        window_.showNormal();
    }
    window_.raise();
    window_.activateWindow();
}

int MainController::selectedRow() const
{
    const QModelIndexList rows = window_.fileListView()->selectionModel()->selectedRows();
    // Only the first selected row counts; -1 means none is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool MainController::listHasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    QTreeView *view = window_.fileListView();
    return focus != nullptr && (focus == view || view->isAncestorOf(focus));
}

int MainController::focusedControl() const
{
    const QWidget *focus = QApplication::focusWidget();
    // The controls are tried in number order, and the first one that is the focus widget or
    // contains it wins, so focus inside a combo box's editor maps to the combo box.
    for (int number = 0; focus && number < control::ControlLimit; ++number) {
        const QWidget *candidate = window_.control(number);
        if (candidate && (candidate == focus || candidate->isAncestorOf(focus))) {
            return number;
        }
    }
    // Without focus, or with focus outside every control, the whole window is the control.
    return control::MainWindow;
}

} // namespace namenswerk
