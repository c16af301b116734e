// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/audio_fixtures.h"
#include "tests/support/exif_photo.h"
#include "tests/ui/controller_fixture.h"
#include "ui/file_list_view.h"
#include "ui/plain_tip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

using Files = std::vector<std::pair<QString, QByteArray>>;

// Built from an empty tag list, so a template that asks for the artist or the title finds nothing
// in this file.
QByteArray untaggedMp3()
{
    return test::mp3WithId3v2({}, 3);
}

// The artist and title tags are set here, so a template that uses only them can name this file; a
// tag it does not hold still leaves it short.
QByteArray taggedMp3()
{
    return test::mp3WithId3v2({{u"artist"_s, u"ABBA"_s}, {u"title"_s, u"Waterloo"_s}}, 4);
}

// A JPEG that holds no Exif block: start of image, a comment, end of image.
QByteArray jpegWithoutExif()
{
    // The length is passed explicitly because the bytes include a zero, and a constructor given no
    // length would stop at that zero.
    return QByteArray("\xFF\xD8\xFF\xFE\x00\x06none\xFF\xD9", 12);
}

// The window over files with real contents, the template typed key by key.
class MissingDataWindow : public test::ControllerTest {
protected:
    // Each file is first written into the fixture's folder, and all the paths are then dropped in
    // one call, so the rows come from a single drop in the order of `files`.
    void dropContents(const Files &files)
    {
        QStringList paths;
        for (const auto &[name, bytes] : files) {
            paths.append(folder.write(name, bytes));
        }
        controller.dropFiles(paths);
    }

    // The field gets the focus first so that the keystrokes go through it one by one, as a user's
    // typing would, and the window can react to each key.
    void typeTemplate(const QString &text)
    {
        editor(control::TemplateField)->setFocus();
        QTest::keyClicks(editor(control::TemplateField), text);
    }

    // Reads the display text of the status cell, which is what the row shows without a tooltip.
    QString shownStatus(int row) const { return cell(row, ListColumn::Status).data().toString(); }

    // Reads the background role that the model gives the status cell.
    QColor shownColour(int row) const
    {
        return cell(row, ListColumn::Status).data(Qt::BackgroundRole).value<QColor>();
    }

    // Maps a status to its colour slot, looks that slot up in the model's colour table and
    // converts it with tableColor. The test then checks the painted colour against the palette
    // entry for the expected status rather than against a fixed colour.
    QColor slotColour(EntryStatus status) const
    {
        return tableColor(window.fileListModel()->colors()[statusColorSlot(status)]);
    }

    QModelIndex cell(int row, ListColumn column) const
    {
        return window.fileListModel()->index(row, int(column));
    }
};

// One template typed over a set of dropped files, together with everything the window must show
// for it.
struct WindowCase {
    Files files;
    QString typed;
    QStringList statuses; // as the rows show them, in the order dropped
    // For each row, the status whose colour slot the row's background must match.
    std::vector<EntryStatus> colours;
    // Only the end of the status line is compared, because its start depends on the temporary
    // folder.
    QString summaryEnd;
    // Row count after Ctrl+3, which filters the list down to the rows that cannot be renamed.
    int blockedRows; // rows left under "Dateien, die nicht umbenannt werden können"
};

TEST_F(MissingDataWindow, RowsShowMissingTagsAndFileDatesWithoutHovering)
{
    using S = EntryStatus;
    // The cases run from strict to lenient. In the first, both rows lack something the template
    // asks for, so both stay after Ctrl+3. In the second, only the untagged file does. In the
    // third, the `=:Unbekannt` part lets the untagged file pass too. In the fourth, the JPEG
    // without Exif is still Ok, but its status names the modification date.
    const std::vector<WindowCase> cases{
        {{{u"bare.mp3"_s, untaggedMp3()}, {u"abba.mp3"_s, taggedMp3()}},
         u"<m2:track> <m:artist> - <m:title>.<e>"_s,
         {u"Angabe fehlt"_s, u"Angabe fehlt"_s},
         {S::InvalidName, S::InvalidName},
         u"2 Dateien mit fehlender Angabe."_s,
         2},
        {{{u"bare.mp3"_s, untaggedMp3()}, {u"abba.mp3"_s, taggedMp3()}},
         u"<m:artist> - <m:title>.<e>"_s,
         {u"Angabe fehlt"_s, u"Ok"_s},
         {S::InvalidName, S::Ok},
         u", 1 Datei ist bereit zum Umbenennen, 1 Datei mit fehlender Angabe."_s,
         1},
        {{{u"bare.mp3"_s, untaggedMp3()}, {u"abba.mp3"_s, taggedMp3()}},
         u"<m:artist=:Unbekannt><m:artist>.<e>"_s,
         {u"Ok"_s, u"Ok"_s},
         {S::Ok, S::Ok},
         u", 2 Dateien sind bereit zum Umbenennen."_s,
         0},
        {{{u"scan.jpg"_s, jpegWithoutExif()},
          {u"camera.jpg"_s, test::jpegWithCaptureDate("2015:08:14 09:21:33")}},
         u"<a%yyyy-%mm-%dd> <n>.<e>"_s,
         {u"Ok (Änderungsdatum)"_s, u"Ok"_s},
         {S::Ok, S::Ok},
         u", 2 Dateien sind bereit zum Umbenennen, 1 davon mit Änderungsdatum statt "
         u"Aufnahmedatum."_s,
         0},
    };
    // All cases run in one window, so each one first undoes what the previous case left behind.
    for (const WindowCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The previous case's Ctrl+3 leaves the list filtered, and the row count checked below
        // must cover every row.
        press(Qt::Key_0, Qt::ControlModifier); // "Filter ausschalten"
        // The template is cleared so that the typed text replaces the old one instead of being
        // appended to it.
        editor(control::TemplateField)->clear();
        dropContents(c.files);
        typeTemplate(c.typed);
        // This is an ASSERT because the loop below indexes the rows by the expected statuses and
        // would read past the rows if the counts differed.
        ASSERT_EQ(window.fileListModel()->rowCount(), int(c.statuses.size()));
        for (int row = 0; row < c.statuses.size(); ++row) {
            EXPECT_EQ(shownStatus(row), c.statuses[row]) << row;
            EXPECT_EQ(shownColour(row), slotColour(c.colours[std::size_t(row)])) << row;
        }
        EXPECT_TRUE(statusText().endsWith(c.summaryEnd)) << statusText().toStdString();
        // Ctrl+3 keeps only the rows under "Dateien, die nicht umbenannt werden können"; for
        // example, the second case leaves 1 row, the untagged file.
        press(Qt::Key_3, Qt::ControlModifier);
        EXPECT_EQ(window.fileListModel()->rowCount(), c.blockedRows);
    }
}

// The text a tooltip label shows, read the way the label reads it.
QString shownTipText()
{
    // Qt shows a tooltip in a top-level QLabel named "qtooltip_label". Only a visible one counts,
    // so a hidden label from an earlier tip is skipped.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *label = qobject_cast<QLabel *>(widget);
        if (label && label->objectName() == u"qtooltip_label" && label->isVisible()) {
            // Text that Qt would not take as rich text is shown literally. Anything else is parsed
            // as HTML to get what the user actually reads, with entities decoded and tags dropped.
            if (!Qt::mightBeRichText(label->text())) {
                return label->text();
            }
            QTextDocument document;
            document.setHtml(label->text());
            return document.toPlainText();
        }
    }
    // An empty result means no tip is up, so a case that expects a tip fails visibly.
    return {};
}

TEST(PlainTextTip, KeepsMarkupLineBreaksAndBlanksAsWritten)
{
    // The texts cover angle brackets with a double blank, an ampersand with a line break and real
    // tags, and a single plain character.
    for (const QString &text : {u"<A>=2016 '  ' <E>=jpg"_s, u"a & b\n<b>c</b>"_s, u"x"_s}) {
        const QString tip = plainTextTip(text);
        // The tip must always count as rich text, so that the label never decides the format by
        // guessing. Parsing it back must then give exactly the input, with markup escaped and line
        // breaks and runs of blanks kept.
        ASSERT_TRUE(Qt::mightBeRichText(tip)) << "Qt must not guess";
        QTextDocument document;
        document.setHtml(tip);
        EXPECT_EQ(document.toPlainText(), text);
    }
    // Empty input must give an empty string, which shows no tip at all.
    EXPECT_EQ(plainTextTip({}), QString()) << "no tip";
}

TEST_F(MissingDataWindow, TipsShowTracesAndNamesAsTheyAre)
{
    // The second name contains markup, so its tip proves that names are shown as written rather
    // than rendered in italics.
    dropContents({{u"scan.jpg"_s, jpegWithoutExif()}, {u"<i>kursiv.txt"_s, "x"}});
    typeTemplate(u"<a%yyyy>  <c>.<e>"_s);
    QWidget *viewport = window.fileListView()->viewport();
    QWindow *screenWindow = window.windowHandle();
    ASSERT_NE(screenWindow, nullptr);
    // The year comes from the files' modification date, which the test does not fix, so it is read
    // from the first entry's new name instead of being hard-coded.
    const QString year = list.at(0).newName.left(4);
    struct TipCase {
        int row;
        ListColumn column;
        bool shift;
        QString shown;
    };
    // With Shift held, the new-name tip traces each template part; without it, the tip shows the
    // plain new name. The `.txt` file has no capture date either, so its trace also names the
    // modification date.
    const std::vector<TipCase> cases{
        {0, ListColumn::NewName, true,
         u"<A>=%1 (Änderungsdatum) '  ' <C>=001 '.' <E>=jpg"_s.arg(year)},
        {1, ListColumn::NewName, true,
         u"<A>=%1 (Änderungsdatum) '  ' <C>=002 '.' <E>=txt"_s.arg(year)},
        {1, ListColumn::OldName, false, u"<i>kursiv.txt"_s},
        {0, ListColumn::NewName, false, year + u"  001.jpg"_s},
    };
    for (const TipCase &c : cases) {
        if (c.shift) {
            // Shift is pressed on the native window so that the view sees it as the current
            // modifier when it handles the help event.
            QTest::keyPress(screenWindow, Qt::Key_Shift, Qt::ShiftModifier);
        }
        // The point is the centre of the cell in viewport coordinates, which is where a hovering
        // mouse would sit.
        const QPoint at = window.fileListView()
                              ->visualRect(window.fileListModel()->index(c.row, int(c.column)))
                              .center();
        // A synthetic ToolTip help event is what the view receives when the mouse rests on it; it
        // carries both the local and the global position.
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &help);
        EXPECT_EQ(shownTipText(), c.shown) << c.row << " " << int(c.column);
        // Shift is released so that the next case starts without it.
        if (c.shift) {
            QTest::keyRelease(screenWindow, Qt::Key_Shift, Qt::NoModifier);
        }
        // The tip is hidden so that the next case cannot read the previous case's label.
        QToolTip::hideText();
    }
}

} // namespace
} // namespace namenswerk
