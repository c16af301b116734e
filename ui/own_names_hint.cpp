// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/own_names_hint.h"

namespace namenswerk {

using namespace Qt::StringLiterals;

QString ownNamesHint(int failed)
{
    // A count of 1 takes the singular wording; any other count, 0 included, takes the plural with
    // the number, e.g. 3 gives "3 Dateien scheiterten…".
    const QString files = failed == 1 ? u"1 Datei scheiterte am Namen einer anderen"_s
                                      : u"%1 Dateien scheiterten an Namen anderer"_s.arg(failed);
    return u" – "_s + files + u": \"Ketten und Tausch auflösen\"."_s;
}

} // namespace namenswerk
