// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/requester_buttons.h"

#include "settings/requester.h"

using namespace Qt::StringLiterals;

namespace namenswerk {

namespace {

RequesterButton okButton()
{
    return {u"OK"_s, AnswerOk};
}

RequesterButton cancelButton()
{
    return {u"Abbrechen"_s, AnswerCancel};
}

RequesterButton yesButton()
{
    return {u"Ja"_s, AnswerYes};
}

RequesterButton noButton()
{
    return {u"Nein"_s, AnswerNo};
}

// Maps a bare button set to its buttons, left to right, and the index Enter picks; e.g.
// YesNoCancelDefaultCancel gives Ja, Nein, Abbrechen with default 2.
RequesterButtonRow plainRow(int buttonSet)
{
    switch (buttonSet) {
    case OkOnly:
        return {{okButton()}, 0};
    case OkCancel:
        return {{okButton(), cancelButton()}, 0};
    case YesNo:
        return {{yesButton(), noButton()}, 0};
    case YesCancel:
        return {{yesButton(), cancelButton()}, 0};
    case NoCancel:
        return {{noButton(), cancelButton()}, 0};
    case YesNoCancel:
        return {{yesButton(), noButton(), cancelButton()}, 0};
    case YesNoCancelDefaultNo:
        return {{yesButton(), noButton(), cancelButton()}, 1};
    case YesNoCancelDefaultCancel:
        return {{yesButton(), noButton(), cancelButton()}, 2};
    default:
        return {{RequesterButton{}}, 0};
    }
}

void replaceCaption(RequesterButtonRow &row, std::size_t index, const QString &caption)
{
    // An empty caption keeps the plain button, and an index past the row, such as 1 in an OkOnly
    // row, changes nothing.
    if (caption.isEmpty() || index >= row.buttons.size()) {
        return;
    }
    RequesterButton &button = row.buttons[index];
    button.caption = caption;
    // The answer follows the new caption's marked letter: "&Weiter" answers with the code of 'W',
    // 87, instead of the button's own answer.
    button.code = captionCode(caption, button.code);
}

} // namespace

int captionCode(const QString &caption, int code)
{
    const qsizetype mark = caption.indexOf(u'&');
    // A trailing "&" marks no letter; the button keeps its own answer then.
    if (mark < 0 || mark + 1 >= caption.size()) {
        return code;
    }
    return caption.at(mark + 1).toUpper().unicode();
}

RequesterButtonRow requesterButtons(int buttonSet, const QString &firstCaption,
                                    const QString &secondCaption)
{
    // The check box and number box flags only add controls, so they are masked off before the
    // lookup; otherwise YesNo with WithCheckBox would fall to the unknown-set default.
    RequesterButtonRow row = plainRow(buttonSet & ~(WithCheckBox | WithNumberBox));
    replaceCaption(row, 0, firstCaption);
    replaceCaption(row, 1, secondCaption);
    return row;
}

} // namespace namenswerk
