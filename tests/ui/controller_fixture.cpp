// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/controller_fixture.h"

#include "ui/file_list_model.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace namenswerk::test {

UrlCatcher::UrlCatcher()
{
    // Catches file URLs in openUrl. The destructor removes the handler so later tests don't reach
    // a deleted object.
    QDesktopServices::setUrlHandler(u"file"_s, this, "openUrl");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(u"file"_s);
}

ControllerTest::ControllerTest()
{
    // Menus are recorded, not shown, so no popup blocks a test; typeInSpecialMenu replaces this
    // with a real exec.
    controller.setPopupPresenter([this](QMenu &menu, const QPoint &at) {
        shownMenus.push_back({&menu, at});
    });
    // Records each mode and confirms only when a test set an answer; otherwise the window acts as
    // cancelled.
    controller.setProfileNameAsker(
        [this](ProfileDialogMode mode, const Profiles &, const auto &confirmed) {
            askedProfileNames.push_back(mode);
            if (profileNameAnswer) {
                confirmed(*profileNameAnswer);
            }
        });
    controller.setPathChooser(chooser);
    QObject::connect(&controller, &MainController::executed,
                     [this](Command command) { executed.push_back(command); });
    window.show();
    // Keys go to the focus widget, which needs an active window.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    editor(control::NamePatternField)->setFocus();
}

ControllerTest::~ControllerTest() = default;

void ControllerTest::dropFiles(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names) {
        // Each file gets the content "x"; a name may bring subfolders with it.
        paths.append(folder.write(name, "x"));
    }
    controller.dropFiles(paths);
}

QLineEdit *ControllerTest::editor(int field) const
{
    return window.inputField(field)->lineEdit();
}

QStringList ControllerTest::shownNewNames() const
{
    const FileListModel &model = *window.fileListModel();
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Reads the NewName column's shown text row by row, so the result follows the view's
        // order.
        names.append(model.index(row, static_cast<int>(ListColumn::NewName)).data().toString());
    }
    return names;
}

QString ControllerTest::statusText() const
{
    return window.statusLine()->text();
}

void ControllerTest::setFieldText(int number, const QString &text)
{
    field(number)->setEditText(text);
}

void ControllerTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A closed popup menu leaves no window active on the offscreen platform;
    // the user's desktop gives the window its activation back.
    if (!QApplication::activeModalWidget()) {
        QApplication::setActiveWindow(&window);
    }
    QWidget *target = QApplication::focusWidget();
    // With no focus widget the keys go to the window itself.
    QTest::keyClick(target ? target : &window, key, modifiers);
}

void ControllerTest::typeInSpecialMenu(const std::vector<QKeyCombination> &keys)
{
    // exec blocks until the menu closes, so the keys have to come from a timer.
    controller.setPopupPresenter([](QMenu &menu, const QPoint &at) { menu.exec(at); });
    // Tied to the window, so that a menu that never opened leaves no keys
    // behind for the next test.
    QTimer::singleShot(0, &window, [keys] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu is open";
            return;
        }
        for (const QKeyCombination key : keys) {
            QTest::keyClick(menu, key.key(), key.keyboardModifiers());
        }
    });
    // Ctrl+O opens the menu; the timer then fires inside its loop and types the keys.
    press(Qt::Key_O, Qt::ControlModifier);
}

} // namespace namenswerk::test
