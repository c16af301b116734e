// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folder_dialog.h"

#include "platform/file_system.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace namenswerk {

namespace {

// Wide enough for a usual path such as /home/anna/Bilder/Urlaub 2016.
constexpr int FieldWidth = 320;

} // namespace

// Every child widget gets the dialog as its parent, so Qt deletes them with it; the & in each text
// marks the letter of its Alt shortcut.
FolderDialog::FolderDialog(QWidget *owner)
    : QDialog(owner), folderField_(new QLineEdit(this)),
      browseButton_(new QPushButton(u"&Durchsuchen…"_s, this)),
      subfolderBox_(new QCheckBox(u" &Unterordner einbeziehen"_s, this)),
      addButton_(new QPushButton(u"&Hinzufügen"_s, this)),
      cancelButton_(new QPushButton(u"&Abbrechen"_s, this))
{
    setWindowTitle(u"Ordner hinzufügen"_s);
    setModal(true);
    auto *label = new QLabel(u"&Ordner:"_s, this);
    label->setBuddy(folderField_);
    folderField_->setMinimumWidth(FieldWidth);
    // Only Hinzufügen is the default button; with auto-default off, tabbing onto Durchsuchen or
    // Abbrechen does not take the Enter key away from it.
    addButton_->setDefault(true);
    browseButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(addButton_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton_, QDialogButtonBox::RejectRole);

    // Row 0 holds the label, the field and Durchsuchen; the check box sits under the field,
    // spanning its column and the button's; the button box spans all three columns.
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(folderField_, 0, 1);
    grid->addWidget(browseButton_, 0, 2);
    grid->addWidget(subfolderBox_, 1, 1, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 3);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browseButton_, &QPushButton::clicked, this, &FolderDialog::browse);
    // textChanged follows typing as well as the setText calls of browse() and prepare(), so the
    // add button tracks every change of the field.
    connect(folderField_, &QLineEdit::textChanged, this, &FolderDialog::updateAddButton);
}

FolderDialog::~FolderDialog() = default;

void FolderDialog::prepare(const QString &startFolder, bool withSubfolders)
{
    folderField_->setText(startFolder);
    folderField_->selectAll();
    folderField_->setFocus();
    subfolderBox_->setChecked(withSubfolders);
    // Called directly because setText emits no textChanged when the text stays the same, for
    // instance an empty start folder on a fresh dialog, and the button would keep its earlier
    // state.
    updateAddButton();
}

// Reads the widgets as they stand, whether or not the dialog was accepted; chooseFolder asks only
// after exec reported an accept.
FolderChoice FolderDialog::choice() const
{
    return {folderField_->text(), subfolderBox_->isChecked()};
}

void FolderDialog::browse()
{
    const QString chosen =
        QFileDialog::getExistingDirectory(this, u"Ordner hinzufügen"_s, folderField_->text());
    // An empty result means the folder dialog was cancelled; the field then keeps what it held.
    if (!chosen.isEmpty()) {
        folderField_->setText(chosen);
    }
}

void FolderDialog::updateAddButton()
{
    const QString folder = folderField_->text();
    // The empty check comes first, so platform::isFolder is only asked about text that is not
    // empty.
    addButton_->setEnabled(!folder.isEmpty() && platform::isFolder(folder));
}

QStringList DialogPathChooser::chooseFiles(const QString &startFolder)
{
    return QFileDialog::getOpenFileNames(owner_, u"Dateien hinzufügen"_s, startFolder);
}

std::optional<FolderChoice> DialogPathChooser::chooseFolder(const QString &startFolder,
                                                            bool withSubfolders)
{
    // A new dialog for each question, so nothing typed earlier carries over; exec blocks until it
    // closes, and only an accept yields a choice.
    FolderDialog dialog(owner_);
    dialog.prepare(startFolder, withSubfolders);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

} // namespace namenswerk
