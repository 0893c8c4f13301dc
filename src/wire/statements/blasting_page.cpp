/*
 * Turns one entry form into a statement row and a production order. load() fills the form from a
 * stored row; save() checks it, builds the row's fields and the order from the same values and
 * hands both to writeOperation in one call. The input's code, batch text and stock come from
 * input_, while the output's batch text is worked out on demand and kept in no member. A new
 * statement empties the form once it is written; a correction leaves it filled.
 */
#include "wire/statements/operation_order.h"
#include "wire/statements/blasting_page.h"

#include "core/messages.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "platform/forms/forms.h"
#include "wire/pricing/piece_rate.h"
#include "wire/statements/galvanising_page.h"
#include "wire/statements/operation_save.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/plants.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {

// Padding to 20 first makes the fixed positions exist in a short text: "AB" with the mark "M"
// gives AB, nine blanks, M and eight blanks. The mark is padded or cut to exactly two characters,
// so the text behind it never shifts.
QString withFinish(const QString& batch, const QString& mark) {
    const QString text = batch.leftJustified(20);
    return text.left(11) + mark.leftJustified(2, u' ', true) + text.mid(13, 7);
}

// The location goes in as a function, not as a text, so input_ is not tied to the one that held at
// construction.
BlastingPage::BlastingPage(qvt02& window)
    : StatementPage(window), input_([this] { return location(); }, {.aboveAll = 3, .aboveBatch = 300}) {}

/// The finish becomes the processing type's mark, "M " when the plant has no such type.
QString BlastingPage::outputSerial() const {
    const Record type = drawingTypeRow(window().header().provoz, otyptahu_);
    // The test is for the field, not for its content: a type that is there with an empty mark
    // blanks the finish instead of getting "M ".
    return withFinish(input_.iprovedeni, type.has("SKKODU") ? type[typytahu::skkodu].trimmed() : QString("M "));
}

/// Plant, machine, the wire's code, speed and variant (nothing for an empty variant), and the date.
PieceRateArguments BlastingPage::pieceRateArguments() const {
    const StatementHeader& header = window().header();
    // The variant follows the speed without padding: speed "12" with variant "A" gives "12A", with
    // an empty one "12".
    return header.machineRate(input_.stockCode(), header.rychlost.left(2) + header.varianta.trimmed().left(2));
}

Layout BlastingPage::layout() {
    const auto hours = [](const QString& name, Decimal& value) -> Control& {
        return pageSpinner(field<Spinner>(name, value), 24, Decimal(1) / 4, "99.99");
    };
    return Row{
        Group{"Vstup", Form{input_.rows()}},
        Group{"Zpracování",
              Form{
                  {"Hmotnost",
                   field("omnoz", omnoz_).decimals(3).left([this] { input_.checkWeight(omnoz_); })},
                  {"Kusy", field("odist", odist_).decimals(0)},
                  {"Způsob zpracování", drawingTypeBox(window(), otyptahu_)},
              }},
        Group{"Práce",
              Form{
                  {"Mzda Ú.(h)", hours("mu", mu_)},
                  {"Mzda Č.(h)", hours("mc", mc_)},
                  {"Přesčas Ú. (h)", hours("pu", pu_)},
                  {"Přesčas Č.(h)", hours("pc", pc_)},
              }},
    };
}

// Reads back the fields that save() writes, by the same names, so a name changed in one must
// change in the other. OSCISLO is left out because save() derives it again from the batch and the
// processing type.
void BlastingPage::load(const Record& row) {
    input_.load(row.padded(vykazy::ikod), row.value("ISCISLO").text());
    omnoz_ = row.value("OMNOZ").as<Decimal>();
    odist_ = row.value("ODIST").as<Decimal>();
    otyptahu_ = row.value("TYPTAHU").text();
    mu_ = row.value("MUH").as<Decimal>();
    mc_ = row.value("MCH").as<Decimal>();
    pu_ = row.value("PUH").as<Decimal>();
    pc_ = row.value("PCH").as<Decimal>();
}

bool BlastingPage::save() {
    qvt02& w = window();
    if (!w.mayWriteStatement())
        return false;
    const bool correcting = w.zaznam() > 0;
    // Only a new statement is asked this; a correction goes on to the rate with its weight as
    // entered.
    if (!correcting && input_.refuses(omnoz_))
        return false;
    if (!w.plant().typrez.trimmed().isEmpty() && !confirmPieceRate(productionUnit(w.plant()).value(), pieceRateArguments(), omnoz_))
        return false;
    // The blasted wire keeps its code: it is the order's input and its product.
    const QString code = input_.stockCode(), serial = outputSerial();
    Changes fields = w.headerFields();
    fields.insert(fields.end(), {Change::named("IKOD", code), Change::named("ISCISLO", input_.iprovedeni),
                                 Change::named("OSCISLO", serial), Change::named("OMNOZ", omnoz_),
                                 Change::named("ODIST", odist_), Change::named("TYPTAHU", otyptahu_),
                                 Change::named("MUH", mu_), Change::named("MCH", mc_),
                                 Change::named("PUH", pu_), Change::named("PCH", pc_),
                                 Change::named("LOKACE", location())});
    // Input and product share code and weight here; only the batch text tells the issued wire from
    // the received.
    OperationOrder order = batchOrder(w, location(), code, input_.iprovedeni, {code, serial, omnoz_, odist_});
    order.batchHeld = input_.held();
    const bool written = writeOperation(w, type(), fields, order);
    // Emptied only after a successful write, so a failed save keeps what the user typed.
    if (written && !correcting)
        clear();
    return written;
}

/// The processing type stays for the shift's next batch.
void BlastingPage::clear() {
    input_.clear();
    omnoz_ = odist_ = mu_ = mc_ = pu_ = pc_ = 0;
}

} // namespace tavelorn
