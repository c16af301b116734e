// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/run_questions.h"

namespace namenswerk {

using namespace Qt::StringLiterals;

// Returns no warning only when SomeWithExtension is set and SomeWithoutExtension is not; every
// other combination asks first, including flags that carry neither of the two.
std::optional<Request> extensionWarning(ExtensionFlags flags, int readyCount)
{
    const bool someWith = flags.has(SomeWithExtension);
    const bool someWithout = flags.has(SomeWithoutExtension);
    if (someWith && !someWithout) {
        return std::nullopt;
    }
    // The article is " der " (all files) only when SomeWithoutExtension is set alone, otherwise "
    // einiger "; the question is singular only for a readyCount of exactly 1.
    const QString article = someWithout && !someWith ? u" der "_s : u" einiger "_s;
    const QString question = readyCount == 1 ? u"Soll die Datei dennoch umbenannt werden"_s
                                             : u"Sollen die Dateien dennoch umbenannt werden"_s;

    Request request;
    request.title = u"Warnung"_s;
    request.icon = RequestIcon::Question;
    request.firstCaption = u"&Umbenennen"_s;
    // A template that has a dot and uses the extension leaves the extensions empty, so only
    // Yes/Cancel is offered; otherwise a second button "&Einstellung ändern" gives the answer
    // AnswerChangeSetting ('E').
    if (flags.has(TemplateHasDot) && flags.has(TemplateUsesExtension)) {
        request.heading = u"Die Erweiterungen"_s % article % u"Dateien werden leer bleiben."_s;
        request.text = question + u'?';
        request.buttons = YesCancel;
    } else {
        request.heading =
            u"Ihre Einstellungen führen zum Verlust"_s % article % u"Dateierweiterungen."_s;
        request.text = question % u" oder stattdessen der aktiven Konfiguration die Standard-"_s %
                       u"\rerweiterung hinzugefügt werden?"_s;
        request.buttons = YesNoCancel;
        request.secondCaption = u"&Einstellung ändern"_s;
    }
    return request;
}

QString templateWithExtension(QString templateText)
{
    if (!templateText.endsWith(u'.')) {
        templateText += u'.';
    }
    // Worked example: "<n>" gains a dot and becomes "<n>.<e>"; "*" becomes "*.", which is replaced
    // whole by "*.*" rather than "*.<e>".
    return templateText == u"*."_s ? u"*.*"_s : templateText + u"<e>"_s;
}

Request subfolderQuestion(const QString &subfolder)
{
    Request request;
    request.title = u"Verzeichnis nicht gefunden"_s;
    request.heading = u"Das Zielverzeichnis '"_s % subfolder % u"' existiert nicht."_s;
    request.text = u"Soll das Verzeichnis nun erstellt werden?"_s;
    request.icon = RequestIcon::Error;
    // Yes, No and Cancel come with a check box, so the caller gets a choice plus the state of that
    // box.
    request.buttons = YesNoCancel | WithCheckBox;
    return request;
}

} // namespace namenswerk
