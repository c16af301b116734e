// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input_fault.h"

using namespace Qt::StringLiterals;

namespace namenswerk {

namespace {

// A longer element is cut, so that the tooltip stays one line.
constexpr qsizetype ShownElementLength = 20;

// Characters as the user counts them: a pair of surrogates is one.
qsizetype characterNumber(QStringView text, qsizetype index)
{
    // Counts from 1 and adds one for each UTF-16 unit before index except low surrogates, so a
    // pair counts once: in "a😀b" the "b" at index 3 follows a, a high and a low surrogate and gets
    // number 3.
    qsizetype number = 1;
    for (qsizetype i = 0; i < index && i < text.size(); ++i) {
        if (!text[i].isLowSurrogate()) {
            ++number;
        }
    }
    return number;
}

QString shown(QStringView element)
{
    if (element.size() <= ShownElementLength) {
        return element.toString();
    }
    return element.first(ShownElementLength).toString() + u'…';
}

} // namespace

std::optional<InputFault> firstUnpairedBracket(QStringView text)
{
    // Holds the positions of the "<" still open, most recent last, so each ">" closes the nearest
    // "<" before it.
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'<') {
            open.push_back(i);
        } else if (text[i] == u'>') {
            if (open.empty()) {
                // A ">" with nothing open is reported at once, before any later "<" is looked at.
                return InputFault{InputFault::Kind::StrayClose, i, u">"_s};
            }
            open.pop_back();
        }
    }
    if (open.empty()) {
        return std::nullopt;
    }
    // The front is the earliest "<" still open: in "<a<b>" the ">" closes index 2, so index 0 is
    // reported with the element "<a".
    return InputFault{InputFault::Kind::Unclosed, open.front(), openElement(text, open.front())};
}

QString openElement(QStringView text, qsizetype open)
{
    // With no later "<", the element runs to the end of the text.
    const qsizetype next = text.indexOf(u'<', open + 1);
    return text.sliced(open, (next < 0 ? text.size() : next) - open).toString();
}

QString faultLine(QStringView text, const InputFault &fault)
{
    // The stored index counts UTF-16 units; the user sees it as a character number.
    QString where = u"An Stelle %1: "_s.arg(characterNumber(text, fault.at));
    const QString element = shown(fault.element);
    switch (fault.kind) {
    case InputFault::Kind::Unclosed:
        return where + u"'%1' wird nicht geschlossen."_s.arg(element);
    case InputFault::Kind::StrayClose:
        return where + u"'>' ohne öffnendes '<'."_s;
    case InputFault::Kind::UnknownToken:
        return where + u"unbekanntes Token '%1'."_s.arg(element);
    case InputFault::Kind::NotAllowed:
        return where + u"'%1' ist hier nicht erlaubt."_s.arg(element);
    case InputFault::Kind::TooManyTokens:
        return where + u"mehr als 99 Elemente."_s;
    case InputFault::Kind::Expression:
        // The reason is shown whole, not cut to ShownElementLength like the other elements.
        return where + fault.element + u'.';
    }
    // Reached only for a kind outside the enum's values.
    return where;
}

} // namespace namenswerk
