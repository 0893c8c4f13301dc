#pragma once

#include <QHash>
#include <QStringList>

namespace tavelorn {

/// The path of a card plant's window under Sklad › Výroba karet, as the user goes there by keyboard: a
/// window's row named alone is looked for in the pop-up of its stage that holds it.
inline QStringList cardMenu(QStringList rows) {
    static const QHash<QString, QString> stages{
        {"Tisk ofset", "Tisk"},
        {"Tisk INDIGO", "Tisk"},
        {"Sítotisk", "Tisk"},
        {"Tiskárna", "Tisk"},
        {"Montáž ofsetových desek", "Tisk"},
        {"Sušení šitů", "Tisk"},
        {"Oprava tiskových zápisů", "Tisk"},
        {"Výroba síta", "Tisk"},
        {"Výroba filmů", "Tisk"},
        {"Výsek", "Výsek"},
        {"Výsek otvorů", "Výsek"},
        {"GSM výsek", "Výsek"},
        {"Lepení kontaktních čipů", "Čipy"},
        {"Kontrola funkčnosti čipů", "Čipy"},
        {"Personalizace", "Personalizace"},
        {"Výstupní kontrola personalizace", "Personalizace"},
        {"Lepení karet na letáky", "Dokončení"},
        {"Lepení 3M folie", "Dokončení"},
        {"Balení karet", "Dokončení"},
        {"Příjem upotřebitelného odpadu", "Sklad karet a odpadu"},
        {"Výdej z nadprodukce", "Sklad karet a odpadu"},
    };
    if (rows.size() == 1 && stages.contains(rows.front()))
        rows.prepend(stages.value(rows.front()));
    return QStringList{"Sklad", "Výroba karet"} + rows;
}

} // namespace tavelorn
