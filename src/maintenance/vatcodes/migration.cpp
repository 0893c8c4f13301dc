/*
 * Brings one firm to new VAT rates from a VatMigration given as data. isDue decides from the
 * working date and the guard code; migrate then opens the transaction and passes the firm through
 * three writers: references in text fields, the VAT code list, and the lines of the VAT return.
 * The writers share one notice window and one write context, and reach their rows through cursors.
 * A cursor's position is shared state: a seek chooses the row that the next update changes.
 */
#include "maintenance/vatcodes/migration.h"

#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "handles/ucdphk.h"
#include "handles/ucvdpp.h"
#include "platform/tables/transaction.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

/// The move keeps to the accounting code lists of the stock set's number. A firm may have no accounting set
/// of that number: then it has no VAT codes there, and nothing is due.
QString tableName(const Unit& unit, TableStem table) {
    return table.home() == TableHome::Accounting ? table.inSet(unit.sets().stock) : unit.tableName(table);
}

// Callers that seek must name the tag whose key they seek by; rewrite walks all the rows and
// passes none.
Cursor openForUpdate(const Unit& unit, TableStem table, sybott& notice, const QString& tag = {}) {
    Cursor rows = unit.firm().open(tableName(unit, table), tag);
    notice.setText("Aktualizuji soubor " + rows.tableName());
    return rows;
}

// `found` has to be the answer of the last seek on this same cursor, since the update goes to the
// row where that seek stopped.
void upsert(Cursor& rows, bool found, const Changes& changes, const WriteContext& context) {
    if (found)
        rows.update(changes, context);
    else
        rows.insert(changes, context);
}

void rewrite(const Unit& unit, const CodeReferences& references, sybott& notice,
             const WriteContext& context) {
    Cursor rows = openForUpdate(unit, references.table, notice);
    std::vector<Field<QString>> fields;
    // The structures of older firms may lack a field.
    std::ranges::copy_if(references.fields, std::back_inserter(fields),
                         [&](Field<QString> field) { return rows.has(field); });
    for (const Record& row : rows.all()) {
        Changes changes;
        for (const Field<QString> field : fields)
            if (const QString now = replaceWholeCodes(row[field], references.list); now != row[field])
                changes.emplace_back(field, now);
        // A row whose texts stay equal is not written at all.
        if (!changes.empty())
            rows.update(changes, context);
    }
}

// The order of `from` is the preference: with {"T20", "T19"} a firm that has both gets the account
// of T20. An empty account on the code found is returned as it is; "3430" stands in only when none
// of the codes exists. The search moves the cursor.
QString accountOf(Cursor& codes, const QStringList& from) {
    for (const QString& code : from)
        if (codes.seek(code))
            return codes[ucdphk::ucetno];
    return "3430";
}

// A field left out of the result is not touched by an update, so an existing code without
// takesAccount keeps its account, and one without dphkmd keeps its posting codes.
Changes valuesOf(const NewVatCode& code, const QString& account) {
    Changes values{
        {ucdphk::dphkod, code.code}, {ucdphk::popis, code.popis},  {ucdphk::proc, Decimal(code.proc)},
        {ucdphk::md, code.md},       {ucdphk::dal, code.dal},      {ucdphk::plm, Decimal(2)},
        {ucdphk::zpzao, "N"},        {ucdphk::cproc, Decimal(100)}};
    if (code.takesAccount)
        values.emplace_back(ucdphk::ucetno, account);
    // dphkmd alone decides for both fields: an entry that gives just dphkdal would not have it
    // written.
    if (!code.dphkmd.isEmpty()) {
        values.emplace_back(ucdphk::dphkmd, code.dphkmd);
        values.emplace_back(ucdphk::dphkdal, code.dphkdal);
    }
    return values;
}

void writeCodes(const Unit& unit, const VatMigration& migration, sybott& notice,
                const WriteContext& context) {
    Cursor codes = openForUpdate(unit, ucdphk::table, notice, "dphkod");
    const QString account = accountOf(codes, migration.accountFrom);
    // The seek for `when` must come before the seek for the code itself, because the upsert needs
    // the cursor on the latter. For example, {"E21", "E20"} is skipped in a firm without E20; with
    // E20 there, E21 is updated or added.
    for (const NewVatCode& code : migration.codes)
        if (code.when.isEmpty() || codes.seek(code.when))
            upsert(codes, codes.seek(code.code), valuesOf(code, account), context);
    for (const CompositeBinding& binding : migration.bindings) {
        // A binding changes an existing composite code and never adds one. As the new codes are
        // written first, a composite among them would be found here too.
        if (!codes.seek(binding.code))
            continue;
        Changes bound{{ucdphk::dphkmd, binding.dphkmd}, {ucdphk::dphkdal, binding.dphkdal}};
        if (migration.bindingMakesPurchaseCode)
            bound.insert(bound.end(), {{ucdphk::ucetno, ""}, {ucdphk::md, true}, {ucdphk::dal, false}});
        codes.update(bound, context);
    }
}

void writeLines(const Unit& unit, const VatMigration& migration, sybott& notice,
                const WriteContext& context) {
    Cursor lines = openForUpdate(unit, ucvdpp::table, notice, "vykazdph");
    // The row is identified by layout, code and side, the side being "T" or "F" in the key. The
    // first three values repeat that key, so an added row is found by the next seek. The code list
    // is not consulted: a line is written even for a code that the firm lacks.
    for (const ReturnLine& line : migration.lines) {
        Changes values{{ucvdpp::vykazdph, migration.layout},
                       {ucvdpp::dphkod, line.code},
                       {ucvdpp::ucstr, line.debit},
                       {ucvdpp::radek, line.radek}};
        if (line.sloupec != 0)
            values.emplace_back(ucvdpp::sloupec, line.sloupec);
        upsert(lines, lines.seek(migration.layout, line.code, QString(line.debit ? "T" : "F")), values,
               context);
    }
}

} // namespace

bool isDue(const Unit& unit, const VatMigration& migration) {
    const QString codes = tableName(unit, ucdphk::table);
    // The comparison is strict: with a last day of 31.12.2012 the move becomes due on 1.1.2013.
    // The table's existence is tested before it is opened.
    return session().gdatum > migration.lastDayBefore && unit.firm().has(codes) &&
           !unit.firm().open(codes, "dphkod").seek(migration.guard);
}

bool migrate(const Unit& unit, const VatMigration& migration) {
    // This first look spares a firm with nothing due the wait for the transaction.
    if (!isDue(unit, migration))
        return false;
    sybott notice;
    const WriteContext context(unit);
    Transaction whole(unit.firm());
    // Another login may have done it while this one waited for the firm's writer.
    if (!isDue(unit, migration))
        return false;
    for (const CodeReferences& references : migration.references)
        rewrite(unit, references, notice, context);
    writeCodes(unit, migration, notice, context);
    writeLines(unit, migration, notice, context);
    whole.commit();
    return true;
}

} // namespace tavelorn
