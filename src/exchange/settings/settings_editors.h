#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A selective export: the documents it takes, the folder and numbered name of its files, the recipient.
/// Neither the condition nor the code may be empty, MAINEXPORT's included.
class syuexped : public baseedit {
public:
    explicit syuexped(const EditorCall& call)
        : baseedit(
              call, "Nastavení výběrového exportu",
              KeyCheck{FieldHandle("EXPKOD")}.requiring({FieldHandle("EXPPODM"), FieldHandle("EXPKOD")})) {}

private:
    Layout fields() override;
    void chooseFolder();
};

/// How the exchange treats one code-list table: whether and which rows it exports, and which arriving block
/// it applies to it by which key.
class syexcied : public baseedit {
public:
    explicit syexcied(const EditorCall& call)
        : baseedit(call, "Nastavení exportu číselníku", KeyCheck{FieldHandle("SOUBOR")}) {}

private:
    Layout fields() override;
};

} // namespace tavelorn
