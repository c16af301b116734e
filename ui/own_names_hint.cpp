#include "ui/own_names_hint.h"

namespace namenswerk {

using namespace Qt::StringLiterals;

QString ownNamesHint(int failed)
{
    const QString files =
        failed == 1 ? u"1 Datei scheiterte"_s : u"%1 Dateien scheiterten"_s.arg(failed);
    return u" – "_s + files + u" an alten Namen des Laufs: \"Ketten und Tausch auflösen\" hilft."_s;
}

} // namespace namenswerk
