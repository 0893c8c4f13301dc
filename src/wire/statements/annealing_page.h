#pragma once

#include "platform/forms/lists/items.h"
#include "platform/tables/cursor.h"
#include "platform/values/decimal.h"
#include "wire/statements/statement_page.h"

namespace tavelorn {

/// The annealing page (`zihani`): one run of an annealing program on up to ten coils, a grid row each. Each
/// coil with a weight and a diameter becomes a row of `zihani` and a production order that issues it and
/// receives it annealed: under its own code, less the semi-product mark "P", with the program's annealed
/// mark in its specification text.
class AnnealingPage : public StatementPage {
public:
    explicit AnnealingPage(qvt02& window);

    int type() const override { return 2; }
    QString name() const override { return "zihani"; }
    Layout layout() override;
    void load(const Record& row) override;
    bool save() override;

    /// The annealed mark that a program gives: its TYP, "Z " for none.
    static QString annealedMark(const QString& provoz, const QString& program);
    /// The output's code: the input's without its semi-product mark.
    static QString outputCode(const QString& input);
    /// The input's batch text with the annealed mark at characters 15 and 16, cut to 20 characters.
    static QString outputSerial(const QString& batch, const QString& mark);

private:
    QString materialField() const override { return "IKOD"; }
    struct Coil {
        RecordNumber row = 0;
        Record fields;
    };

    /// Kind, diameter field and the grade of rod, or the winding of the others.
    static QString prefixOf(const Record& row);
    Items batches();
    /// The coils that the save takes: those with a weight and a diameter.
    std::vector<Coil> counted();
    bool refuses(const std::vector<Coil>& coils);
    Changes fieldsOf(const Record& coil) const;
    bool saveCoil(const Record& coil);
    void emptyRows();

    Cursor rows_;
    QString program_;
};

} // namespace tavelorn
