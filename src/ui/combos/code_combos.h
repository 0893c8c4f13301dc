#pragma once

#include "core/context/unit.h"
#include "platform/forms/lists/combo_box.h"

namespace tavelorn {

/// The rows of a code list that a combo offers.
struct CodeList {
    /// Gives a cursor in the order of the list, with a range if one is wanted.
    std::function<Cursor()> open;
    QStringList fields;
    Live<Formula> filter;
    RowTest test;
    QString order;

    /// Those that pass the filter and the test, in the order of the cursor.
    Cursor rows() const;
    /// The same rows as they are listed; with a prefix, only those whose key begins with it.
    Cursor listed(const QString& prefix = {}) const;
};

/// The setters that all combos over a table have. The table is opened only while its rows are needed.
template <class Self>
class CodeCombo : public Fluent<Self, ComboBox> {
public:
    using Fields = std::initializer_list<FieldHandle>;

    /// The table, its tag and the columns, the first of which is the code.
    Self& from(const Unit& unit, TableStem table, const QString& tag, Fields fields) {
        return from([=] { return unit.open(table, tag); }, fields);
    }
    /// For a table of the installation or the firm, or of the sets that are current when the list is used.
    Self& from(TableStem table, const QString& tag, Fields fields) {
        return from([=] { return openTable(table, tag); }, fields);
    }
    /// For any other rows, such as those of a range or of a table that depends on another field.
    Self& from(std::function<Cursor()> open, Fields fields) {
        QStringList names;
        for (const FieldHandle field : fields)
            names << field.name();
        return from(std::move(open), names);
    }
    /// The columns are fields or formulas.
    Self& from(std::function<Cursor()> open, const QStringList& columns) {
        list_.open = std::move(open);
        list_.fields = columns;
        this->items([this] { return Items::of(listedRows(), list_.fields); });
        return this->self();
    }
    /// Which rows may be chosen; a lambda is asked at each entry.
    Self& dbfiltr(Live<Formula> condition) { return list_.filter = std::move(condition), this->self(); }
    /// The same in C++.
    Self& only(RowTest test) { return list_.test = std::move(test), this->self(); }
    /// As after ORDER BY. Only for an order other than the tag's; the cursor's own range is then lost.
    Self& sqlorder(const QString& order) { return list_.order = order, this->self(); }

protected:
    virtual Cursor listedRows() const { return list_.listed(); }

    CodeList list_;
};

/// A drop-down list of a small code list. Delete empties it, which is validated like a choice.
///     field<maincombo>(sypohb::lokace).from(unit, skjelo::table, "lokace", {skjelo::lokace,
///     skjelo::loknazev})
class maincombo : public CodeCombo<maincombo> {
public:
    maincombo() { clearable(); }

    /// The whole row of the value; nothing for a value that the list does not offer.
    std::optional<Record> chosenRow() const;

protected:
    int indexToHighlight() const override;
};

/// A maincombo whose value Delete empties with no validation until it is left.
class polecombo : public maincombo {
protected:
    bool onKey(QKeyCombination key) override;
};

/// A maincombo that Delete does not empty.
class cislcombo : public maincombo {
public:
    cislcombo() { clearable(false); }
};

} // namespace tavelorn
