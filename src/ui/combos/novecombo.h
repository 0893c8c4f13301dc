#pragma once

#include "ui/combos/code_combos.h"

namespace tavelorn {

/// For typing a code of a large code list, whose tag begins with that code. The beginning of a code takes the
/// first code that begins with it; a text that begins no code holds the focus, and the list drops down with
/// the codes that begin most like it.
///
///     field<novecombo>(sypohb::prkod).from(unit, obprtn::table, "partner", {obprtn::kod, obprtn::nazev})
///         .predpona(unit.partnerUnit()).isupper()
///
/// Its rows are restricted by predpona(), dbfiltr() and only(), not by a range of the cursor.
class novecombo : public CodeCombo<novecombo> {
public:
    novecombo();

    /// The pieces of the key that come before the code, at their full width.
    novecombo& predpona(Live<QString> keyStart);
    /// Codes are in capitals.
    novecombo& isupper();
    /// The empty value is accepted.
    novecombo& iprazdne(bool allowed = true);

    /// The whole row of the value; nothing for a value that may not be chosen.
    std::optional<Record> chosenRow() const;

protected:
    Cursor listedRows() const override;
    Verdict check() override;
    void onDropDown() override;
    void onTyped() override;
    void onEnter() override;
    int indexToHighlight() const override;

private:
    QString code() const;
    /// The code of the first row that may be chosen whose key begins with the text typed.
    std::optional<Value> firstCodeBeginningWithText() const;
    /// The longest beginning that a key shares with the keys around it.
    QString vratklic(const QString& key) const;
    /// The beginning of the keys that the list narrows to for the code typed.
    QString narrowing() const;

    Live<QString> predpona_;
    bool isupper_ = false;
    bool iprazdne_ = false;
    QString narrowedTo_; // the beginning of the listed keys, while the list is narrowed
    QString typed_;      // what the user typed last since entering the box
};

} // namespace tavelorn
