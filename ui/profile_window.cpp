// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile_window.h"

#include "settings/profiles.h"
#include "ui/fonts.h"
#include "ui/mnemonic_label.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace namenswerk {

namespace {

const QString labelText = u"&Name des Profiles:"_s;
const QString okText = u"&Ok"_s;
const QString cancelText = u"&Abbrechen"_s;

// Fixed pixel places in the window's inner area; the box and the field share nameRect, so only the
// input of the current mode is shown there.
constexpr QRect labelRect{15, 15, 100, 20};
constexpr QRect nameRect{15, 40, 210, 22};
constexpr QRect okRect{40, 80, 90, 25};
constexpr QRect cancelRect{135, 80, 90, 25};

// The window handles its four keys itself, so the buttons only show their letters.
QPushButton *makeButton(const QString &text, const QRect &rect, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setShortcut(QKeySequence());
    // Not auto-default, so focusing Abbrechen does not make Return press it; Return goes to accept
    // through handleKey instead.
    button->setAutoDefault(false);
    button->setGeometry(rect);
    return button;
}

QComboBox *makeNameBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    // NoInsert keeps Return from adding the typed text to the list of stored names.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completing inline would turn a typed "Foto" into a stored "Fotos" and
    // save under the wrong name.
    box->setCompleter(nullptr);
    box->setGeometry(nameRect);
    return box;
}

bool isAltLetter(const QKeyEvent &key, Qt::Key letter)
{
    // Shift and keypad are ignored, so Alt+Shift+O counts as Alt+O, but Control or Meta held along
    // with Alt makes it no match.
    const auto modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return key.key() == letter && modifiers == Qt::AltModifier;
}

} // namespace

ProfileWindow::ProfileWindow(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      label_(new MnemonicLabel(labelText, this)), box_(makeNameBox(this)),
      field_(new QLineEdit(this)), ok_(makeButton(okText, okRect, this)),
      cancel_(makeButton(cancelText, cancelRect, this))
{
    setModal(true);
    // The text width a button loses to its frame: on each side the style's button margin plus 2
    // pixels.
    const int buttonMargins = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin) + 2);
    // The window font is chosen against the label's 100 pixels and the inner width of Abbrechen's
    // button; "&Ok" is shorter than "&Abbrechen" and needs no entry.
    setFont(fontFittingTexts(
        QApplication::font(this),
        {{labelText, labelRect.width()}, {cancelText, cancelRect.width() - buttonMargins}}));
    setFixedSize(InnerSize);
    label_->setGeometry(labelRect);
    field_->setGeometry(nameRect);
    field_->hide();
    ok_->setDefault(true);

    connect(ok_, &QPushButton::clicked, this, &ProfileWindow::accept);
    connect(cancel_, &QPushButton::clicked, this, &ProfileWindow::reject);
    // Both inputs feed updateOk, so Ok follows the rules as the text of either mode is typed.
    connect(box_->lineEdit(), &QLineEdit::textChanged, this, &ProfileWindow::updateOk);
    connect(field_, &QLineEdit::textChanged, this, &ProfileWindow::updateOk);
    // Inputs and buttons would take Return, Escape or the letters for
    // themselves; the window's keys come first.
    for (QWidget *widget : {static_cast<QWidget *>(box_), static_cast<QWidget *>(box_->lineEdit()),
                            static_cast<QWidget *>(field_), static_cast<QWidget *>(ok_),
                            static_cast<QWidget *>(cancel_)}) {
        widget->installEventFilter(this);
    }
}

ProfileWindow::~ProfileWindow() = default;

std::optional<QString> ProfileWindow::ask(ProfileDialogMode mode, const Profiles &profiles,
                                          QWidget *owner, const Confirmation &confirmed)
{
    // A fresh window for each question, destroyed when ask returns, so the rules captured in
    // prepare refer to profiles only for that span.
    ProfileWindow window(owner);
    window.prepare(mode, profiles);
    return window.run(confirmed);
}

void ProfileWindow::prepare(ProfileDialogMode mode, const Profiles &profiles)
{
    const ProfileDialogSetup setup = profiles.dialogSetup(mode);
    mode_ = mode;
    canConfirm_ = [&profiles, mode](const QString &text) {
        return profiles.canConfirm(mode, text);
    };
    setWindowTitle(setup.title);

    const bool saving = mode == ProfileDialogMode::Save;
    box_->setHidden(!saving);
    field_->setHidden(saving);
    if (saving) {
        box_->clear();
        box_->addItems(setup.names);
        // Index -1 selects no stored entry, so the starting text from setEditText shows even when
        // it matches no stored name.
        box_->setCurrentIndex(-1);
        box_->setEditText(setup.text);
        box_->lineEdit()->selectAll();
    } else {
        field_->setText(setup.text);
        field_->selectAll();
    }
    // Opening follows the setup; only changes of the text ask the rules again.
    ok_->setEnabled(setup.okEnabled);
    activeInput()->setFocus(Qt::OtherFocusReason);

    if (const QWidget *owner = parentWidget()) {
        // pos() is the frame's position, so the offset runs between frames: an owner at 100,50
        // puts this window at 620,150.
        move(owner->pos() + OffsetFromOwner);
    }
}

std::optional<QString> ProfileWindow::run(const Confirmation &confirmed)
{
    confirmed_ = confirmed;
    QWidget *owner = parentWidget();
    // Only an owner found enabled is disabled and re-enabled afterwards, so an owner that was
    // already disabled is not enabled by this window.
    const bool disableOwner = owner != nullptr && owner->isEnabled();
    if (disableOwner) {
        owner->setEnabled(false);
        // A disabled owner takes its child windows along.
        setEnabled(true);
    }
    const int result = exec();
    // Cleared after exec so the callback and whatever it captured are not kept beyond the
    // question.
    confirmed_ = {};
    if (disableOwner) {
        owner->setEnabled(true);
    }
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    return typedText();
}

QString ProfileWindow::typedText() const
{
    return mode_ == ProfileDialogMode::Save ? box_->currentText() : field_->text();
}

QWidget *ProfileWindow::control(int number) const
{
    switch (number) {
    case profile_window::NameLabel:
        return label_;
    case profile_window::NameBox:
        return box_;
    case profile_window::NameField:
        return field_;
    case profile_window::OkButton:
        return ok_;
    case profile_window::CancelButton:
        return cancel_;
    default:
        return nullptr;
    }
}

QWidget *ProfileWindow::activeInput() const
{
    return mode_ == ProfileDialogMode::Save ? static_cast<QWidget *>(box_) : field_;
}

void ProfileWindow::updateOk()
{
    // Ok stays disabled while no rules have been set by prepare.
    ok_->setEnabled(canConfirm_ && canConfirm_(typedText()));
}

void ProfileWindow::accept()
{
    // Return and Alt+O reach here without the button, which may be disabled.
    if (!ok_->isEnabled()) {
        return;
    }
    // Runs while the window is still open, before QDialog::accept ends exec; an empty callback is
    // skipped.
    if (confirmed_) {
        confirmed_(typedText());
    }
    QDialog::accept();
}

bool ProfileWindow::handleKey(const QKeyEvent &key)
{
    // Plain means no modifier apart from keypad, so Shift+Return or Ctrl+Escape fall through to
    // the default handling.
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) ||
        isAltLetter(key, Qt::Key_O)) {
        accept();
        return true;
    }
    if ((plain && key.key() == Qt::Key_Escape) || isAltLetter(key, Qt::Key_A)) {
        reject();
        return true;
    }
    return false;
}

void ProfileWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the window itself rather than a filtered control go through the same
    // handling.
    if (handleKey(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ProfileWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Handled keys are consumed here, before the combo box, line edits or buttons see them; all
    // others pass on as usual.
    if (event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent *>(event))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace namenswerk
