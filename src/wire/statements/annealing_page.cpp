/*
 * Takes one annealing run, up to ten coils in a grid and the program they share, and writes it
 * coil by coil. An input code is put together from a row as prefixOf() plus REST, and the output
 * code and serial are derived from the input. In save() a new run goes through counted() and
 * refuses() as a whole before saveCoil() writes the first coil. A loaded statement is instead
 * shown by load() and rewritten in place from fieldsOf().
 */
#include "wire/statements/annealing_page.h"

#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/programy.h"
#include "handles/skcisl.h"
#include "handles/zihani.h"
#include "platform/forms/forms.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/coil_rows.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/operation_save.h"
#include "wire/statements/page_rows.h"
#include "wire/statements/statement_rows.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {
namespace {

constexpr int coilRows = 10;

/// `zihcur`: the coils of one run; REST is what the chosen batch's code carries after the page's prefix.
Cursor makeCoils() {
    const auto field = &FieldDefinition::parse;
    return makePageRows({field("DRUH", "C 1"), field("PRUMER", "N 7,3"), field("JAKOST", "C 10"),
                         field("NAVIN", "C 10"), field("PROVEDENI", "C 32"), field("MNOZ", "N 12,3"),
                         field("KUSY", "N 12,3"), field("CZAK", "C 10"), field("KDISP", "N 12,3"),
                         field("CDISP", "N 12,3"), field("REST", "C 10")},
                        coilRows);
}

Items programs(const QString& provoz) {
    Items items;
    if (std::optional<Cursor> rows = openSharedTable(programy::table, "program")) {
        for (const Record& row : rows->all()) {
            if (row[programy::provoz].trimmed() == provoz.trimmed())
                items.add(Item{Value(QString(row[programy::program])), Value(QString(row[programy::popis]))});
        }
    }
    return items;
}

} // namespace

AnnealingPage::AnnealingPage(qvt02& window) : StatementPage(window), rows_(makeCoils()) {}

// Gives the two characters that outputSerial() puts into the serial. Programs are searched by
// prefix, so A1 may also meet A10; the trimmed comparison keeps the exact one of the given provoz.
// A typ of one letter is filled up with a blank, and without a match, or with a blank typ, the
// mark is Z and a blank.
QString AnnealingPage::annealedMark(const QString& provoz, const QString& program) {
    std::optional<Cursor> rows = openSharedTable(programy::table, "program");
    if (!rows || program.trimmed().isEmpty())
        return "Z ";
    for (const Record& row : rows->startingWith(program)) {
        if (row[programy::program].trimmed() == program.trimmed() &&
            row[programy::provoz].trimmed() == provoz.trimmed() && !row[programy::typ].trimmed().isEmpty())
            return row.padded(programy::typ).left(2);
    }
    return "Z ";
}

// The code is trimmed first, or trailing blanks would hide the P. One P is taken off: ABPP gives
// ABP, and ABC stays ABC.
QString AnnealingPage::outputCode(const QString& input) {
    const QString code = input.trimmed();
    return code.endsWith(u'P') ? code.chopped(1) : code;
}

// The mark replaces the 15th and 16th characters of the batch. 1234567890ABCDEFGHIJ with the mark
// Z1 gives 1234567890ABCDZ1GHIJ. A shorter batch is padded first, so the mark keeps its place and
// the result has 20 characters.
QString AnnealingPage::outputSerial(const QString& batch, const QString& mark) {
    const QString text = batch.leftJustified(20);
    return text.left(14) + mark.leftJustified(2, u' ', true) + text.mid(16, 4);
}

// After the diameter the kind V is followed by JAKOST, other kinds by NAVIN. load() takes a code
// apart by the same layout, with the kind in the first character and the tail from the sixth on,
// so the two have to change together.
QString AnnealingPage::prefixOf(const Record& row) {
    const QString kind = row.value("DRUH").text();
    const QString tail = kind == u"V" ? row.value("JAKOST").text() : row.value("NAVIN").text();
    return wirecode::withoutBlanks(kind) + wirecode::diameterField(row.value("PRUMER").as<Decimal>()) +
           wirecode::withoutBlanks(tail);
}

Items AnnealingPage::batches() {
    return coilrows::batches(rows_, location(), prefixOf(rows_.record()));
}

Layout AnnealingPage::layout() {
    return Column{
        Form{{"Program",
              field<ComboBox>("program", program_)
                  .items(std::function<Items()>([this] { return programs(window().header().provoz); }))
                  .columns({{20}, {30}})
                  .when([this] {
                      if (!window().header().provoz.trimmed().isEmpty())
                          return true;
                      return Chyba("QVT", 1), false;
                  })}},
        grid("seznam")
            .over(rows_)
            .lines(coilRows)
            .columns(coilrows::columns(rows_, {.location = [this] { return location(); },
                                               .batches = [this] { return batches(); },
                                               .ofEveryKind = true}))
            .stretch(1),
    };
}

/// A loaded run shows its one coil; the grid keeps that one row for the rest of the window's life.
void AnnealingPage::load(const Record& row) {
    // The numbers are collected before anything is removed, so the removal cannot disturb the
    // walk. The first row is passed over and kept.
    std::vector<RecordNumber> after;
    for (bool more = rows_.top() && rows_.next(); more; more = rows_.next())
        after.push_back(rows_.recordNumber());
    for (const RecordNumber number : after) {
        rows_.goTo(number);
        rows_.remove();
    }
    rows_.top();
    // Padding makes the fixed positions below hold for a short code too.
    const QString ikod = row.padded(zihani::ikod);
    const bool rod = ikod.startsWith(u'V');
    program_ = row.value("PROGRAM").text();
    // The whole tail goes to JAKOST or NAVIN and REST is emptied, so that prefixOf() plus REST
    // does not double the end of the code when the statement is saved again.
    rows_.update({Change::named("DRUH", ikod.left(1)), Change::named("PRUMER", wirecode::diameterOf(ikod)),
                  Change::named("JAKOST", rod ? ikod.mid(5).trimmed() : QString()),
                  Change::named("NAVIN", rod ? QString() : ikod.mid(5).trimmed()),
                  Change::named("PROVEDENI", row.value("ISCISLO")), Change::named("MNOZ", row.value("OMNOZ")),
                  Change::named("KUSY", row.value("ODIST")), Change::named("CZAK", row.value("CZAK")),
                  Change::named("KDISP", Decimal()), Change::named("CDISP", Decimal()),
                  Change::named("REST", QString())});
}

std::vector<AnnealingPage::Coil> AnnealingPage::counted() {
    std::vector<Coil> coils;
    Cursor rows = rows_.clone();
    for (bool more = rows.top(); more; more = rows.next()) {
        const Record& row = rows.record();
        // A row without weight or without diameter counts as unfilled. The record number goes
        // along so that save() can find the row again and empty it.
        if (!row.value("MNOZ").as<Decimal>().isZero() && !row.value("PRUMER").as<Decimal>().isZero())
            coils.push_back({rows.recordNumber(), row});
    }
    return coils;
}

/// Nothing of the run is written while one of its coils cannot be taken as it stands. A coil whose batch was
/// never chosen is taken: its order asks for the whole weight and the user picks its batches as it is saved.
bool AnnealingPage::refuses(const std::vector<Coil>& coils) {
    BatchClaims claims(location());
    for (const Coil& each : coils) {
        const Record& coil = each.fields;
        const Decimal weight = coil.value("MNOZ").as<Decimal>();
        const QString batch = coil.value("PROVEDENI").text();
        // The field is wide enough for larger diameters, so the limit is kept here: 99.999 passes
        // and 100 is refused. save() repeats the test for a correction, which does not come
        // through this method.
        if (coil.value("PRUMER").as<Decimal>() >= 100)
            return Chyba("QVT", 12), true;
        if (batch.trimmed().isEmpty())
            continue;
        const QString code = prefixOf(coil) + coil.value("REST").text();
        if (!claims.take(code, batch, weight)) {
            const Scope told = claims.shortage(code, batch);
            return Chyba("QVT", 301), true;
        }
    }
    return false;
}

Changes AnnealingPage::fieldsOf(const Record& coil) const {
    Changes fields;
    for (const Change& each : window().headerFields()) {
        // An annealing run has no speed and no variant.
        if (each.field != u"RYCHLOST" && each.field != u"VARIANTA")
            fields.push_back(each);
    }
    const QString input = prefixOf(coil) + coil.value("REST").text();
    // Mark and serial are worked out as in saveCoil(), so that OSCISLO agrees with the product
    // serial handed to writeOperation().
    const QString mark = annealedMark(window().header().provoz, program_);
    fields.insert(fields.end(),
                  {Change::named("PROGRAM", program_), Change::named("IKOD", input),
                   Change::named("ISCISLO", coil.value("PROVEDENI")),
                   Change::named("OSCISLO", outputSerial(coil.value("PROVEDENI").text(), mark)),
                   Change::named("OMNOZ", coil.value("MNOZ")), Change::named("ODIST", coil.value("KUSY")),
                   Change::named("CZAK", coil.value("CZAK"))});
    return fields;
}

/// A new output's card takes the input's description, without a question.
bool AnnealingPage::saveCoil(const Record& coil) {
    qvt02& w = window();
    const QString input = prefixOf(coil) + coil.value("REST").text(), output = outputCode(input);
    // The output is sought first; if it has no card, the same cursor goes to the input for its
    // description. When the input has no card either, the output code serves as the description.
    Cursor cards = openTable(skcisl::table, "kod");
    if (!cards.seek(output))
        addOutputCard(output, cards.seek(input) ? QString(cards[skcisl::popis]) : output);
    const QString batch = coil.value("PROVEDENI").text();
    return writeOperation(
        w, type(), fieldsOf(coil),
        {.plant = w.plant(),
         .location = location(),
         .date = w.header().datum,
         .product = output,
         .productSerial = outputSerial(batch, annealedMark(w.header().provoz, program_)),
         .quantity = coil.value("MNOZ").as<Decimal>(),
         .pieces = coil.value("KUSY").as<Decimal>(),
         .input = input,
         .batch = batch,
         // A chosen batch holds the weight (the run's checks saw to it); a coil of no batch
         // gives nothing from one, and the user picks its batches in the serial window.
         .batchHeld = batch.trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : std::nullopt});
}

bool AnnealingPage::save() {
    qvt02& w = window();
    if (!w.mayWriteStatement())
        return false;
    const std::vector<Coil> coils = counted();
    const bool correcting = w.zaznam() > 0;
    if (correcting) {
        // A correction rewrites the loaded statement from its one coil; the order stays as it was.
        if (!coils.empty()) {
            // load() left a single row, so the first coil stands for the whole statement.
            if (coils.front().fields.value("PRUMER").as<Decimal>() >= 100)
                return Chyba("QVT", 12), false;
            if (!storeStatement(type(), w.zaznam(), fieldsOf(coils.front().fields)))
                return false;
        }
        w.closeAfterCorrection();
        return true;
    }
    if (refuses(coils))
        return false;
    // The coils are copies taken before the loop, so emptying a saved row does not disturb those
    // still to be written.
    for (const Coil& coil : coils) {
        if (!saveCoil(coil.fields))
            return false;
        // Should a later coil stop the save, saving again takes only the coils still to go.
        Cursor rows = rows_.clone();
        if (rows.goTo(coil.row))
            emptyRow(rows);
    }
    // This also clears the rows that counted() passed over. A stopped save returns before this
    // point, so the order number stays for the coils still to go.
    emptyRows();
    w.clearOrderNumber();
    return true;
}

void AnnealingPage::emptyRows() {
    for (bool more = rows_.top(); more; more = rows_.next())
        emptyRow(rows_);
    rows_.top();
}

} // namespace tavelorn
