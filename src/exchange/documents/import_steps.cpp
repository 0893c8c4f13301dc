/*
 * Carries out the steps around saving one imported document: completing its items, merging its
 * texts, ledger lines and serviced device, and checking afterwards what was stored. The steps
 * share the ImportRun, which holds the options, the layouts, the remembered prevailing values, the
 * log and the counts of applied and refused documents. KONTRKODY and KONTRIMPDOKLAD change the
 * working copies, so they belong before the save; KONTRULOZENE compares those copies with the
 * stored rows, so it belongs after it. Texts and ledger lines reuse the rows they find, so a
 * repeated import updates a document rather than doubling it.
 */
#include "exchange/documents/import_steps.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "exchange/documents/device_table.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/text.h"

#include <QSet>

namespace tavelorn {
namespace {

/// Whether a line's writer field names a line of the sender rather than a user of this firm: an identifier
/// of two characters and eight digits, or one of this program's own (the set's two digits, then ten digits or
/// the installation's two-character mark and eight digits).
bool isLedgerKey(const QString& text) {
    const auto digits = [](QStringView part) {
        return std::ranges::all_of(part, [](QChar c) { return c.isDigit(); });
    };
    // "AB00000012" passes here and "01XY00000012" passes below; the characters "AB" and "XY"
    // themselves are not checked.
    if (text.size() == 10)
        return digits(QStringView(text).mid(2));
    return text.size() == 12 && digits(QStringView(text).left(2)) && digits(QStringView(text).mid(4));
}

/// A field of the item, blank where its table has none: a delivery line has no VAT code, type or price.
QString textOf(const Record& item, const char* name) {
    return item.has(name) ? item.value(name).text() : QString();
}

// Both VAT fields of the new card, DPHNAK and DPHPROD, take the item's one DPHKOD. KODZ has no
// source in the item, so it gets the value most cards of the table already carry.
void addCard(ImportRun& run, const Unit& unit, Cursor& cards, const Record& item) {
    Record card = cards.newRecord();
    card.setValue("KOD", item.value("KOD"));
    card.setValue("POPIS", textOf(item, "POPIS"));
    card.setValue("MJEDN", textOf(item, "MJEDN"));
    card.setValue("KODZ", VRATBEZNE(run, cards, "KODZ"));
    card.setValue("DPHNAK", textOf(item, "DPHKOD"));
    card.setValue("DPHPROD", textOf(item, "DPHKOD"));
    cards.insert(card, WriteContext(unit));
}

bool isCompared(const LayoutField& field) {
    // The padding puts a space behind a name that ends the formula: "mnpovo" becomes "MNPOVO"
    // followed by spaces and matches "MNPOVO ", while "MNPOVOX" does not. A field whose formula
    // reads one of the five names is left out of the comparison in KONTRULOZENE.
    const QString formula = padded(field.source.toUpper(), 100);
    for (const char* level : {"MNPOVO ", "MNBLOK ", "MNREZE ", "MNOBJE ", "DODANO "}) {
        if (formula.contains(QLatin1String(level)))
            return false;
    }
    return !field.target.isEmpty();
}

} // namespace

QString VRATBEZNE(ImportRun& run, Cursor& table, const QString& field) {
    if (!table.has(field))
        return {};
    const QString key = table.tableName() + "." + field;
    // An empty result is remembered too, so a table without values is not walked again. Cards
    // added later in the run do not change the answer.
    if (const auto known = run.prevailing.find(key); known != run.prevailing.end())
        return known->second;
    std::map<QString, int> counts;
    // The walk uses a cursor of its own, so the caller's cursor keeps its row; KONTRKODY is in the
    // middle of seeking with it when addCard asks.
    for (const Record& row : table.openAgain().all()) {
        const QString value = row.value(field).text().trimmed();
        if (!value.isEmpty())
            ++counts[value];
    }
    QString best;
    int most = 0;
    for (const auto& [value, count] : counts) { // in order, so the first of equal counts wins
        if (count > most)
            best = value, most = count;
    }
    return run.prevailing[key] = best;
}

// Stored rows are overwritten in turn, whatever kind they held; rows are inserted when the file
// has more texts and the leftover ones removed when it has fewer. With three stored and two sent,
// two are updated and one removed. If no text is sent, all stored rows go.
void SaveDesc(const Unit& unit, const std::vector<Record>& texts, const DocumentNumber& document) {
    Cursor stored = unit.open(sydesc::table, "doklad");
    std::vector<RecordNumber> old;
    for (const Record& row [[maybe_unused]] : stored.startingWith(document))
        old.push_back(stored.recordNumber());
    std::map<QChar, int> perKind;
    std::size_t next = 0;
    for (const Record& text : texts) {
        if (text[sydesc::popis].trimmed().isEmpty())
            continue;
        const QString trimmed = text[sydesc::typ].trimmed();
        const QChar kind = trimmed.isEmpty() ? QChar(u' ') : trimmed[0];
        // Blank texts were skipped above and use up no number. Kinds "H", "H", "P" become "H0",
        // "H1", "P0"; a text without a kind counts under a space.
        const int place = perKind[kind]++;
        // The slots of a block are counted from "0" in the characters that follow it.
        const QString typ = QString(kind) + QChar(u'0' + place);
        const Changes values{
            {sydesc::doklad, document}, {sydesc::typ, typ}, {sydesc::popis, text[sydesc::popis]}};
        if (next < old.size()) {
            stored.goTo(old[next++]);
            stored.update(values, WriteContext(unit));
        } else {
            stored.insert(values, WriteContext(unit));
        }
    }
    for (; next < old.size(); ++next) {
        stored.goTo(old[next]);
        stored.remove(WriteContext(unit));
    }
}

void KONTRIMPUCTY(const Unit& unit, std::vector<Record>& lines) {
    Cursor accounts = unit.open(uctype::table, "ucetno");
    std::erase_if(lines, [&](const Record& line) { return !accounts.seek(line[uckohb::ucetno]); });
}

void SaveKohb(const Unit& unit, std::vector<Record> lines, const DocumentNumber& document) {
    // Has to precede the loop: the key of a line dropped here never reaches `sent`, so the line
    // counts as not sent when the stored ones are compared below.
    KONTRIMPUCTY(unit, lines);
    Cursor ledger = unit.open(uckohb::table, "doklad");
    QStringList sent;
    for (Record& line : lines) {
        const QString key = line[uckohb::zadaval];
        if (line[uckohb::doklad].isEmpty() || key.isEmpty())
            continue;
        sent << key;
        // Sought among the document's own lines: a walk of the whole journal per line would make a large
        // import take the square of its length.
        const DocumentNumber owner = line[uckohb::doklad];
        // Relies on the "doklad" order, in which the lines of one document stand together: the
        // walk ends at the first line of another document or at the end of the table.
        bool present = ledger.seek(owner);
        while (present && ledger[uckohb::zadaval] != key)
            present = ledger.next() && DocumentNumber(ledger[uckohb::doklad]) == owner;
        if (present)
            line.set(uckohb::ident, ledger[uckohb::ident]);
        else
            ledger.goToEnd();
        line.set(uckohb::ident, present ? ledger[uckohb::ident] : QString());
        storeLine(unit, ledger, line);
        // storeLine stamps the writer; the sender's key is what finds the line next time.
        ledger.update({{uckohb::zadaval, key}}, WriteContext(unit));
    }
    // Without a document number there is no range to compare with, so the lines are merged and
    // nothing is cancelled.
    if (document.isEmpty())
        return;
    // Gathered first: a cancelled line's lowered number takes it out of the range being walked.
    std::vector<RecordNumber> gone;
    for (const Record& line : ledger.startingWith(document)) {
        const QString key = line[uckohb::zadaval].trimmed();
        // A line whose writer field holds a user's name was entered here and stays, although the
        // sender knows nothing of it.
        if (isLedgerKey(key) && !sent.contains(key))
            gone.push_back(ledger.recordNumber());
    }
    for (RecordNumber row : gone) {
        ledger.goTo(row);
        cancelLine(unit, ledger);
    }
}

void KONTRKODY(ImportRun& run, const Unit& unit, Cursor& items) {
    Cursor vat = unit.open(ucdphk::table, "dphkod");
    Cursor goods = unit.open(skcisl::table, "kod");
    Cursor work = unit.open(vkcisl::table, "kod");
    for (const Record& item : items.all()) {
        Record row = item;
        // SALDO becomes two accounts of three characters each: "343" with an empty second one
        // gives "343" and three spaces. When the VAT code has neither account, the item keeps its
        // own SALDO.
        if (row.has("DPHKOD") && row.has("SALDO") && vat.seek(row.value("DPHKOD").text()) &&
            (!vat[ucdphk::dphkmd].isEmpty() || !vat[ucdphk::dphkdal].isEmpty()))
            row.setValue("SALDO", padded(vat[ucdphk::dphkmd], 3) + padded(vat[ucdphk::dphkdal], 3));
        // At a negative price the two sides must differ, so SKSTR is turned to the opposite of
        // UCSTR; sides that already differ stay.
        if (row.has("UCSTR") && row.has("CENA") && row.value("UCSTR") == row.value("SKSTR") &&
            row.value("CENA").number() < 0)
            row.setValue("SKSTR", !row.value("UCSTR").logical());
        // Written before the cards are looked up, so the item keeps its corrections even when the
        // code below refuses to add a card.
        items.update(row);
        const QString code = row.value("KOD").text();
        const QString kind = textOf(row, "TYP");
        if (kind == "SK" && !goods.seek(code)) {
            // The setting names a routine that may create the card itself. That is why the code is
            // sought again afterwards, and the plain card is added only if it is still absent.
            if (const QString hook =
                    IsprisText("KIMPSKCISL", {.module = "SK", .firm = &unit.firm()}).trimmed();
                !hook.isEmpty())
                registry().call(hook, {code});
            if (!goods.seek(code))
                addCard(run, unit, goods, row);
        } else if (kind == "VK" && !work.seek(code)) {
            // With this setting on, an unknown work code is only logged; neither the routine nor
            // addCard runs for it.
            if (Ispris("BLOKNEWVK", {.module = "SY", .firm = &unit.firm()})) {
                run.log("!!! Nebylo možno naimportovat položku " + code + " " + code +
                        ". Nebyla nalezena v číselníku výkonů.");
                continue;
            }
            if (const QString hook =
                    IsprisText("KIMPVKCISL", {.module = "VK", .firm = &unit.firm()}).trimmed();
                !hook.isEmpty())
                registry().call(hook, {code});
            if (!work.seek(code))
                addCard(run, unit, work, row);
        }
    }
}

void KONTRIMPDOKLAD(const ImportRun& run, const DocumentNumber& document, Cursor& items, Cursor& serials) {
    if (!run.options.outsideCheck || document.isEmpty() || !registry().hasRoutine("IOKONTRIMP"))
        return;
    // The routine gets the two names as text and finds the working copies through them, so both
    // aliases must last until the call returns.
    const Alias itemsAlias("_impitems", items), serialsAlias("_impsc", serials);
    registry().call("IOKONTRIMP", {document.text(), QString("_impitems"), QString("_impsc")});
}

void saveDevice(const Unit& unit, const Record& device, const RecordLayout& layout) {
    const QString serial = device.value("VCISLO").text();
    std::optional<Cursor> devices = deviceTable(unit, true);
    if (serial.isEmpty() || !devices)
        return;
    const bool present = devices->seek(serial);
    Record row = present ? devices->record() : devices->newRecord();
    // A field is copied only if both the device table and the received record have it; the others
    // keep the stored or new row's value.
    for (const LayoutField& field : layout) {
        if (row.has(field.target) && device.has(field.target))
            row.setValue(field.target, device.value(field.target));
    }
    // The stamps come after the copying, so they hold this user and time even where the layout
    // carries the same fields.
    const QString user = session().gaktjmeno;
    if (present) {
        row.setValue("OPRAVIL", user).setValue("DATOPRA", Clock::now());
        devices->update(row, WriteContext(unit));
    } else {
        row.setValue("ZADAVAL", user).setValue("DATZADA", Clock::now());
        devices->insert(row, WriteContext(unit));
    }
}

bool KONTRULOZENE(ImportRun& run, const Unit& unit, const Cursor& items, const QStringList& sent,
                  const DocumentNumber& document, const QString& senders) {
    // Without a layout for the items nothing can be compared, and the document counts as refused.
    const RecordLayout* layout = run.layouts.find(unit.row()[syjedn::impkod], "0100");
    const ItemKind kind = itemKindOf(unit);
    const QString key = keyOf(kind).name();
    Cursor stored = openItems(unit, kind);
    bool same = layout != nullptr;
    const QSet<QString> claimed(sent.begin(), sent.end());
    for (const Record& item : items.openAgain().all()) {
        // Leaving at the first difference also keeps a later item from setting `same` back to true
        // in the last branch.
        if (!same)
            break;
        const QString itemKey = item.value(key).text();
        // The working copy holds the document's other stored rows too, which the import claims nothing of
        // and the save may still change: a transfer's receipt row follows its issue row, cancelled or
        // changed with it.
        if (!claimed.contains(itemKey) && !item.value("ZRUSENO").logical())
            continue;
        if (stored.seek(itemKey)) {
            for (const LayoutField& field : *layout) {
                if (isCompared(field) && stored.has(field.target) &&
                    !(stored.record().value(field.target) == item.value(field.target)))
                    same = false;
            }
        } else {
            // A cancelled item is stored under its key in lower case: "AB12" must be found as
            // "ab12". An item that is missing and not cancelled fails the check.
            same = item.value("ZRUSENO").logical() && stored.seek(itemKey.toLower());
        }
    }
    // Each call raises exactly one of the two counters, and only a refusal is logged.
    if (!same) {
        ++run.refused;
        run.log("Doklad s vaší identifikací " + document.text() + " a původní identifikací " + senders +
                " se nepodařilo korektně naimportovat.");
        return false;
    }
    ++run.applied;
    return true;
}

} // namespace tavelorn
