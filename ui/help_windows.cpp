// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_windows.h"

#include "engine/definition_overview.h"
#include "engine/name_engine.h"
#include "platform/file_facts.h"
#include "settings/requester.h"
#include "ui/char_widths.h"
#include "ui/control_ids.h"
#include "ui/fonts.h"
#include "ui/help_texts.h"

#include <QDateTime>

namespace namenswerk {

void HelpWindows::showShortcutOverview()
{
    showPages(ShortcutPageCount, shortcutOverviewPage);
}

void HelpWindows::showPatternReference()
{
    showPages(PatternReferencePageCount, patternReferencePage);
}

// Any answer other than the two paging answers ends the loop, so closing the window returns here
// with helpPage_ still on the page last shown. The next opening of either paged window starts on
// that page.
void HelpWindows::showPages(int pageCount, Request (*page)(int))
{
    // The pattern reference may have left a page the shortcut overview lacks.
    if (helpPage_ >= pageCount) {
        helpPage_ = 0;
    }
    for (;;) {
        const int answer = requester_.ask(page(helpPage_)).code;
        if (answer == PreviousPageAnswer) {
            // Adding pageCount before subtracting keeps the left operand non-negative, because %
            // on a negative int gives a negative page. With 3 pages on page 0: (0 + 3 - 1) % 3 =
            // 2, so "<" on the first page goes to the last.
            helpPage_ = (helpPage_ + pageCount - 1) % pageCount;
        } else if (answer == NextPageAnswer) {
            helpPage_ = (helpPage_ + 1) % pageCount;
        } else {
            return;
        }
    }
}

void HelpWindows::showContextHelp(int controlId, const NameEngine &engine,
                                  const RenameSettings &inputs)
{
    // The template field explains itself with the definition overview, and the file list shows the
    // about box. Every other control asks controlHelp with pattern record 0 (name) and 1
    // (extension); a control without help shows nothing.
    if (controlId == control::TemplateField) {
        showDefinitionOverview(engine, inputs);
    } else if (controlId == control::FileListView) {
        showAbout();
    } else if (const auto help =
                   controlHelp(controlId, engine.patternRecord(0), engine.patternRecord(1))) {
        requester_.ask(*help);
    }
}

void HelpWindows::showDefinitionOverview(const NameEngine &engine, const RenameSettings &inputs)
{
    OverviewInputs overview;
    overview.templateText = inputs.regReplace;
    overview.namePattern = inputs.regFindname;
    overview.extensionPattern = inputs.regFindext;
    overview.nameGroups = engine.patternRecord(0).groupList;
    overview.extensionGroups = engine.patternRecord(1).groupList;
    overview.counterStart = engine.counterStart;
    overview.counterStep = inputs.counterStep;
    overview.counterPerFolder = inputs.counterPerFolder;
    // The current time is taken when the window opens, in local seconds, so the overview explains
    // date parts with the moment it was asked for.
    overview.now = platform::toLocalSeconds(QDateTime::currentSecsSinceEpoch());
    // The overview text is laid out with the character widths of the text font before it goes to
    // the requester.
    requester_.ask(definitionOverviewRequest(definitionOverview(overview, CharWidths(textFont()))));
}

void HelpWindows::showAbout()
{
    requester_.ask(aboutBox());
}

} // namespace namenswerk
