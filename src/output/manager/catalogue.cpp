/*
 * Looks a report code up in the catalogue and gathers the variants that the user may print.
 * findReport() settles the base code, checks the layout file of the row it stopped at, then walks
 * the rows of the base. A variant from its result can go to layoutChain(), which follows the links
 * from row to row. Requested and linked codes both pass through codeOf(), so they are compared in
 * one form.
 */
#include "output/manager/catalogue.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/syrepo.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/values/structure.h"

namespace tavelorn {
namespace {

constexpr int codeWidth = 8;

QString codeOf(const QString& code) {
    return upper(code.trimmed()).left(codeWidth);
}

ReportVariant variantOf(const Record& row) {
    return {.report = row[syrepo::report],
            .modif = row[syrepo::modif],
            .popis = row[syrepo::popis],
            .typ = upper(row[syrepo::typ]),
            .predtiskem = row[syrepo::predtiskem],
            .potisku = row[syrepo::potisku],
            .nextrepo = row.has(syrepo::nextrepo) ? row[syrepo::nextrepo] : QString()};
}

/// The formula sees the row's fields as well as rights and variables.
bool isAllowed(const Record& row) {
    // A row without an access formula, or a catalogue without that column, is open to everybody.
    if (!row.has(syrepo::pristup) || row[syrepo::pristup].trimmed().isEmpty())
        return true;
    return Formula(row[syrepo::pristup]).evaluate(row).logical();
}

} // namespace

QString layoutPath(const QString& code, const QString& typ) {
    const QString kind = upper(typ.trimmed());
    return asFolder(session().gpathw) + code.trimmed() +
           (kind == u"L"   ? ".LBX"
            : kind == u"R" ? ".FRX"
                           : ".TXT");
}

std::optional<ReportChoice> findReport(const QString& requested) {
    const QString code = codeOf(requested);
    Cursor catalogue = openTable(syrepo::table, "report");
    QString base = code;
    if (!catalogue.seek(code, code)) {
        // REP05 that is no base of its own is sought as variant REP05 under the base REP01.
        base = codeOf(code.left(code.size() - 2) + "01");
        if (!catalogue.seek(base, code)) {
            const Scope lent{{"tiskreport", code}};
            Chyba("SYTISK", 1);
            return std::nullopt;
        }
    }
    // The cursor still stands on the row that was found, whose kind decides the file's extension.
    if (!fileExists(layoutPath(code, catalogue[syrepo::typ]))) {
        const Scope lent{{"tiskreport", code}, {"tisksoubor", layoutPath(code, catalogue[syrepo::typ])}};
        Chyba("SYTISK", 2);
        return std::nullopt;
    }
    ReportChoice choice{.base = base,
                        .variants = {},
                        .initial = std::nullopt,
                        .rows = makeScratchTable(catalogue.record().structure().fields())};
    for (const Record& row : catalogue.startingWith(base)) {
        if (!isAllowed(row))
            continue;
        // The size before the insertion is the index that this variant is about to get.
        if (row[syrepo::modif] == code)
            choice.initial = choice.variants.size();
        choice.variants.push_back(variantOf(row));
        // Filled in the same pass as the variants, so both keep the same order and leave out the
        // same refused rows.
        choice.rows->insert(choice.rows->newRecord().copyFrom(row));
    }
    choice.rows->top();
    return choice;
}

QStringList layoutChain(const ReportVariant& chosen) {
    QStringList chain{chosen.modif};
    Cursor catalogue = openTable(syrepo::table, "report");
    // An older installation's catalogue has no NEXTREPO: each variant is then printed alone.
    if (!catalogue.has(syrepo::nextrepo))
        return chain;
    while (catalogue.seek(chosen.report, chain.back())) {
        const QString next = codeOf(catalogue[syrepo::nextrepo]);
        // The check for a repeated code is what ends a circle: A01 leading to A02 and back gives
        // A01, A02.
        if (next.isEmpty() || chain.contains(next))
            break;
        chain << next;
    }
    return chain;
}

} // namespace tavelorn
