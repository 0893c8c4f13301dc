/*
 * Keeps an order's chip, ATR and hologram in step between the window, the order's lines and the
 * material plan. plndata reads the plan rows first and then looks for the order line of each code;
 * the key, code and quantity noted there decide at the save whether addLines rewrites, cancels or
 * adds a line. The stock batches are not read until the user enters the ATR list. uloz writes the
 * lines and the plan in one transaction and offers the sheet only after the commit.
 */
#include "cards/contact_chip/contact_chip_window.h"

#include "cards/entry/stock_items.h"
#include "cards/records/material_plan.h"
#include "cards/records/operation_save.h"
#include "cards/records/plan_figures.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vyspec.h"
#include "output/manager/catalogue.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/prompter.h"
#include "platform/report/printer.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

constexpr int printQuestion = 961;

const QString sheetLayout = "VYATRC01";

} // namespace

stkorvaatr::stkorvaatr(const EntryCall& call)
    : stkorvabase(call, {.caption = "Zadání kontaktního čipu", .smena = false, .person = false}) {}

Layout stkorvaatr::entries() {
    return Form{
        {"\\<Kontaktní čip",
         Row{field("kcip", chip_.code).upper().length(15).width(16).validIfModified([this] {
                 return takeCode(chip_, "kcip", "CIP");
             }),
             button("Command9", "...", [this] { showItems("kcip", "CIP", "Číselník zásob"); })
                 .withoutValidation()},
         field("poppol", chip_.description).width(36).readOnly(true)},
        {"\\<ATR", field<ComboBox>("atr", atrsc_)
                       .items([this] { return atrItems(); })
                       .shownColumn(1)
                       .width(40)
                       .entered([this] { enterAtr(); })},
        {"\\<Hologram",
         Row{field("holo", hologram_.code).upper().length(15).width(16).validIfModified([this] {
                 return takeCode(hologram_, "holo", "HOLO");
             }),
             button("Command12", "...", [this] { showItems("holo", "HOLO", "Číselník zásob"); })
                 .withoutValidation()},
         field("popholo", hologram_.description).width(36).readOnly(true)},
    };
}

// Clears the noted line keys together with the visible fields, so that a save can't rewrite a line
// belonging to the order shown before. plndata relies on this also when there is no order to load.
void stkorvaatr::nuluj() {
    for (Material* material : {&chip_, &hologram_}) {
        material->code.clear();
        material->description.clear();
        material->lineKey.clear();
        material->lineCode.clear();
        material->lineQuantity = 0;
    }
    atrsc_.clear();
    batches_.reset();
}

void stkorvaatr::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    MaterialPlan plan(unit());
    for (Material* material : {&chip_, &hologram_}) {
        const std::optional<Record> planned = plan.active(order(), QString::fromLatin1(material->type));
        if (!planned)
            continue;
        material->code = QString((*planned)[vyspec::kod]).trimmed();
        const std::optional<Record> card = stockItem(unit(), material->code);
        material->description = card ? QString((*card)[skcisl::popis]) : QString();
        // The ATR lives in the comment column of the chip's plan row, where savePlan writes it
        // back; the hologram's row has none.
        if (material == &chip_)
            atrsc_ = QString((*planned)[vyspec::koment]).trimmed();
    }
    // The order's line of each code, cancelled lines passed over by their keys in lower case.
    for (Material* material : {&chip_, &hologram_}) {
        if (material->code.isEmpty())
            continue;
        for (const Record& line : unit().open(skpzhb::table, "cislopz").startingWith(order())) {
            if (line[skpzhb::typ] == u"SK" && QString(line[skpzhb::kod]).trimmed() == material->code) {
                // The first matching line wins. Its code is noted apart from material->code, which
                // the user may still change; addLines compares the two to tell whether the line
                // still fits. Without a match the key stays empty.
                material->lineKey = line[skpzhb::cislopz];
                material->lineCode = material->code;
                material->lineQuantity = line[skpzhb::mnoz];
                break;
            }
        }
    }
}

// The old description goes first, so an unknown code never stands beside the name of the previous
// item. An empty code passes the check, and savePlan then cancels the plan row. An unknown code
// opens the item list and fails the check.
Verdict stkorvaatr::takeCode(Material& material, const char* fieldName, const QString& commodity) {
    material.description.clear();
    if (material.code.trimmed().isEmpty())
        return true;
    if (const std::optional<Record> card = stockItem(unit(), material.code)) {
        material.description = (*card)[skcisl::popis];
        return true;
    }
    showItems(fieldName, commodity, "Číselník zboží");
    return false;
}

void stkorvaatr::showItems(const char* fieldName, const QString& commodity, const QString& caption) {
    Control& code = control(fieldName);
    code.setFocus();
    showStockItems(unit(), code,
                   {.caption = caption, .filter = "KOMODITA=\"" + commodity + "\"", .location = issuedFrom});
}

Items stkorvaatr::atrItems() const {
    Items items;
    if (!batches_) {
        // Before the list is entered the chosen ATR stands alone, with no count of what is left of it.
        if (!atrsc_.isEmpty())
            items.add({Value(atrsc_), Value(atrText(atrsc_, 0))});
        return items;
    }
    // Each item pairs the bare serial number, the form in which atrsc_ holds the choice, with the
    // longer text made for display.
    for (const ChipBatch& batch : *batches_)
        items.add({Value(batch.serial), Value(atrText(batch.serial, batch.remaining))});
    return items;
}

void stkorvaatr::enterAtr() {
    // Read again at each entry, because the chip code may have changed since the list was last
    // entered.
    batches_ = chipBatches(unit(), chip_.code);
    // Leaving the list without a pick chooses the first batch where none was chosen.
    if (atrsc_.isEmpty() && !batches_->empty())
        atrsc_ = batches_->front().serial;
    refresh();
}

void stkorvaatr::addLine(OrderLines& lines, const QString& code, const Decimal& quantity) const {
    // Ordered for the spot-tacking at a unit price of 1: the chips are issued there when they are used.
    if (quantity.isZero() || !lines.addAtPrice(code, quantity, 1))
        return;
    Cursor& copy = lines.items();
    // The line just added is found again by its key, to set the columns that addAtPrice is not
    // given: the full quantity in MNOBJE, zero in MNPOVO and the workplace.
    if (copy.locate([&](const Record& row) { return row[skpzhb::cislopz] == lines.lastKey(); }))
        copy.update({{skpzhb::mnpovo, 0}, {skpzhb::mnobje, quantity}, {skpzhb::cillok, workplace}});
}

void stkorvaatr::addLines(OrderLines& lines, const Material& material) const {
    if (material.code.isEmpty() || !stockItem(unit(), material.code))
        return;
    const Decimal run = dokldata()[sypohb::kssest];
    // The quantity noted at opening has precedence over the run, also when the code has changed.
    // With a run of 5000, an existing line of 5200 stays at 5200, while a material that had no
    // line gets 5000.
    const Decimal quantity = material.lineQuantity.isZero() ? run : material.lineQuantity;
    Cursor stored = unit().open(skpzhb::table, "cislopz");
    // Only the key was kept from opening, so the record is sought afresh. A key that is no longer
    // found counts as no line, and a new one is added.
    const bool found = !material.lineKey.isEmpty() && stored.seek(material.lineKey);
    if (found && material.lineCode == material.code) {
        // At the unit price of 1 that addLine uses, 5000 pieces come to 5000, so CENA and DCENA
        // take the same number as the quantities.
        Record line = stored.record();
        line.set({{skpzhb::mnoz, quantity},
                  {skpzhb::mnobje, quantity},
                  {skpzhb::cena, quantity},
                  {skpzhb::dcena, quantity},
                  {skpzhb::cillok, workplace}});
        lines.rewrite(line);
        return;
    }
    // A line of another code stays in the order, marked as cancelled. The code then runs on to add
    // the line of the new code, as it does when nothing was found.
    if (found) {
        Record cancelled = stored.record();
        cancelled.set(skpzhb::zruseno, true);
        lines.rewrite(cancelled);
    }
    addLine(lines, material.code, quantity);
}

// Compares each material with its live plan row: an emptied code cancels the row, a missing row is
// appended, another code cancels and appends, and another ATR renews. With code and ATR unchanged
// the row is left as it is.
void stkorvaatr::savePlan() const {
    MaterialPlan plan(unit());
    const QString run = packedQuantity(dokldata()[sypohb::kssest]);
    for (const Material* material : {&chip_, &hologram_}) {
        const QString type = QString::fromLatin1(material->type);
        const bool isChip = material == &chip_;
        const std::optional<Record> live = plan.active(order(), type);
        if (material->code.isEmpty()) {
            if (live)
                plan.cancel(*live);
            continue;
        }
        const Changes comment = isChip ? Changes{{vyspec::koment, atrsc_}} : Changes{};
        if (!live) {
            plan.append(order(), type, material->code, run, comment);
            continue;
        }
        if (QString((*live)[vyspec::kod]).trimmed() != material->code) {
            // The replacement row inherits OPRAVIL from the row it replaces; the order's run
            // stands in only where that is blank.
            const QString figures = QString((*live)[vyspec::opravil]).trimmed().isEmpty()
                                        ? run
                                        : QString((*live)[vyspec::opravil]);
            plan.cancel(*live);
            plan.append(order(), type, material->code, figures, comment);
            continue;
        }
        // A new ATR of the same chip is a new row, so that the plan keeps which batch the cards had before.
        if (isChip && QString((*live)[vyspec::koment]).trimmed() != atrsc_)
            plan.renew(*live, comment);
    }
}

bool stkorvaatr::uloz() {
    {
        // The inner block ends the transaction before the print question, so it isn't held open
        // while the user decides.
        GuardedTransaction transaction(unit().firm());
        const OperationSave save{
            .order = order(), .location = issuedFrom, .lines = [this](OrderLines& lines) {
                addLines(lines, chip_);
                addLines(lines, hologram_);
            }};
        // Returning here skips both savePlan and the commit, so the plan can't change without the
        // order's lines.
        if (!saveOperation(unit(), save).saved())
            return false;
        savePlan();
        transaction.commit();
    }
    // The answer affects printing alone: the data is already committed, and the window reports
    // success either way.
    if (prompter().ask({.text = messageText("KORVA", printQuestion),
                        .title = "Dotaz",
                        .icon = MessageIcon::Question,
                        .buttons = {Answer::Ok, Answer::Cancel}}) == Answer::Ok)
        printSheet();
    return true;
}

void stkorvaatr::printSheet() const {
    Cursor sheet = makeScratchTable(
        {FieldDefinition::parse("DOKLAD", "C 12"), FieldDefinition::parse("PROJEKT", "C 10"),
         FieldDefinition::parse("VCISLO", "C 32"), FieldDefinition::parse("NAZEV", "C 70"),
         FieldDefinition::parse("KOMENT", "C 100"), FieldDefinition::parse("KOD", "C 15"),
         FieldDefinition::parse("POPIS", "C 50"), FieldDefinition::parse("SCISLO", "C 40"),
         FieldDefinition::parse("MNOZ", "N 12,3"), FieldDefinition::parse("PREKLAD", "C 100")});
    const Record& header = dokldata();
    Record row = sheet.newRecord();
    // PREKLAD splits the ATR as atrText does, without the count: "123456AB" becomes "123456 /
    // 41-42-".
    row.set({Change::named("DOKLAD", Value(order().text())),
             Change::named("PROJEKT", Value(QString(header[sypohb::projekt]))),
             Change::named("VCISLO", Value(QString(header[sypohb::vcislo]))),
             Change::named("NAZEV", Value(QString(header[sypohb::nazev]))),
             Change::named("KOMENT", Value(QString(header[sypohb::popis]))),
             Change::named("KOD", Value(chip_.code)), Change::named("SCISLO", Value(atrsc_)),
             Change::named("PREKLAD", Value(atrsc_.left(6) + " / " + aschex(atrsc_.mid(6).trimmed())))});
    sheet.insert(row);
    sheet.top();
    // The print call is handed no data, so the layout depends on the work area: the alias names
    // the scratch table VYATRC and the selection makes it current. Both objects must outlive the
    // call.
    const Alias alias("VYATRC", sheet);
    const Selection selected("VYATRC");
    report::printLayout(layoutPath(sheetLayout, "R"), {});
}

} // namespace tavelorn
