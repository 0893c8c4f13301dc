/*
 * Books annealing charges as assembly documents. prepareCharge issues the wires from stock and
 * receives them as one charge item, and unpackCharge issues that charge and receives the wires
 * that came out. Both check the settings and diameters first, then build the document with
 * newDocument and addLine and hand it to saveDocument. openCharges and chargeContents read the
 * stock back, giving the charges not yet used up and the rows that went into one of them.
 */
#include "wire/charges/charge.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_folder.h"
#include "core/messages.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "handles/druhy.h"
#include "handles/naviny.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "platform/values/name.h"
#include "stock/assembly/assembly.h"
#include "wire/codes/code_width.h"
#include "wire/codes/specification_text.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/operation_save.h"

namespace tavelorn {
namespace {

constexpr int withoutCardMessage = 133;
constexpr int emptyChargeMessage = 134;
constexpr int chargeWithoutCardMessage = 135;
constexpr int noUnitMessage = 136;
constexpr int noLocationMessage = 137;
constexpr int diameterMessage = 12;

// Rows with a zero or negative quantity are passed over by the checks, the total and the document
// lines alike, so an unfilled row never blocks a charge.
bool counted(const ChargeRow& row) {
    return row.quantity > 0;
}

/// A diameter that no code can hold is refused before any code is made of it.
bool diametersFit(const std::vector<ChargeRow>& rows) {
    for (const ChargeRow& row : rows) {
        // The comma expression shows the message and then yields false, so the user hears of the
        // first bad diameter only. The same form is used for the other refusals here.
        if (counted(row) && !wirecode::fitsDiameterField(row.diameter))
            return Chyba("QVT", diameterMessage), false;
    }
    return true;
}

// Only positive quantities are added, so the total is zero exactly when no row counts, and the
// callers use that as their test for an empty charge. Quantities 5, 0, -2 and 7 give 12.
Decimal totalOf(const std::vector<ChargeRow>& rows) {
    Decimal total;
    for (const ChargeRow& row : rows) {
        if (counted(row))
            total += row.quantity;
    }
    return total;
}

/// A new document of the settings' unit, an assembly or, `dismantles`, a breakdown of the charge.
EditedDocument newDocument(const Unit& unit, const ChargeSettings& settings, bool dismantles, Decimal total) {
    EditedDocument document(unit);
    nactinova(document, {.receipt = dismantles});
    document.newCopies();
    document.editace = true;
    // The works anneals for itself: a charge has no partner.
    document.povprkod = false;
    // The header's quantity is the same total that the callers put on the head line, which keeps
    // what goes in equal to what comes out.
    document.header().set({{sypohb::zlokace, settings.location},
                           {sypohb::kodsest, settings.code},
                           {sypohb::kssest, total}});
    return document;
}

void addLine(EditedDocument& document, const ChargeSettings& settings, const QString& code, Decimal quantity,
             const QString& batch, bool receipt, bool head) {
    Cursor cards = document.unit().open(skcisl::table, "kod");
    // A code without a card still gets its line, with the code itself as description and kg as
    // unit.
    const bool hasCard = cards.seek(code);
    // One key is taken and written to both the item and its serial row; chargeContents later finds
    // the batch through it.
    const QString key = document.nextItemKey();
    Record item = document.items().newRecord();
    item.set({{skpzhb::cislopz, key},
              {skpzhb::typ, "SK"},
              {skpzhb::kod, code},
              {skpzhb::popis, hasCard ? QString(cards[skcisl::popis]) : code},
              {skpzhb::mjedn, hasCard ? QString(cards[skcisl::mjedn]) : QString("kg")},
              {skpzhb::lokace, settings.location},
              {skpzhb::datum, session().gdatum},
              {skpzhb::datusk, session().gdatum},
              {skpzhb::skstr, receipt},
              {skpzhb::ucstr, receipt},
              {skpzhb::mnoz, quantity},
              {skpzhb::mnpovo, quantity},
              {skpzhb::hlav, head},
              {skpzhb::zmena, true}});
    document.addItem(item);
    // The batch is written to the serial rows, not to the item, so a document that has no such
    // table gets the line without it.
    if (Cursor* serials = document.serialNumbers())
        serials->insert({{skschb::cislopz, key},
                         {skschb::lokace, settings.location},
                         {skschb::kod, code},
                         {skschb::skstr, receipt},
                         {skschb::scislo, batch},
                         {skschb::urrez, "P"},
                         {skschb::mnoz, quantity},
                         {skschb::zmena, true}});
}

ChargeSave saveDocument(EditedDocument& document) {
    const SaveOutcome outcome = jmdoklad01::assemblySaving().save(document);
    // The number is returned whenever the document was saved, even if the save was not complete,
    // so a caller can tell a partly finished save from one that left no document.
    return {outcome.complete(), outcome.saved() ? document.number() : DocumentNumber()};
}

/// The batch of a new charge: the day, and a mark of its own, so that two charges of one day are two batches
/// and unpacking one issues its own.
QString newChargeBatch() {
    return czech::date(session().gdatum) + " " + uniqueName(10);
}

QString kindName(const QString& kind) {
    // A kind that is not in the shared table, or a table that cannot be opened, gives the general
    // name, so a new card still gets a description. windingName falls back to the typed text in
    // the same way.
    std::optional<Cursor> kinds = openSharedTable(druhy::table, "druh");
    return kinds && kinds->seek(kind) ? QString(kinds->record()[druhy::popis]) : QString("Tažený drát");
}

QString windingName(const QString& code, const QString& typed) {
    std::optional<Cursor> windings = openSharedTable(naviny::table, "navin");
    const QString winding = wirecode::windingOf(code);
    return windings && windings->seek(winding) ? QString(windings->record()[naviny::popis]) : typed.trimmed();
}

} // namespace

ChargeSettings chargeSettings() {
    const RightPlace assembly{.module = "JM"};
    // Trimming makes a setting of blanks count as empty in settingsServe.
    return {IsprisText("JMLOKACE", assembly).trimmed(), IsprisText("JMDOKLAD", assembly).trimmed(),
            IsprisText("JMKODSEST", assembly).trimmed()};
}

// Must pass before prepareCharge or unpackCharge builds its Unit, since they cut settings.unit up
// without checking it again. The first failing setting is told and the rest are not examined.
bool settingsServe(const ChargeSettings& settings) {
    if (settings.location.isEmpty())
        return Chyba("QVT", noLocationMessage), false;
    const Scope lent{{"jednotka", settings.unit}, {"kod", settings.code}};
    // The setting holds the document type and the unit number together: JM01 is looked up as JM
    // and 01.
    if (!settings.unit.startsWith(u"JM") ||
        !Unit::find(session().firm(), settings.unit.left(2), settings.unit.mid(2, 2)))
        return Chyba("QVT", noUnitMessage), false;
    // The charge is itself a stock item, received and later issued under this code, so the code
    // needs a card.
    if (settings.code.isEmpty() || !openTable(skcisl::table, "kod").seek(settings.code))
        return Chyba("QVT", chargeWithoutCardMessage), false;
    return true;
}

QString chargeRowCode(const ChargeRow& row) {
    // Only a V row with a grade filled in ends its code with the grade; a V row without one uses
    // the winding like the other kinds.
    const bool rod = row.kind == u"V" && !row.grade.trimmed().isEmpty();
    return wirecode::withoutBlanks(row.kind) + wirecode::diameterField(row.diameter) +
           wirecode::withoutBlanks(rod ? row.grade : row.winding);
}

std::vector<OpenCharge> openCharges(const ChargeSettings& settings) {
    std::vector<OpenCharge> charges;
    Cursor layers = openTable(skrohb::table, "lkod");
    for (const Record& layer : layers.startingWith(settings.location, settings.code)) {
        // Only receipts with something left are open charges; a layer whose zbyva has fallen to
        // zero is used up.
        if (layer[skrohb::skstr] && !Decimal(layer[skrohb::zbyva]).isZero())
            charges.push_back({DocumentNumber(QString(layer[skrohb::cislopz])), layer[skrohb::scislo],
                               layer[skrohb::zbyva]});
    }
    // The layers come in the order of the lkod index, so they are put in order of document number
    // here.
    std::ranges::sort(charges, [](const OpenCharge& a, const OpenCharge& b) {
        return a.document.text() < b.document.text();
    });
    return charges;
}

std::vector<ChargeRow> chargeContents(const Unit& stock, const DocumentNumber& charge) {
    std::vector<ChargeRow> rows;
    Cursor layers = stock.open(skrohb::table, "cislopz");
    Cursor serials = stock.open(skschb::table, "cislopz");
    for (const Record& item : stock.open(skpzhb::table, "cislopz").startingWith(charge)) {
        // The receipt item is the charge itself; the issued items are the wires that went into it.
        if (item[skpzhb::skstr])
            continue;
        const QString key = item[skpzhb::cislopz];
        QString batch;
        // The stock layer's batch comes first and the serial row serves when there is no layer.
        // With neither, the batch stays empty.
        if (layers.seek(key))
            batch = layers[skrohb::scislo];
        else if (serials.seek(key))
            batch = serials[skschb::scislo];
        const QString code = item[skpzhb::kod];
        // Undoes chargeRowCode by position: X1234ABTR gives kind X and, from the sixth character
        // on with TR removed, winding AB. The grade is left unset, so a rod's grade comes back in
        // winding, and chargeRowCode puts it in the same place again.
        rows.push_back({.kind = code.left(1),
                        .diameter = wirecode::diameterOf(code),
                        .winding = code.mid(5).remove(QStringLiteral("TR")),
                        .spec = wirecode::unpackedChargeText(batch),
                        .quantity = item[skpzhb::mnoz]});
    }
    return rows;
}

ChargeSave prepareCharge(const ChargeSettings& settings, const std::vector<ChargeRow>& rows) {
    if (!settingsServe(settings) || !diametersFit(rows))
        return {};
    Cursor cards = openTable(skcisl::table, "kod");
    QStringList missing;
    // Every missing code is collected before refusing, so one message can name them all. Nothing
    // has been written yet at this point.
    for (const ChargeRow& row : rows) {
        if (counted(row) && !cards.seek(chargeRowCode(row)))
            missing << chargeRowCode(row);
    }
    if (!missing.isEmpty()) {
        const Scope lent{{"kody", missing.join(", ")}};
        return Chyba("QVT", withoutCardMessage), ChargeSave{};
    }
    const Decimal total = totalOf(rows);
    if (total.isZero())
        return Chyba("QVT", emptyChargeMessage), ChargeSave{};
    const Unit unit(session().firm(), settings.unit.left(2), settings.unit.mid(2, 2));
    // Stays in force until the function returns, and so covers creating the document, adding its
    // lines and saving it.
    const UnitScope current(unit);
    EditedDocument document = newDocument(unit, settings, false, total);
    for (const ChargeRow& row : rows) {
        if (counted(row))
            addLine(document, settings, chargeRowCode(row), row.quantity, row.spec, false, false);
    }
    // The charge is received last, after the wires are issued, with their total as its quantity
    // and a batch of its own.
    addLine(document, settings, settings.code, total, newChargeBatch(), true, true);
    return saveDocument(document);
}

ChargeSave unpackCharge(const ChargeSettings& settings, const DocumentNumber& charge,
                        const std::vector<ChargeRow>& rows) {
    if (!settingsServe(settings) || !diametersFit(rows))
        return {};
    const Decimal total = totalOf(rows);
    if (total.isZero() || charge.isEmpty())
        return Chyba("QVT", emptyChargeMessage), ChargeSave{};
    const Unit unit(session().firm(), settings.unit.left(2), settings.unit.mid(2, 2));
    const UnitScope current(unit);
    // The batch under which the charge was received; the issue below must carry it to draw on this
    // charge and not on another with the same code.
    QString batch;
    for (const Record& layer : unit.open(skrohb::table, "cislopz").startingWith(charge)) {
        if (layer[skrohb::skstr]) {
            batch = layer[skrohb::scislo];
            break;
        }
    }
    Cursor cards = unit.open(skcisl::table, "kod");
    for (const ChargeRow& row : rows) {
        const QString code = chargeRowCode(row);
        // The order of the tests matters: fitsOrTell may show a message, so it is reached only for
        // a counted row whose code has no card yet.
        if (!counted(row) || cards.seek(code) || !wirecode::fitsOrTell(code, wirecode::stockCode(unit)))
            continue;
        // Unlike prepareCharge, which refuses codes without a card, unpacking creates the cards.
        // This comes before the lines are made because addLine takes the description and unit from
        // the card.
        addOutputCard(code, wirecode::cardDescription(kindName(row.kind), row.diameter, windingName(code, row.winding)));
    }
    EditedDocument document = newDocument(unit, settings, true, total);
    // Issues the total of the rows entered, not the charge's whole remainder: if 100 went in and
    // the rows add up to 95, then 95 is issued. The charge goes out before the wires come in.
    addLine(document, settings, settings.code, total, batch, false, true);
    for (const ChargeRow& row : rows) {
        if (counted(row))
            addLine(document, settings, chargeRowCode(row), row.quantity, row.spec, true, false);
    }
    return saveDocument(document);
}

} // namespace tavelorn
