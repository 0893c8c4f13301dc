/*
 * Books one batch of galvanised wire, from the choice of the input to the statement row and its
 * production order. The output's code and text are put together from the fields when needed, and
 * both carry the mark of the drawing type; load goes the other way and splits the stored code into
 * kind, diameter and winding. In save the checks and the wage question come first, then the offer
 * of a card, and the writing last, so a refusal leaves the statement and the order untouched. The
 * functions ahead of the page read the shared tables of drawing types and windings.
 */
#include "wire/statements/galvanising_page.h"
#include "wire/statements/operation_order.h"

#include "core/access/rights.h"
#include "core/context/shared_folder.h"
#include "core/messages.h"
#include "handles/naviny.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "platform/forms/forms.h"
#include "wire/codes/wire_code.h"
#include "wire/pricing/piece_rate.h"
#include "wire/statements/operation_save.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/plants.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {

// The index leads with the plant, so its rows are found by that beginning alone. A table that
// cannot be opened gives an empty list and not an error.
Items drawingTypes(const QString& provoz) {
    Items items;
    if (std::optional<Cursor> rows = openSharedTable(typytahu::table, "typtahu")) {
        for (const Record& row : rows->startingWith(provoz))
            items.add(Item{Value(QString(row[typytahu::typtahu])), Value(QString(row[typytahu::popis]))});
    }
    return items;
}

// The list is read through the window when it is needed, so it follows a change of plant in the
// header. Both functions hold the window by reference, so it must outlive the box.
ComboBox& drawingTypeBox(qvt02& window, QString& value) {
    return field<ComboBox>("otyptahu", value)
        .items(std::function<Items()>([&window] { return drawingTypes(window.header().provoz); }))
        .columns({{10}, {20}})
        .when([&window] {
            if (!window.header().provoz.trimmed().isEmpty())
                return true;
            return Chyba("QVT", 1), false;
        });
}

Record drawingTypeRow(const QString& provoz, const QString& typ) {
    std::optional<Cursor> rows = openSharedTable(typytahu::table, "typtahu");
    // The tests run from left to right: the table must be open and the type given before seek
    // moves the cursor, and the record is read only after a hit.
    return rows && !typ.isEmpty() && rows->seek(provoz, typ) ? rows->record() : Record();
}

Items outputWindingList() {
    // The blank entry lets the user choose no winding, in which case the code goes straight from
    // the diameter to the mark.
    Items items{Item{Value(QString()), Value(QString())}};
    if (std::optional<Cursor> rows = openSharedTable(naviny::table, "navin")) {
        for (const Record& row : rows->all()) {
            if (!row[naviny::navin].isEmpty() && isOffered(row))
                items.add(Item{Value(QString(row[naviny::navin])), Value(QString(row[naviny::popis]))});
        }
    }
    return items;
}

// The input part gets a function and not a location, so the location is asked for at the time of
// use and follows the header. The function holds this page's address, so the page must not be
// moved or copied.
GalvanisingPage::GalvanisingPage(qvt02& window)
    : StatementPage(window), input_([this] { return location(); }) {}

/// The drawing type's mark in the output code: its SKKODU; without a method, or with one the plant no longer
/// has, the mark is blank, so the code ends with the winding and the text's two mark characters are blanks.
QString GalvanisingPage::suffix() const {
    const Record type = drawingTypeRow(window().header().provoz, otyptahu_);
    return type.has(typytahu::skkodu) ? wirecode::withoutBlanks(type[typytahu::skkodu]) : QString();
}

// Blanks are taken out so that the parts join without gaps: load counts on the kind at character
// 1, the diameter in the next four and the winding from character 6. The cut to 15 leaves ten
// characters for winding and mark together, and a long winding pushes the mark out.
QString GalvanisingPage::outputCode() const {
    return (wirecode::withoutBlanks(odruh_) + wirecode::diameterField(oprumer_) +
            wirecode::withoutBlanks(onavin_) + suffix())
        .left(15);
}

/// With JEJAKOST of VY the grade of a rod, or the input's first ten characters, leads; then the input's
/// characters 11 to 17, which keep its finish and annealed mark, and the drawing type's mark.
QString GalvanisingPage::outputSerial() const {
    // Filling the input to 32 characters makes sure that characters 11 to 17 exist even for a
    // short text, so the result keeps its columns.
    const QString input = input_.iprovedeni.leftJustified(32);
    QString first(10, u' ');
    if (Ispris("JEJAKOST", {.module = "VY"}))
        first = (input_.idruh == u"V" ? input_.ijakost : input.left(10)).leftJustified(10, u' ', true);
    // The parts have fixed widths, 10 + 7 + 2 + 1, so the text is 20 characters long. The closing
    // bar keeps the blanks of an empty mark from standing at the end, where trimming would drop
    // them.
    return first + input.mid(10, 7) + suffix().left(2).leftJustified(2) + "|";
}

/// Plant, machine, output code, speed and variant (nothing for an empty variant), and the date.
PieceRateArguments GalvanisingPage::pieceRateArguments() const {
    const StatementHeader& header = window().header();
    return header.machineRate(outputCode(), header.rychlost.left(2) + header.varianta.trimmed().left(2));
}

Layout GalvanisingPage::layout() {
    const auto diameter = [](const QString& name, Decimal& value) -> Control& {
        return pageSpinner(field<Spinner>(name, value), 100, Decimal(1) / 10, "999.99");
    };
    // Leaving the weight runs the input's own check on it at once; save asks the input again for a
    // new statement, with the weight as it then stands.
    return Row{
        Group{"Vstup", Form{input_.rows()}},
        Group{
            "Výstup",
            Form{
                {"Druh materiálu", field<ComboBox>("odruh", odruh_)
                                       .items(std::function<Items()>(materialKinds))
                                       .columns({{4}, {20}})},
                {"Průměr", diameter("oprumer", oprumer_)},
                {"Návin", field<ComboBox>("onavin", onavin_)
                              .items(std::function<Items()>(outputWindingList))
                              .columns({{10}, {20}})},
                {"Hmotnost", field("omnoz", omnoz_).decimals(3).left([this] { input_.checkWeight(omnoz_); })},
                {"Kusy", field("odist", odist_).decimals(0)},
                {"Způsob zpracování", drawingTypeBox(window(), otyptahu_)},
            }},
    };
}

// The drawing type must be set before suffix() is called, because the mark is looked up from it
// and from the plant in the window's header, which must be in place by then.
void GalvanisingPage::load(const Record& row) {
    input_.load(row.padded(vykazy::ikod), row.value("ISCISLO").text());
    const QString okod = row.padded(vykazy::okod);
    odruh_ = okod.left(1).trimmed();
    oprumer_ = wirecode::diameterOf(okod);
    otyptahu_ = row.value("TYPTAHU").text();
    // The output's winding is what follows the diameter, without the drawing type's mark.
    const QString mark = suffix();
    QString winding = okod.mid(5).trimmed();
    // With the mark "Z", a remainder of "K30Z" gives the winding "K30". If the code does not end
    // with the mark, for instance because it was cut at 15 characters, nothing is taken off.
    if (!mark.isEmpty() && winding.endsWith(mark))
        winding.chop(mark.size());
    onavin_ = winding;
    omnoz_ = row.value("OMNOZ").as<Decimal>();
    odist_ = row.value("ODIST").as<Decimal>();
}

bool GalvanisingPage::save() {
    qvt02& w = window();
    if (!w.mayWriteStatement())
        return false;
    // A record number above zero means that an existing statement is being corrected. It then
    // skips the input check, the offer of a card and the clearing of the page.
    const bool correcting = w.zaznam() > 0;
    if (oprumer_ >= 100)
        return Chyba("QVT", 12), false;
    if (!correcting && input_.refuses(omnoz_))
        return false;
    // A plant with a blank typrez has no piece rates to confirm. Elsewhere a declined rate stops
    // the save before anything is written.
    if (!w.plant().typrez.trimmed().isEmpty() &&
        !confirmPieceRate(productionUnit(w.plant()).value(), pieceRateArguments(), omnoz_))
        return false;
    // Worked out once, so that the row, the order and the card carry the same values.
    const QString input = input_.stockCode(), output = outputCode(), serial = outputSerial();
    if (!correcting)
        offerCoilCard(output, oprumer_, onavin_, input_.ijakost);
    Changes fields = w.headerFields();
    fields.insert(fields.end(), {Change::named("IKOD", input), Change::named("ISCISLO", input_.iprovedeni),
                                 Change::named("OKOD", output), Change::named("OSCISLO", serial),
                                 Change::named("OMNOZ", omnoz_), Change::named("ODIST", odist_),
                                 Change::named("TYPTAHU", otyptahu_), Change::named("LOKACE", location())});
    OperationOrder order =
        batchOrder(w, location(), input, input_.iprovedeni, {output, serial, omnoz_, odist_});
    // The order has to know whether the input batch is a held one, which the input part alone can
    // tell.
    order.batchHeld = input_.held();
    const bool written = writeOperation(w, type(), fields, order);
    // The fields are emptied only after a new statement has been written; after a failure the
    // entries stay for another try.
    if (written && !correcting)
        clear();
    return written;
}

void GalvanisingPage::clear() {
    input_.clear();
    oprumer_ = omnoz_ = odist_ = 0;
    odruh_.clear();
    onavin_.clear();
    otyptahu_.clear();
}

} // namespace tavelorn
