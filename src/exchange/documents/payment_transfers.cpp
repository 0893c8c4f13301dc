/*
 * Brings payment transfers made by another installation into this firm's documents and journal.
 * readBlock takes the whole block into memory and puts cancellations first; then each transfer
 * goes to TransferImport, which cancels it, or writes its header and two journal lines with their
 * exchange differences. A transfer is recognised by its pair of paying and paid documents, since
 * its own number is given here. Refusals are decided before anything is written and counted in the
 * run, and a repeated import passes over what already stands with the same amount.
 */
#include "exchange/documents/payment_transfers.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/row_writes.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "exchange/files/records.h"
#include "handles/obprtn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

#include <algorithm>

namespace tavelorn {
namespace {

/// One record of the block, as the sending installation made or cancelled it.
struct Transfer {
    QString odoklad; ///< lower case when the transfer was cancelled there
    QString fdoklad;
    QString prkod;
    QString mena;
    Decimal devcastka;
    Decimal devuhraz; ///< in the paid document's currency; the transferred amount when the file gives none

    bool cancelled() const { return odoklad.startsWith(u'o'); }
    QString label() const { return odoklad.trimmed() + "-" + fdoklad.trimmed(); }
};

/// Where a transfer is written: UP01 for a received order, UV01 for any other paying document.
std::optional<Unit> transferUnit(Database& firm, const QString& paying) {
    // The case is ignored because a cancelled transfer arrives with its numbers in lower case:
    // "op..." must lead to the same unit as "OP...".
    return Unit::find(firm, paying.startsWith("OP", Qt::CaseInsensitive) ? "UP" : "UV", "01");
}

/// The records of the block, cancellations first, each kind in the order of the file.
std::vector<Transfer> readBlock(ImportRun& run, QString& line, BodyLines& lines) {
    std::vector<Transfer> transfers;
    const RecordLayout* layout = run.layouts.find("UHRA", "1000");
    // This unit only lends the shape of a header record to decode into; where a transfer is
    // written is decided later from its own paying document. Without the unit or the layout the
    // block is still read to its end, but yields no transfers.
    const std::optional<Unit> reading = transferUnit(run.firm, "OV");
    while (!line.isEmpty() && line.startsWith("UHRA")) {
        if (run.progress)
            run.progress->setDone(Decimal(lines.position()));
        if (layout && reading && line.mid(4, 4) == "1000") {
            Record read = openHeaders(*reading).newRecord();
            decodeRecord(line, *layout, read);
            Transfer t{.odoklad = read[sypohb::odoklad].text().trimmed(),
                       .fdoklad = read[sypohb::fdoklad].trimmed(),
                       .prkod = read[sypohb::prkod].trimmed(),
                       .mena = read[sypohb::mena].trimmed(),
                       .devcastka = read[sypohb::devcastka],
                       .devuhraz = read[sypohb::devuhraz]};
            if (t.devuhraz.isZero())
                t.devuhraz = t.devcastka;
            if (!t.odoklad.isEmpty() && !t.fdoklad.isEmpty())
                transfers.push_back(t);
        }
        // Moves on by at least one line, then past lines of other types, to the next one of type
        // "0000" or "1000" or to the end. The outer loop goes on only if that line starts with
        // "UHRA"; otherwise it stays in `line` as the first one after the block.
        do
            line = lines.next();
        while (!line.isEmpty() && line.mid(4, 4) != "0000" && line.mid(4, 4) != "1000");
    }
    std::ranges::stable_partition(transfers, &Transfer::cancelled);
    return transfers;
}

/// The lowest-numbered transfer of the unit between the two documents.
bool seekTransfer(Cursor& headers, const Unit& unit, const QString& paying, const QString& paid) {
    // Walks the unit's headers one by one, for example all that start with "UV01", and stops at
    // the first of another unit. On success the cursor stays on the transfer, and both callers
    // read their values from it.
    const QString prefix = unit.module() + unit.number();
    for (bool found = headers.seek(Prefix{prefix}); found && !headers.atEnd(); found = headers.skip(1)) {
        if (!headers[sypohb::doklad].text().startsWith(prefix))
            return false;
        if (headers[sypohb::odoklad].text().trimmed() == paying && headers[sypohb::fdoklad].trimmed() == paid)
            return true;
    }
    return false;
}

/// Cancels every journal line of a transfer, its exchange differences with them.
void cancelLines(const Unit& unit, const DocumentNumber& transfer) {
    Cursor lines = unit.open(uckohb::table, "doklad");
    // Sought anew after each line, because cancelling lowers the line's number and so takes it out
    // of reach of this search. The loop ends when no line answers to the number any more.
    while (lines.seek(transfer))
        cancelLine(unit, lines);
}

/// Where the header's fields come from when the unit, module and partner give them.
void fillDefaults(Record& header, const Unit& unit, const Transfer& t) {
    const Record& own = unit.row();
    const Record& module = unit.moduleRow();
    for (const char* name : {"UCETNO", "PRNO", "PRIORITA", "DPHKOD", "BAMODUL", "BANO", "KODP", "DOPRAVA",
                             "FOB", "PLATBA", "PROJEKT", "STREDISKO"})
        header.setValue(name, own.value(name));
    header.set(sypohb::mena, t.mena.isEmpty() ? own.value("MENA").text() : t.mena);
    header.set(sypohb::prkod, t.prkod.isEmpty() ? own.value("PRKOD").text() : t.prkod);
    // The firm's setting fills in only what the unit left empty.
    for (const char* name : {"PROJEKT", "STREDISKO"}) {
        if (header.value(name).isEmpty())
            header.setValue(name, IsprisText(name, {.module = "UC", .firm = &unit.firm()}));
    }
    const bool stockIn = module[symods::issklad] && module[symods::typm] == u"K";
    // STAVSTR 0 gives false and 1 gives true; any other value gives true only for a stock module
    // of type "K". SKSTR counts only when it is 1, and never for such a module.
    const int ucstr = own.value("STAVSTR").number().toInt(), skstr = own.value("SKSTR").number().toInt();
    header.set(sypohb::ucstr, ucstr != 0 && (stockIn || ucstr == 1));
    header.set(sypohb::skstr, skstr == 1 && !stockIn);

    Cursor partners = unit.open(obprtn::table, "partner");
    // Without a known partner the header keeps just the unit's values; price and discounts below
    // are not filled.
    if (header[sypohb::prkod].isEmpty() || !partners.seek(header[sypohb::prno], header[sypohb::prkod]))
        return;
    // Depends on SKSTR set above, which picks the partner field that KODP comes from.
    if (header.value("KODP").isEmpty())
        header.setValue("KODP", partners[header[sypohb::skstr] ? obprtn::dkodp : obprtn::okodp]);
    if (header[sypohb::skstr])
        return;
    const QString unitPrice = own.value("CENA").text().trimmed(),
                  partnerPrice = partners[obprtn::ocena].trimmed();
    // For a module of type "S" or "V" the unit's price goes first, for others the partner's, and
    // each stands in when the other is empty. Unit "A" and partner "B" give "A" for type "S" and
    // "B" for type "K".
    const bool unitDecides =
        module[symods::typm] == u"S" || module[symods::typm] == u"V" || partnerPrice.isEmpty();
    header.setValue("CENA", unitDecides && !unitPrice.isEmpty() ? unitPrice : partnerPrice);
    if (partners[obprtn::oslevsk] != 0)
        header.setValue("SLEVSK", partners.record().value("OSLEVSK"));
    if (!partners[obprtn::oslevproc].isZero())
        header.setValue("SLEVPROC", partners.record().value("OSLEVPROC"));
    if (!partners[obprtn::oslevtyp].trimmed().isEmpty())
        header.setValue("SLEVTYP", partners.record().value("OSLEVTYP"));
}

class TransferImport {
public:
    explicit TransferImport(ImportRun& run) : run_(run) {}

    void apply(const Transfer& t) {
        const std::optional<Unit> unit = transferUnit(run_.firm, t.odoklad);
        if (!unit)
            return refuse(t, "chybí jednotka převodů úhrad");
        if (run_.progress)
            run_.progress->setText("Importuji doklad " + unit->module() + unit->number());
        Cursor headers = openHeaders(*unit);
        if (!headers.seek(DocumentNumber(t.odoklad)))
            return refuse(t, "platící doklad " + t.odoklad + " zde není");
        // Kept as a record because the same cursor moves on to the paid document and then to the
        // transfers, while the journal line still needs the paying one.
        const Record paying = headers.record();
        const Decimal free = paying[sypohb::devuhraz] - paying[sypohb::devpouzit];
        Decimal castka;
        // The home amount follows the rate of what is still unused. With 2500 paid for 100 in
        // currency, of which 480 and 20 are used, a transfer of 40 gives 40 * 2020 / 80 = 1010.00.
        // With nothing left the rate of the whole payment serves: 40 * 2500 / 100 = 1000.00. That
        // branch divides by DEVUHRAZ, so a zero there is refused first.
        if (!free.isZero()) {
            castka = (t.devcastka * (paying[sypohb::uhraz] - paying[sypohb::pouzit]) / free).rounded(2);
        } else if (paying[sypohb::uhraz].isZero() || paying[sypohb::devuhraz].isZero()) {
            return refuse(t, "platící doklad " + t.odoklad + " nemá úhradu, z níž by se určil kurz");
        } else {
            castka = (t.devcastka * paying[sypohb::uhraz] / paying[sypohb::devuhraz]).rounded(2);
        }
        // A paid document with a zero amount is treated like one that is absent.
        if (!headers.seek(DocumentNumber(t.fdoklad)) || headers[sypohb::devcastka].isZero())
            return refuse(t, "placený doklad " + t.fdoklad + " zde není");
        const Record paid = headers.record();

        Record header = headers.newRecord();
        header.set({{sypohb::odoklad, DocumentNumber(t.odoklad)},
                    {sypohb::fdoklad, t.fdoklad},
                    {sypohb::devcastka, t.devcastka},
                    {sypohb::devuhraz, t.devuhraz},
                    {sypohb::castka, castka}});
        fillDefaults(header, *unit, t);
        const bool present = seekTransfer(headers, *unit, t.odoklad, t.fdoklad);
        // Only DEVCASTKA is compared. The caller lets no zero amount through, so a transfer that
        // cancel() has set to zero never passes for applied and is written again.
        if (present && headers[sypohb::devcastka] == t.devcastka)
            return; // applied already with this amount
        // A present transfer takes over just the fields listed in `written`, so a field newly
        // filled by fillDefaults must be added there as well, or it will reach new transfers only.
        Record stored = present ? headers.record() : Record();
        if (present) {
            // What the file does not carry stays as it was, who made it and when among it.
            for (const char* name : written)
                stored.setValue(name, header.value(name));
            stored = MainEdit(headers, stored, WriteContext(*unit));
        } else {
            header.set({{sypohb::vystdat, session().gdatum}, {sypohb::phdat, session().gdatum}});
            stampCreated(header);
            stored = MainIns(headers, header, WriteContext(*unit));
        }
        // The lines of the former amount have to go before the new pair is stored, or both amounts
        // would stand in the journal. A new transfer has none to cancel.
        cancelLines(*unit, stored[sypohb::doklad]);
        KurzRozdil(*unit, storeLine(*unit, stored, paying, t.devcastka));
        KurzRozdil(*unit, storeLine(*unit, stored, paid, t.devuhraz, false));
    }

    void cancel(const Transfer& t) {
        const std::optional<Unit> unit = transferUnit(run_.firm, t.odoklad);
        if (!unit)
            return;
        if (run_.progress)
            run_.progress->setText("Importuji doklad " + unit->module() + unit->number());
        Cursor headers = openHeaders(*unit);
        // The stored header keeps its numbers in upper case, whereas the file brings them in lower
        // case. If the transfer never arrived here, there is nothing to do.
        if (!seekTransfer(headers, *unit, t.odoklad.toUpper(), t.fdoklad.toUpper()))
            return;
        // The header stays with zero amounts. Its lines are cancelled even when the amounts are
        // zero already, so a repeated import finishes what an earlier one left.
        if (!headers[sypohb::devcastka].isZero()) {
            headers.modify(
                [](Record& row) {
                    row.set({{sypohb::devcastka, Decimal()}, {sypohb::castka, Decimal()}});
                },
                WriteContext(*unit));
        }
        cancelLines(*unit, headers[sypohb::doklad]);
    }

private:
    /// What an import writes into a present transfer; its numbers, dates, sums and the rest stay its own.
    static constexpr const char* written[] = {
        "ODOKLAD",  "FDOKLAD", "PRKOD",   "MENA", "DEVCASTKA", "DEVUHRAZ", "CASTKA",    "UCETNO",  "PRNO",
        "PRIORITA", "DPHKOD",  "BAMODUL", "BANO", "KODP",      "PROJEKT",  "STREDISKO", "DOPRAVA", "FOB",
        "PLATBA",   "UCSTR",   "SKSTR",   "CENA", "SLEVSK",    "SLEVTYP",  "SLEVPROC"};

    /// One of the two lines of cause E: the paying side draws on its open item, the paid side pays its own,
    /// each by `openItem` in the document's currency.
    static QString storeLine(const Unit& unit, const Record& transfer, const Record& document,
                             Decimal openItem, bool paying = true) {
        Cursor lines = unit.open(uckohb::table, "doklad");
        lines.goToEnd();
        Record line = lines.newRecord();
        // The two lines balance. With side true and 40, the paying line has 40 on true and the
        // paid one 40 on false. With -40, the paying line has -40 on false and the paid one 40 on
        // false, which add up to zero.
        const bool side = transfer[sypohb::ucstr];
        const Decimal amount = transfer[sypohb::devcastka], home = transfer[sypohb::castka];
        for (Field<QString> field : {uckohb::stredisko, uckohb::projekt, uckohb::prkod})
            line.set(field, document[field]);
        // The date comes from the transfer, and an import does not change it in a present one, so
        // rewritten lines keep the original date. SALDO ties the line to the open item of its
        // document.
        line.set({{uckohb::doklad, transfer[sypohb::doklad]},
                  {uckohb::datum, transfer[sypohb::phdat]},
                  {uckohb::pricina, "E"},
                  {uckohb::dmena, transfer[sypohb::mena]},
                  {uckohb::dcastka, paying ? amount : amount.abs()},
                  {uckohb::castka, paying ? home : home.abs()},
                  {uckohb::ucetno, document[sypohb::ucetno]},
                  {uckohb::ucstr, paying ? (amount < 0 ? !side : side) : !side},
                  {uckohb::saldo, document[sypohb::doklad]},
                  {uckohb::smena, document[sypohb::mena]},
                  {uckohb::scastka, openItem}});
        // The namespace must be named, since this method hides the function of the same name.
        return tavelorn::storeLine(unit, lines, line)[uckohb::ident];
    }

    /// Leaves the transfer for a later import of the same file, and says why.
    void refuse(const Transfer& t, const QString& why) {
        ++run_.refused;
        run_.log("Převod úhrady " + t.label() + " nelze naimportovat: " + why + ".");
    }

    ImportRun& run_;
};

} // namespace

QString ZPRACUJNOVEPREVODYUHRAD(ImportRun& run, const QString& first, BodyLines& lines) {
    QString line = first;
    TransferImport import(run);
    // The block is read to its end before the first write, so `line` already holds the line to
    // answer, whatever becomes of the transfers.
    for (const Transfer& t : readBlock(run, line, lines)) {
        prompter().notify(t.label());
        if (t.cancelled()) {
            import.cancel(t);
        } else if (t.odoklad.startsWith(u'O') && !t.devcastka.isZero()) {
            import.apply(t);
        } else {
            // It can never apply, so it does not hold the file back.
            run.log("Převod úhrady " + t.label() +
                    " byl přeskočen: neznámý platící doklad nebo nulová částka.");
        }
    }
    return line;
}

} // namespace tavelorn
