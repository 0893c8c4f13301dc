#pragma once

#include "maintenance/vatcodes/substitution.h"
#include "platform/values/date.h"
#include "platform/values/field.h"

#include <QStringList>

namespace tavelorn {

class Unit;

/// References to VAT codes in some text fields of one table, and what they become.
struct CodeReferences {
    TableStem table;
    std::vector<Field<QString>> fields;
    Substitutions list;
};

/// A VAT code that the migration adds, or brings to these values when it is there.
struct NewVatCode {
    QString code;
    /// It is written only when the firm has this code; when empty, always.
    QString when;
    QString popis;
    int proc = 0;
    bool md = true;
    bool dal = true;
    /// Whether it gets the account of the migration; when not, it keeps its own.
    bool takesAccount = true;
    /// Of a composite code: the codes that it posts through.
    QString dphkmd;
    QString dphkdal;
};

/// A composite code that the migration binds to new codes, when the firm has it.
struct CompositeBinding {
    QString code;
    QString dphkmd;
    QString dphkdal;
};

/// The VAT-return line that counts a VAT code on one side.
struct ReturnLine {
    QString code;
    bool debit = false;
    int radek = 0;
    /// The column of the tax: 0 keeps that of an existing row.
    int sloupec = 0;
};

/// One change of the VAT rates, as data: a firm without its guard code is brought to the new rates once,
/// when its working date is past the change.
struct VatMigration {
    QString guard;
    Date lastDayBefore;
    std::vector<CodeReferences> references;
    /// The new codes take the account of the first of these that the firm has, else "3430".
    QStringList accountFrom;
    std::vector<NewVatCode> codes;
    std::vector<CompositeBinding> bindings;
    /// A bound composite code also loses its account and becomes a purchase code only.
    bool bindingMakesPurchaseCode = false;
    QString layout;
    std::vector<ReturnLine> lines;
};

/// Whether the firm of the unit lacks the guard code while its working date is past the change.
bool isDue(const Unit& unit, const VatMigration& migration);

/// Runs the migration when it is due, in one transaction on the firm, so that a break leaves the firm as it
/// was and the next call runs it again. The guard is looked at again inside it, so that two callers at once
/// do the work once. Answers whether it ran.
bool migrate(const Unit& unit, const VatMigration& migration);

} // namespace tavelorn
