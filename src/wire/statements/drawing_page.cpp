/*
 * Turns one entry form into a statement row and a production order that makes a drawn coil from
 * rod or from another coil. The stock codes are not typed but put together from kind, diameter and
 * grade or winding; load() takes stored codes apart again by position. Listing the batches sets
 * icdisp_, choosing one sets idisp_ and irest_, and checkQuantity compares the weight with both
 * figures. save() runs its checks first, then offers a card for the output, and writes row and
 * order together through writeOperation.
 */
#include "wire/statements/drawing_page.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "core/look_ups/available_stock.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/druhy.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "platform/forms/forms.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"
#include "wire/codes/code_width.h"
#include "wire/codes/specification_text.h"
#include "wire/codes/wire_code.h"
#include "wire/pricing/piece_rate.h"
#include "wire/statements/galvanising_page.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/operation_order.h"
#include "wire/statements/operation_save.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/statement_rows.h"
#include "wire/statements/statement_window.h"

#include <map>

namespace tavelorn {
namespace {

Items kinds() {
    Items items;
    // Without the shared table the list is simply empty.
    if (std::optional<Cursor> rows = openSharedTable(druhy::table, "druh")) {
        for (const Record& row : rows->all()) {
            if (!row[druhy::druh].isEmpty() && isOffered(row))
                items.add(Item{Value(QString(row[druhy::druh])), Value(QString(row[druhy::popis]))});
        }
    }
    return items;
}

Items outputWindings() {
    // The blank first item lets the user take a winding back; it is there even when the table is
    // not.
    Items items{Item{Value(QString()), Value(QString())}};
    if (std::optional<Cursor> rows = openSharedTable(naviny::table, "navin")) {
        for (const Record& row : rows->all()) {
            if (!row[naviny::navin].isEmpty() && isOffered(row))
                items.add(Item{Value(QString(row[naviny::navin])), Value(QString(row[naviny::popis]))});
        }
    }
    return items;
}

QString windingDescription(const QString& navin) {
    std::optional<Cursor> rows = openSharedTable(naviny::table, "navin");
    // A winding without a row is described by its own code, so the card's text does not lose it.
    return rows && rows->seek(navin) ? QString(rows->record()[naviny::popis]) : navin;
}

/// The suffix that a drawing type of the plant adds to the output code; nothing when the type is not there.
QString drawingSuffix(const QString& provoz, const QString& typ) {
    // Types are keyed by plant and type together, so the same type may carry another suffix in
    // another plant. An empty type is not sought at all.
    std::optional<Cursor> rows = openSharedTable(typytahu::table, "typtahu");
    return rows && !typ.isEmpty() && rows->seek(provoz, typ) ? QString(rows->record()[typytahu::skkodu])
                                                             : QString();
}

/// What the receipt layers of a code at a location still hold of a batch.
Decimal available(const QString& location, const QString& code, const QString& batch) {
    Cursor layers = openTable(skrohb::table, "scfifo");
    Decimal left;
    for (const Record& layer : layers.startingWith(location, code, batch)) {
        // Issues share this table with receipts; only rows flagged skstr count towards the stock.
        if (layer[skrohb::skstr])
            left += layer[skrohb::zbyva];
    }
    return left;
}

} // namespace

QString DrawingPage::location() const {
    // A location chosen on the form goes before the plant's own. The lists, the stock check and
    // the order all ask here, so they agree on the place.
    return !lokace_.isEmpty() ? lokace_ : plantOf(window().header().provoz).lokace;
}

bool DrawingPage::isRod() const {
    // Kind "V" decides how the rest of the page works: rod is told apart by its grade, any other
    // kind by its winding.
    return idruh_ == u"V";
}

QString DrawingPage::inputCode() const {
    // The rest that a batch's layer carries is not included; save() appends irest_ to get the full
    // code.
    return isRod() ? wirecode::rodCode(iprumer_, ijakost_) : wirecode::coilCode(idruh_, iprumer_, inavin_);
}

QString DrawingPage::outputCode() const {
    // Rod has no winding to pass on, so an empty one stands for it whatever inavin_ still holds.
    return wirecode::drawnCode(odruh_, oprumer_, onavin_, isRod() ? QString() : inavin_,
                               drawingSuffix(window().header().provoz, otyptahu_));
}

QString DrawingPage::outputSerial() const {
    // Two rights of the module "VY" decide whether the grade and the supplement take part, so the
    // same fields can give different texts for different settings.
    return wirecode::drawnText({.inputText = iprovedeni_,
                                .rodGrade = ijakost_,
                                .rodInput = isRod(),
                                .drawingType = otyptahu_,
                                .supplement = dodatek_,
                                .withGrade = Ispris("JEJAKOST", {.module = "VY"}),
                                .withSupplement = Ispris("ZOBRDODAT", {.module = "VY"})});
}

/// Plant, machine, output code, speed with variant and drawing type, and the date; a variant left empty is
/// two blanks here.
PieceRateArguments DrawingPage::pieceRateArguments() const {
    const StatementHeader& header = window().header();
    // The padding keeps the drawing type in its place: speed "12", no variant and type "A" give
    // "12", two blanks and "A". The speed is cut to two characters but not padded.
    const QString kind = header.rychlost.left(2) + header.varianta.leftJustified(2, u' ', true) + otyptahu_;
    return header.machineRate(outputCode(), kind);
}

QString DrawingPage::cardDescription() const {
    QString text = wirecode::cardDescription("Tažený drát", oprumer_, windingDescription(onavin_));
    if (Ispris("JEJAKOST", {.module = "VY"}))
        text += " " + ijakost_;
    return text;
}

Items DrawingPage::grades() const {
    return gradeList(location(), iprumer_);
}

Items DrawingPage::windings() const {
    return windingList(location(), idruh_, iprumer_);
}

Items DrawingPage::batches() {
    // A diameter too wide for its field cannot form a code, so the list is asked for with an empty
    // one. In both calls icdisp_ goes along by reference to take the total.
    if (!wirecode::fitsDiameterField(iprumer_))
        return batchList(location(), {}, icdisp_);
    return batchList(location(), inputCode(), icdisp_);
}

void DrawingPage::takeBatch() {
    // The combo is found by the name that layout() gives it, so the two must match. Choosing
    // nothing resets the rest and the stock.
    auto& combo = window().control<ComboBox>("iprovedeni");
    const Item* chosen = combo.chosenItem();
    irest_ = chosen ? chosen->cell(1).text() : QString();
    idisp_ = chosen ? chosen->cell(2).as<Decimal>() : Decimal();
    if (idisp_ <= 0)
        Chyba("QVT", 2);
}

void DrawingPage::checkQuantity() const {
    // The first case that fits is told. With 500 in the batch and 800 in all, a weight of 600
    // gives message 4 and 900 gives message 3; exactly 500 passes.
    if (iprovedeni_.trimmed().isEmpty())
        Chyba("QVT", 5);
    else if (omnoz_ > idisp_ && omnoz_ > icdisp_) {
        // Must live until the message is shown, which can then use the text under this name.
        const Scope told{{"zasoba", availabilityText(Unit::current(), location(), inputCode(), icdisp_)}};
        Chyba("QVT", 3);
    } else if (omnoz_ > idisp_)
        Chyba("QVT", 4);
}

Layout DrawingPage::layout() {
    const auto spinner = [](const QString& name, Decimal& value, Decimal top, Decimal step,
                            const char* mask) -> Control& {
        return pageSpinner(field<Spinner>(name, value), top, step, mask);
    };
    // Guards the location field: without a plant the user is told why and is not let in.
    const auto needsPlant = [this] {
        if (!window().header().provoz.trimmed().isEmpty())
            return true;
        Chyba("QVT", 1);
        return false;
    };
    const auto locations = [] {
        Items items;
        Cursor rows = openTable(skjelo::table, "lokace");
        for (const Record& row : rows.all()) {
            const RightPlace place{
                .module = "SK", .unit = session().gskakt, .location = QString(row[skjelo::lokace])};
            // A location is offered only when the user has both rights there, each asked for that
            // very location.
            if (Ispris("DODOBCHPRI", place) && Ispris("DODOBCHVYD", place))
                items.add(Item{Value(QString(row[skjelo::lokace]))});
        }
        return items;
    };
    // The lists are given as functions so that they are built from the fields as they stand when
    // used. Grade and winding are never enabled together: an empty kind or "V" opens the grade,
    // any other kind the winding.
    return Row{
        Group{
            "Vstup",
            Form{
                {"Druh materiálu",
                 field<ComboBox>("idruh", idruh_).items(std::function<Items()>(kinds)).columns({{4}, {20}})},
                {"Průměr", spinner("iprumer", iprumer_, Decimal(100), Decimal(1) / 10, "999.99")},
                {"Jakost", field<ComboBox>("ijakost", ijakost_)
                               .items(std::function<Items()>([this] { return grades(); }))
                               .columns({{10}, {10}})
                               .enabled([this] { return idruh_.isEmpty() || idruh_ == u"V"; })},
                {"Návin", field<ComboBox>("inavin", inavin_)
                              .items(std::function<Items()>([this] { return windings(); }))
                              .columns({{10}, {20}, {10}})
                              .enabled([this] { return !idruh_.isEmpty() && idruh_ != u"V"; })},
                {"Provedení",
                 field<ComboBox>("iprovedeni", iprovedeni_)
                     .items(std::function<Items()>([this] { return readableBatches(batches()); }))
                     .columns({{24}, {10}, {10}, {0}})
                     .boundColumn(3)
                     .shownColumn(0)
                     .valid([this] { return takeBatch(), true; })},
                {"K dispozici v provedení", computed("idisp", [this] { return Value(idisp_); }).decimals(3),
                 "celkem", computed("icdisp", [this] { return Value(icdisp_); }).decimals(3)},
                {label("Lokace").named("llokace").visible(
                     [] { return Ispris("ZOBRQVTLOK", {.module = "SY"}); }),
                 field<ComboBox>("lokace", lokace_)
                     .items(std::function<Items()>(locations))
                     .columns({{10}})
                     .when(needsPlant)
                     .visible([] { return Ispris("ZOBRQVTLOK", {.module = "SY"}); })},
            }},
        Group{
            "Výstup",
            Form{
                {"Druh materiálu",
                 field<ComboBox>("odruh", odruh_).items(std::function<Items()>(kinds)).columns({{4}, {20}})},
                {"Průměr", spinner("oprumer", oprumer_, Decimal(100), Decimal(1) / 10, "999.99")},
                {"Návin", field<ComboBox>("onavin", onavin_)
                              .items(std::function<Items()>(outputWindings))
                              .columns({{10}, {20}})},
                {"Způsob zpracování", drawingTypeBox(window(), otyptahu_)},
                {"Hmotnost", field("omnoz", omnoz_).decimals(3).left([this] { checkQuantity(); })},
                {"Kusy", field("odist", odist_).decimals(0)},
                {label("Dodatek SN").named("ldodatek").visible([] {
                     // The label and its field ask the same right, so neither shows without the
                     // other; the location above does likewise.
                     return Ispris("ZOBRDODAT", {.module = "VY"});
                 }),
                 field("dodatek", dodatek_).length(10).visible([] {
                     return Ispris("ZOBRDODAT", {.module = "VY"});
                 })},
            }},
        Group{"Práce",
              Form{
                  {"Počet nových průvlaků", spinner("pruvlakm1", pruvlakm1_, Decimal(99), Decimal(1), "99")},
                  {"Počet přeleštěných průvlaků",
                   spinner("pruvlakm2", pruvlakm2_, Decimal(99), Decimal(1), "99")},
                  {"Mzda Ú.(h)", spinner("mu", mu_, Decimal(24), Decimal(1) / 4, "99.99")},
                  {"Mzda Č.(h)", spinner("mc", mc_, Decimal(24), Decimal(1) / 4, "99.99")},
                  {"Přesčas Ú. (h)", spinner("pu", pu_, Decimal(24), Decimal(1) / 4, "99.99")},
                  {"Přesčas Č.(h)", spinner("pc", pc_, Decimal(24), Decimal(1) / 4, "99.99")},
              }},
    };
}

void DrawingPage::load(const Record& row) {
    // Padding to the field's full width lets the fixed positions below be read from a short code
    // too. The kind is character 0 and the grade or winding begins at character 5.
    const QString ikod = row.padded(vykazy::ikod), okod = row.padded(vykazy::okod);
    const bool rod = ikod.startsWith(u'V');
    idruh_ = ikod.left(1);
    iprumer_ = wirecode::diameterOf(ikod);
    ijakost_ = rod ? ikod.mid(5).trimmed() : QString();
    // A coil's winding is the whole tail, as its list offers it: a drawn coil carries its type behind it.
    inavin_ = rod ? QString() : wirecode::windingChoice(ikod);
    iprovedeni_ = row.value("ISCISLO").text();
    odruh_ = okod.left(1);
    oprumer_ = wirecode::diameterOf(okod);
    // Counted from 0, a "V" at character 10 belongs to the winding, which is then six characters
    // long instead of five: behind the diameter, "ABCDEV" gives "ABCDEV" but "ABCDEX" gives
    // "ABCDE".
    onavin_ = okod.mid(10, 1) == u"V" ? okod.mid(5, 6).trimmed() : okod.mid(5, 5).trimmed();
    omnoz_ = row.value("OMNOZ").as<Decimal>();
    odist_ = row.value("ODIST").as<Decimal>();
    otyptahu_ = row.value("TYPTAHU").text();
    pruvlakm1_ = row.value("PRUVLAKM1").as<Decimal>();
    pruvlakm2_ = row.value("PRUVLAKM2").as<Decimal>();
    // The supplement is whatever the stored text holds beyond its first 20 characters.
    dodatek_ = row.padded(vykazy::oscislo).mid(20).trimmed();
    mu_ = row.value("MUH").as<Decimal>();
    mc_ = row.value("MCH").as<Decimal>();
    pu_ = row.value("PUH").as<Decimal>();
    pc_ = row.value("PCH").as<Decimal>();
    // Has to come last: it lists batches by the input's kind, diameter and grade or winding, and
    // looks for iprovedeni_ among them.
    takeHeld();
}

/// What the batch and all batches of the input code still hold, as the list of batches offers it now.
void DrawingPage::takeHeld() {
    // Cleared first, so a batch that is no longer offered ends with no stock and an empty rest
    // instead of the previous row's.
    idisp_ = icdisp_ = 0;
    irest_.clear();
    // The call also renews icdisp_, even when no batch matches below.
    const Items offered = batches();
    for (int index = 0; offered.has(index); ++index) {
        // The comparison is with the list as batches() gives it, before readableBatches changes it
        // for the combo.
        if (!iprovedeni_.isEmpty() && offered[index].cell(0).text() == iprovedeni_) {
            irest_ = offered[index].cell(1).text();
            idisp_ = offered[index].cell(2).as<Decimal>();
        }
    }
}

/// A weight is what the order is made of; the stock is only told of when the weight is left, since what the
/// chosen batch lacks is picked from other batches when the order is made.
bool DrawingPage::refusesInput() {
    // Zero and negative weights are both refused; true means refused, after the message.
    if (omnoz_ <= 0)
        return Chyba("QVT", 14), true;
    return false;
}

/// A new coil's card, when the user wants one; the save goes on either way.
bool DrawingPage::offerCard() {
    const QString code = outputCode();
    Cursor cards = openTable(skcisl::table, "kod");
    // An existing card ends it without a question, so the user is asked only about codes not yet
    // there.
    if (cards.seek(code))
        return true;
    if (!wantsOutputCard(code))
        return true;
    // Taken once, so that popis and its upper-case form in upopis come from the same text.
    const QString description = cardDescription();
    MainIns(cards, cards.newRecord().set({{skcisl::kod, code},
                                          {skcisl::popis, description},
                                          {skcisl::upopis, description.toUpper()},
                                          {skcisl::mjedn, "kg"},
                                          {skcisl::kodz, "VYROBE"},
                                          {skcisl::serno, true},
                                          {skcisl::nunisc, true},
                                          {skcisl::zadaval, session().gaktjmeno},
                                          {skcisl::datzada, Clock::now()}}));
    return true;
}

bool DrawingPage::save() {
    qvt02& w = window();
    if (!w.mayWriteStatement())
        return false;
    const bool correcting = w.zaznam() > 0;
    // Nothing is cut to fit: a diameter or a code too long for its field is told.
    if (!wirecode::fitsDiameterField(iprumer_) || !wirecode::fitsDiameterField(oprumer_))
        return Chyba("QVT", 12), false;
    // The batch's rest belongs to the code that is issued; without it the order would name another
    // code than the batch's layer. It also counts in the width check below.
    const QString input = inputCode() + irest_, output = outputCode();
    const wirecode::CodeTarget card = wirecode::stockCode(Unit::current());
    // The input is checked first and the output only when it fits, so one failure is told at a
    // time.
    if (!wirecode::fitsOrTell(input, card) || !wirecode::fitsOrTell(output, card))
        return false;
    // A correction keeps its order, so the stock is not asked again.
    if (!correcting && refusesInput())
        return false;
    // Only a plant with a typrez has its rate confirmed. This is the last point at which the user
    // can turn the save down, so it stands before the card and the write.
    if (!w.plant().typrez.trimmed().isEmpty() &&
        !confirmPieceRate(productionUnit(w.plant()).value(), pieceRateArguments(), omnoz_))
        return false;
    if (!correcting)
        offerCard();
    Changes fields = w.headerFields();
    const QString serial = outputSerial();
    fields.insert(fields.end(), {Change::named("IKOD", input), Change::named("ISCISLO", iprovedeni_),
                                 Change::named("OKOD", output), Change::named("OSCISLO", serial),
                                 Change::named("OMNOZ", omnoz_), Change::named("ODIST", odist_),
                                 Change::named("TYPTAHU", otyptahu_), Change::named("PRUVLAKM1", pruvlakm1_),
                                 Change::named("PRUVLAKM2", pruvlakm2_), Change::named("MUH", mu_),
                                 Change::named("MCH", mc_), Change::named("PUH", pu_),
                                 Change::named("PCH", pc_), Change::named("LOKACE", location())});
    // The same input, output and weight go into the row's fields and into the order, so the two
    // describe one operation.
    OperationOrder order = batchOrder(w, location(), input, iprovedeni_, {output, serial, omnoz_, odist_});
    // The batch's stock is read afresh from the layers, under the code with its rest, rather than
    // taken from idisp_, which dates from the choice or the load. No batch counts as 0 held.
    order.batchHeld = iprovedeni_.trimmed().isEmpty() ? Decimal() : available(location(), input, iprovedeni_);
    // A failed write returns before clear(), so the entries stay for another try.
    if (!writeOperation(w, type(), fields, order))
        return false;
    // A corrected statement stays on the form; only a new one makes room for the next.
    if (correcting)
        return true;
    clear();
    // The next operation of the shift begins with its input.
    w.control<ComboBox>("idruh").setFocus();
    return true;
}

// The supplement and the chosen location are not reset, so they carry over to the next operation.
void DrawingPage::clear() {
    idisp_ = icdisp_ = omnoz_ = odist_ = iprumer_ = oprumer_ = 0;
    mu_ = mc_ = pu_ = pc_ = pruvlakm1_ = pruvlakm2_ = 0;
    idruh_.clear();
    ijakost_.clear();
    inavin_.clear();
    iprovedeni_.clear();
    irest_.clear();
    odruh_.clear();
    otyptahu_.clear();
    onavin_.clear();
}

} // namespace tavelorn
