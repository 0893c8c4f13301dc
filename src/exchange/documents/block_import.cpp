/*
 * Reads the documents of an exchange file's block and stores them as documents of the receiving
 * unit. ZPRACUJBLOK walks the headers that share one code, passes over or refuses those it cannot
 * take, and has readLines gather the lines of the others into an Incoming. A DocumentImport made
 * for that one document then completes the header from the unit and the partner, looks for a local
 * copy and writes the header. That step yields the local number, which the keys of texts, items
 * and ledger lines need, so it comes before them; the log entry comes last.
 */
#include "exchange/documents/block_import.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/posting/document_postings.h"
#include "documents/saving/item_kind.h"
#include "documents/saving/save_document.h"
#include "exchange/documents/cancelled_items.h"
#include "exchange/documents/device_table.h"
#include "exchange/documents/export_log.h"
#include "exchange/documents/import_steps.h"
#include "exchange/documents/serial_checks.h"
#include "handles/obprtn.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/text.h"
#include "pricing/amounts/currency.h"
#include "pricing/terms.h"
#include "rules/keys/document_keys.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

// A line starts with four characters of block code and four of type: in "ABCD0100..." the type is
// 0100. A document ends at the next header (0000), at a line of type 1000 or at a blank one, so
// the loops over lines stop only when next() yields one of these.
bool endsDocument(const QString& line) {
    return line.trimmed().isEmpty() || line.mid(4, 4) == "0000" || line.mid(4, 4) == "1000";
}

// Passes over the rest of a document that is not taken and returns the line that ended it, which
// ZPRACUJBLOK judges next.
QString skip(const QString& line, BodyLines& lines) {
    QString next = line;
    // The line given is itself a header, which endsDocument accepts, so a step must come before
    // the first test or the walk would stay on the same document.
    do
        next = lines.next();
    while (!endsDocument(next));
    return next;
}

/// One document of the file as read: its header and the rows of its lines.
struct Incoming {
    // Starts with the file's values and is changed in place by the import, so the later steps read
    // from it what was settled for this unit.
    Record header;
    QString number;      ///< the sender's
    QString ownExdoklad; ///< the file's own source identification
    // ZPRACUJBLOK lets only 0 to 999999 through, so the later narrowing to int for POCOPRA loses
    // nothing.
    qint64 version = 0;
    std::vector<Record> texts, items, serials, components, ledger;
    std::vector<Record> payments;   ///< ledger lines of the payments that came with it ("0300")
    bool carriesComponents = false; ///< the receiving unit's layout has them, so the file tells them whole
    // Set together with deviceLayout, which points into the run's layouts and is not owned; apply
    // dereferences the layout only when there is a device.
    std::optional<Record> device;
    const RecordLayout* deviceLayout = nullptr;
};

// An empty template, whether the file is absent or has no text, gives the built-in sentence with
// the local number at its end and no placeholders to fill.
QString confirmationText(QString text, const DocumentNumber& local, const Record& header,
                         const Record& partner) {
    if (text.isEmpty())
        return "Děkujeme za o nákup v našem obchodu.\r\nVaše objednávka byla zaregistrována.\r\n"
               "Vaší objednávce byla přidělena identifikace: " +
               local.text();
    // A field that the table lacks counts as empty, so its placeholder disappears from the mail
    // instead of reaching the customer.
    const auto value = [](const Record& row, const char* field) {
        return row.has(field) ? row.value(field).text().trimmed() : QString();
    };
    // The brackets belong to the search texts, so NAZEV is not found inside PRNAZEV and the order
    // of these two does not matter. HESLO is cut out, as nothing is put in its place.
    const std::pair<const char*, QString> placeholders[] = {
        {"<<DOKLAD>>", local.text()},
        {"<<ID>>", value(partner, "EMAIL2")},
        {"<<HESLO>>", {}},
        {"<<JMENO>>", value(partner, "FUNKCE")},
        {"<<PRIJMENI>>", value(partner, "KONTAKT")},
        {"<<NAZEV>>", value(header, "NAZEV")},
        {"<<ULICE>>", value(header, "ULICE")},
        {"<<MESTO>>", value(header, "MESTO")},
        {"<<PSC>>", value(header, "PSC")},
        {"<<PRNAZEV>>", value(header, "PRNAZEV")},
        {"<<PRULICE>>", value(header, "PRULICE")},
        {"<<PRMESTO>>", value(header, "PRMESTO")},
        {"<<PRPSC>>", value(header, "PRPSC")},
    };
    for (const auto& [placeholder, replacement] : placeholders)
        text.replace(QLatin1String(placeholder), replacement);
    return text;
}

/// A delivery note's line is a movement of stock alone: the sets that a line sells are told on its request
/// and invoice, and the table of components has no key of deliveries.
bool hasComponents(ItemKind kind) {
    return kind != ItemKind::Delivery;
}

// The first twelve characters of a row key are the document's number and the rest tells the row.
// With the local number PF0100000007, the key FV0300000042 followed by 0001 becomes PF0100000007
// followed by 0001.
QString localKey(const DocumentNumber& local, const QString& key) {
    return local.padded() + key.mid(12);
}

/// The fields of a header that the import writes over a present document.
QStringList carriedFields(const RecordLayout& layout) {
    QStringList fields;
    for (const LayoutField& field : layout)
        if (!field.target.isEmpty())
            fields << field.target;
    // These are the fields that fillFromUnit, takePartner and writeHeader set themselves. A field
    // newly set there must be added here too, or it will reach new documents but not those already
    // present.
    fields << QStringList{"UCETNO",  "PRNO",   "KODP",     "MENA",    "PRKOD",    "PROJEKT",  "STREDISKO",
                          "DOPRAVA", "PLATBA", "PRIORITA", "DPHKOD",  "BAMODUL",  "BANO",     "UCSTR",
                          "SKSTR",   "CENA",   "SLEVSK",   "SLEVTYP", "SLEVPROC", "EXDOKLAD", "POCOPRA"};
    fields.removeDuplicates();
    // A present document keeps its own number and visible number, even when the layout carries
    // them.
    fields.removeAll("DOKLAD");
    fields.removeAll("CISLODOKL");
    return fields;
}

// Takes one document from Incoming into the unit's tables; ZPRACUJBLOK makes a new one for each.
// The methods share the cursor headers_, which must stand on the document's header while it is
// written, so lookups of other documents open a second cursor with openAgain.
class DocumentImport {
public:
    DocumentImport(ImportRun& run, const Unit& unit, const RecordLayout& headerLayout)
        : run_(run), unit_(unit), headers_(openHeaders(unit)), carried_(carriedFields(headerLayout)) {
        if (!unit.moduleRow()[symods::skltyp].isEmpty())
            itemKind_ = itemKindOf(unit);
    }

    // The order of steps matters. The unit's values come first, because takePartner searches by
    // the PRNO and PRKOD and chooses by the stock side that they settle. identify comes before the
    // rights, because changing and adding are separate rights. The header comes before the rows,
    // which need its number. A document refused here is counted and logged before its header or
    // rows are written.
    void apply(Incoming& doc) {
        fillFromUnit(doc.header);
        if (!doc.header[sypohb::prkod].isEmpty())
            takePartner(doc.header);
        std::optional<RecordNumber> present = identify(doc);
        if (!mayStore(placeOf(unit_), present.has_value())) {
            ++run_.refused;
            const QString what = present ? "opravovat" : "zakládat";
            run_.log("Doklad " + doc.number + " nelze naimportovat, protože uživatel " +
                     session().gaktjmeno.trimmed() + " nemá právo " + what + " doklady jednotky " +
                     unit_.module() + unit_.number() + ".");
            return;
        }
        if (present) {
            // The record number may have been found through the second cursor of identify, so
            // headers_ is moved there before its row is judged.
            headers_.goTo(*present);
            if (isEditedByOther(headers_.record())) {
                ++run_.refused;
                run_.log("Doklad " + doc.number +
                         " nelze naimportovat, protože jej právě upravuje jiný uživatel.");
                return;
            }
        }
        const DocumentNumber local = writeHeader(doc, present);
        // Only writeItems can turn this false, so a document of a module without items is
        // completed as well.
        bool stored = true;
        SaveDesc(unit_, renumbered(doc.texts, local), local);
        if (doc.device)
            saveDevice(unit_, *doc.device, *doc.deviceLayout);
        if (itemKind_)
            stored = writeItems(doc, local);
        // A document of a module without items counts as stored, yet brings nothing to the run's score, as
        // code-list rows and payment transfers do not: a file of such documents alone answers false.
        else if (unit_.moduleRow()[symods::uchlav])
            KontujHlav(unit_, local);
        // Both kinds of lines go in one call. A document that brought neither skips SaveKohb
        // rather than handing it an empty list.
        if (unit_.moduleRow()[symods::isuc] && (!doc.ledger.empty() || !doc.payments.empty()))
            SaveKohb(unit_, ledgerLines(doc, local), local);
        if (stored)
            complete(doc, local);
    }

private:
    // Settles whose value wins. UCETNO, PRNO, KODP, PRIORITA, DPHKOD, BAMODUL and BANO are the
    // unit's whatever the file says. MENA, PRKOD, PROJEKT, STREDISKO, DOPRAVA and PLATBA keep the
    // file's value and fall back to the unit's when it is empty; PROJEKT and STREDISKO then fall
    // back once more, to the firm's setting.
    void fillFromUnit(Record& header) const {
        const Record& u = unit_.row();
        const auto orUnit = [&](Field<QString> field, Field<QString> from) {
            if (header[field].isEmpty())
                header.set(field, u[from]);
        };
        header.set(sypohb::ucetno, u[syjedn::ucetno])
            .set(sypohb::prno, u[syjedn::prno])
            .set(sypohb::kodp, u[syjedn::kodp]);
        orUnit(sypohb::mena, syjedn::mena);
        orUnit(sypohb::prkod, syjedn::prkod);
        orUnit(sypohb::projekt, syjedn::projekt);
        orUnit(sypohb::stredisko, syjedn::stredisko);
        orUnit(sypohb::doprava, syjedn::doprava);
        orUnit(sypohb::platba, syjedn::platba);
        if (header[sypohb::projekt].isEmpty())
            header.set(sypohb::projekt,
                       IsprisText("PROJEKT", {.module = "UC", .firm = &unit_.firm()}).trimmed());
        if (header[sypohb::stredisko].isEmpty())
            header.set(sypohb::stredisko,
                       IsprisText("STREDISKO", {.module = "UC", .firm = &unit_.firm()}).trimmed());
        header.set(sypohb::priorita, u[syjedn::priorita]).set(sypohb::dphkod, u[syjedn::dphkod]);
        header.set(sypohb::bamodul, u[syjedn::bamodul]).set(sypohb::bano, u[syjedn::bano]);
        const bool cash = unit_.moduleRow()[symods::typm] == "K" && unit_.moduleRow()[symods::issklad];
        // Read before the sides are set, because both results depend on what the file said.
        const bool fileStock = header[sypohb::skstr];
        const int accountSide = u[syjedn::stavstr], stockSide = u[syjedn::skstr];
        // The unit's number decides first: 0 gives false even for cash. Cash makes the two sides
        // opposite when neither number is 0: a stock side of true in the file gives UCSTR false
        // and SKSTR true. Otherwise 1 gives true, and other numbers leave the file's value.
        header.set(sypohb::ucstr, accountSide == 0   ? false
                                  : cash             ? !fileStock
                                  : accountSide == 1 ? true
                                                     : header[sypohb::ucstr]);
        header.set(sypohb::skstr, stockSide == 0   ? false
                                  : cash           ? fileStock
                                  : stockSide == 1 ? true
                                                   : fileStock);
    }

    // Makes sure the partner exists and takes the price group, price type and discounts from him.
    // The cursor stands on his row after the search or the insert, and all that follows reads from
    // it.
    void takePartner(Record& header) {
        Cursor partners = unit_.open(obprtn::table, "partner");
        const bool receipt = header[sypohb::skstr];
        const bool groupFixed = !unit_.row()[syjedn::kodp].isEmpty();
        if (!partners.seek(header[sypohb::prno], header[sypohb::prkod])) {
            // An unknown partner is founded from the header as customer and supplier at once,
            // because the same partner may later turn up on the other side.
            Record partner = partners.newRecord();
            partner.set({{obprtn::jednno, header[sypohb::prno]},
                         {obprtn::kod, header[sypohb::prkod]},
                         {obprtn::kontakt, header[sypohb::kosoba]},
                         {obprtn::tel, header[sypohb::kontakt]},
                         {obprtn::odberatel, true},
                         {obprtn::dodavatel, true}});
            // The names are looked up at run time, so a field that either table lacks is passed
            // over instead of failing.
            for (const char* name : {"NAZEV", "ULICE", "MESTO", "PSC", "STAT", "ICO", "DIC", "PRNAZEV",
                                     "PRULICE", "PRMESTO", "PRPSC", "PRSTAT"}) {
                if (partner.has(name) && header.has(name))
                    partner.setValue(name, header.value(name));
            }
            partner.set(obprtn::okodp, VRATBEZNE(run_, partners, "OKODP"));
            partner.set(obprtn::dkodp, VRATBEZNE(run_, partners, "DKODP"));
            partners.insert(partner, WriteContext(unit_));
        } else if (!groupFixed) {
            // A receipt goes by the partner's DKODP and an issue by his OKODP. An empty one is
            // filled in and stored with the partner, so the header below does not get an empty
            // group and later documents find it set.
            const Field<QString> side = receipt ? obprtn::dkodp : obprtn::okodp;
            if (partners[side].isEmpty())
                partners.update({{side, VRATBEZNE(run_, partners, side.name())}}, WriteContext(unit_));
        }
        // A group fixed by the unit has already been written by fillFromUnit and must not be
        // replaced by the partner's.
        if (!groupFixed)
            header.set(sypohb::kodp, partners[receipt ? obprtn::dkodp : obprtn::okodp]);
        // Price type and discounts are taken over for issues alone; a receipt keeps those of the
        // file.
        if (receipt)
            return;
        const QString kind = unit_.moduleRow()[symods::typm];
        const QString unitPrice = unit_.row().value("CENA").text().trimmed();
        // The unit's price goes before the partner's in modules of type S and V, and elsewhere
        // when the partner has no price type. An empty unit price never wins, so the partner's is
        // used then even if it is empty too.
        const bool unitFirst =
            (kind == "S" || kind == "V" || partners[obprtn::ocena].isEmpty()) && !unitPrice.isEmpty();
        // A customer who buys at his own prices first keeps that mark on his price type, else his orders
        // would be priced from the list alone.
        const PriceType own{partners[obprtn::ocena].left(1), partners[obprtn::ozcena] ? "X" : ""};
        header.set(sypohb::cena, unitFirst ? unitPrice : own.partnerFirst() ? own.code() : own.column);
        // Zero means that the partner has no value of his own, so the file's stays; SLEVPROC below
        // follows the same rule.
        if (partners[obprtn::oslevsk] != 0)
            header.set(sypohb::slevsk, partners[obprtn::oslevsk]);
        const QString level = partners[obprtn::oslevtyp].isEmpty() ? header[sypohb::slevtyp].left(1)
                                                                   : partners[obprtn::oslevtyp];
        // The value is one character of level and one of mark: level B gives "BX" for a partner
        // with ozslevtyp set and "B " for one without. The level comes from the partner and, when
        // his is empty, from the file.
        header.set(sypohb::slevtyp, (level.left(1) + (partners[obprtn::ozslevtyp] ? "X" : " ")).left(2));
        if (!partners[obprtn::oslevproc].isZero())
            header.set(sypohb::slevproc, partners[obprtn::oslevproc]);
    }

    /// The local document that the incoming one is, if any.
    std::optional<RecordNumber> identify(Incoming& doc) {
        // With kept numbers the sender's number takes the place of the file's source
        // identification, so the search below, and later KONTRZRUSENE as its origin, work with
        // that number.
        if (run_.options.keepNumbers)
            doc.ownExdoklad = doc.number;
        const DocumentNumber own(doc.ownExdoklad.trimmed());
        // A document that was made here and comes back is found under its own number. This goes
        // before the search by EXDOKLAD, which finds documents that were received from elsewhere.
        if (isOwnDocumentReturning(unit_, own) && headers_.seek(own))
            return headers_.recordNumber();
        Cursor received = headers_.openAgain("exdoklad");
        if (received.seek(DocumentNumber(doc.number)))
            return received.recordNumber();
        return std::nullopt;
    }

    // Adds or changes the header and returns the local number under which all rows are then
    // written. The sender's number goes into EXDOKLAD in both cases, which is how identify knows
    // the document at its next import.
    DocumentNumber writeHeader(Incoming& doc, std::optional<RecordNumber> present) {
        Record& buffer = doc.header;
        buffer.set(sypohb::exdoklad, DocumentNumber(doc.number)).set(sypohb::pocopra, int(doc.version));
        GuardedTransaction transaction(unit_.firm());
        if (!present) {
            Record fresh = buffer;
            // The sender's number is cleared, so that a new document does not go in under a number
            // of another unit.
            fresh.set(sypohb::doklad, DocumentNumber());
            const DocumentNumber local =
                run_.options.keepNumbers ? insertKeepingNumber(doc, fresh) : insertNumbered(fresh);
            transaction.commit();
            return local;
        }
        headers_.goTo(*present);
        const Record stored = headers_.record();
        const DocumentNumber local = stored[sypohb::doklad];
        // The sums follow the document's own rows here, and the fields the file does not carry stay as they
        // are.
        Record changed = stored;
        // The local sums are put into the incoming header before the copying below, so that a
        // layout which carries such a field writes back the value already stored. With stored
        // MDCASTKA 500 and 700 in the file, 500 stays.
        for (const char* name : {"DOKLAD", "CISLODOKL", "MDCASTKA", "DALCASTKA", "DEVNEVYROV", "NEVYROV",
                                 "DEVUHRAZ", "UHRAZ", "DEVPOUZIT", "POUZIT"})
            buffer.setValue(name, stored.value(name));
        // These three follow from the items where there are any. In a module without items nothing
        // else would bring them, so the file's amounts are let through.
        if (itemKind_)
            for (const char* name : {"DEVCASTKA", "CASTKA", "DPH"})
                buffer.setValue(name, stored.value(name));
        // Starting from the stored row and copying named fields alone keeps local fields that
        // neither the layout nor the import knows.
        for (const QString& name : carried_)
            changed.setValue(name, buffer.value(name));
        // OdemkniD must follow on the way out; the header and the dates of its ledger lines are
        // written between the two calls.
        ZamkniD(headers_);
        MainEdit(headers_, changed, WriteContext(unit_, local));
        // Ledger lines already posted hold the old date and have to move with the header's. An
        // empty date, as when the layout does not carry it, moves nothing. The old date is read
        // from the copy taken before MainEdit.
        if (!buffer[sypohb::phdat].isEmpty() && stored[sypohb::phdat] != buffer[sypohb::phdat]) {
            Cursor ledger = unit_.open(uckohb::table, "doklad");
            // The update goes to the row on which the walk stands, so the loop needs no use of the
            // record itself.
            for (const Record& line [[maybe_unused]] : ledger.startingWith(local))
                ledger.update({{uckohb::datum, buffer[sypohb::phdat]}}, WriteContext(unit_));
        }
        OdemkniD(headers_);
        transaction.commit();
        return local;
    }

    // The caller hands over a row with an empty number; the one it got is read from the row that
    // MainIns returns.
    DocumentNumber insertNumbered(const Record& fresh) {
        return MainIns(headers_, fresh, WriteContext(unit_))[sypohb::doklad];
    }

    /// The receiving unit's module and unit with the sender's serial, unless a document of the unit has it.
    DocumentNumber insertKeepingNumber(const Incoming& doc, Record fresh) {
        // The first four characters are replaced and the next eight kept: FV0300000042 received in
        // unit 01 of module PF becomes PF0100000042.
        const DocumentNumber kept(unit_.module() + unit_.number() + doc.number.mid(4, 8));
        // Checked through a second cursor. When the number is taken, the document is still
        // imported, under a number from the usual series, and the log tells both numbers.
        if (headers_.openAgain("doklad").seek(kept)) {
            const DocumentNumber local = insertNumbered(fresh);
            run_.log("Doklad " + doc.number + " nemohl ponechat číslo " + kept.text() +
                     ", protože je už má jiný doklad. Dostal číslo " + local.text() + ".");
            return local;
        }
        Cursor units = unit_.open(syjedn::table, "jednno");
        units.seek(unit_.module(), unit_.number());
        // The visible number is derived from the unit's dident and written back there after the
        // insert, so that the next document continues from it.
        const int visible = insertedVisibleNumber(units[syjedn::dident]);
        WriteContext asGiven(unit_);
        asGiven.servisni_stav = true; // the rules keep the number given, and the items bring their sums
        if (itemKind_)
            fresh.set(sypohb::devcastka, Decimal())
                .set(sypohb::castka, Decimal())
                .set(sypohb::dph, Decimal());
        MainIns(headers_, fresh.set(sypohb::doklad, kept).set(sypohb::cislodokl, visible), asGiven);
        units.update({{syjedn::dident, visible}}, WriteContext(unit_));
        return kept;
    }

    // Works on a copy, so the rows in Incoming stay as they were read.
    std::vector<Record> renumbered(std::vector<Record> rows, const DocumentNumber& local) const {
        for (Record& row : rows)
            row.set(sydesc::doklad, local);
        return rows;
    }

    // Brings the file's rows into working copies of the document's items, serials and components,
    // lets the checks go over them and stores the result with one SaveDoc. The answer is that of
    // KONTRULOZENE, and without it apply neither logs the exchange nor confirms the order.
    bool writeItems(Incoming& doc, const DocumentNumber& local) {
        const ItemKind kind = *itemKind_;
        const Field<QString> key = keyOf(kind);
        Cursor items = MkDoc(openItems(unit_, kind), key.name(), {Prefix{local.padded()}});
        Cursor serials = MkDoc(unit_.open(skschb::table, key.name()), key.name(), {Prefix{local.padded()}});
        QStringList sent;
        // The sides are settled before the keys, and the keys before setOrderLevels, which looks
        // up the stored item by the key under the local number.
        for (Record item : doc.items) {
            takeHeaderSides(item, doc);
            takePostingSide(item, doc, kind);
            translateKeys(item, local, kind);
            if (kind == ItemKind::Request)
                setOrderLevels(item);
            // Collected after translation, so these are local keys, which the checks can compare
            // with the rows of the working copy.
            sent << item.value(key.name()).text();
            item.setValue("ZMENA", true);
            // An item sent before has the same local key again and is overwritten; a second import
            // of the same document therefore adds no duplicate rows.
            if (items.seek(item.value(key.name()).text()))
                items.update(item);
            else
                items.insert(item);
        }
        // The file's serials replace the stored ones: those present are marked as cancelled first
        // and the file's are inserted afterwards. The other way round, the new rows would be
        // marked as well.
        for (const Record& stored : serials.all())
            serials.update({{skschb::zruseno, true}}), (void)stored;
        for (Record serial : doc.serials) {
            takeHeaderSides(serial, doc);
            translateKeys(serial, local, kind);
            serials.insert(serial);
        }
        // Stays empty for deliveries, and SaveDoc is then given a null pointer instead of a table.
        std::optional<Cursor> components;
        if (hasComponents(kind))
            components = MkDoc(unit_.open(skkomp::table, key.name()), key.name(), {Prefix{local.padded()}});
        // Replaced as the serials are, but only when the layout has components. Otherwise the
        // file's silence says nothing about them, and cancelling the stored ones would lose them.
        if (components && doc.carriesComponents) {
            for (const Record& stored : components->all())
                components->update({{skkomp::zruseno, true}}), (void)stored;
            for (Record component : doc.components) {
                translateKeys(component, local, kind);
                components->insert(component);
            }
        }
        // The checks are given the working copies, so they have to come after the file's rows are
        // in and before SaveDoc.
        KONTRKODY(run_, unit_, items);
        Cursor deliverySerials = MkDoc(unit_.open(skschb::table, "cislozb"), Order{"cislozb"});
        KONTRZRUSENE(run_, {.unit = unit_,
                            .kind = kind,
                            .items = items,
                            .sent = sent,
                            .document = local,
                            .origin = doc.ownExdoklad,
                            .deliverySerials = deliverySerials});
        KONTRIMPDOKLAD(run_, local, items, serials);
        SaveOptions options;
        options.Import_polozek_dokladu = true;
        const bool correct = Ispris("KSKCENY", {.module = "SK", .firm = &unit_.firm()});
        options.flags._neukladej_importovane_sn =
            !KONTRVYDAVANESN(unit_, items, serials, key.name(), correct);
        // In modules of type P, Kodovat_cislopz is set and the other two are not. Elsewhere
        // Nemenit_cislopz is set and Kodovat_cislopz is not, while Original_CisloPz is set as well
        // unless the rows are requests.
        options.flags.Nemenit_cislopz = unit_.moduleRow()[symods::typm] != "P";
        options.flags.Kodovat_cislopz = !options.flags.Nemenit_cislopz;
        options.flags.Original_CisloPz = options.flags.Nemenit_cislopz && kind != ItemKind::Request;
        const SaveResult saved = SaveDoc(
            unit_, local,
            {.items = items, .serialNumbers = &serials, .components = components ? &*components : nullptr},
            options);
        // Needs the stored state, so it follows SaveDoc. The failures are logged whatever it
        // answers.
        const bool stored = KONTRULOZENE(run_, unit_, items, sent, local, doc.number);
        logFailures(saved, local);
        return stored;
    }

    /// Whoever reads the run's log must learn there, not only in the firm's, which rows of a document could
    /// not be written and why, to mend that before the document is sent again.
    void logFailures(const SaveResult& saved, const DocumentNumber& local) const {
        for (const RowFailure& failure : saved.failures)
            run_.log("Doklad " + local.text() + ": " + failure.what + ". " + failure.reason.trimmed());
    }

    /// A document that arrives in another module than the one it was made in moves stock as that module's
    /// header says: an issued invoice received as a purchase takes its header's stock side here on every
    /// row, not the sides that its rows had where it came from. A transfer's rows are pairs of both sides and
    /// keep their own.
    void takeHeaderSides(Record& row, const Incoming& doc) const {
        // The first two characters of the sender's number are its module; a row from the same
        // module keeps its sides.
        if (!row.has("SKSTR") || unit_.module() == doc.number.left(2) ||
            unit_.moduleRow()[symods::typm] == "P")
            return;
        const bool side = doc.header[sypohb::skstr];
        row.setValue("SKSTR", side);
        if (row.has("UCSTR"))
            row.setValue("UCSTR", side);
    }

    /// Where an item posts follows what its module's rows are: the rows of an order, of a service document
    /// and of an invoice or internal document post as their header moves stock, so that the sides a sender
    /// gave its rows do not book them here against their own header; the rows of transfers, assemblies and
    /// productions move stock both ways and post as each one moves.
    void takePostingSide(Record& row, const Incoming& doc, ItemKind kind) const {
        if (!row.has("UCSTR") || kind == ItemKind::Delivery)
            return;
        const QString typm = unit_.moduleRow()[symods::typm];
        const bool asHeader = kind == ItemKind::Invoice || typm == "S" || typm == "O";
        // Reads SKSTR after takeHeaderSides has settled it. An order's row with stock side true
        // under a header with false thus posts as false, while a row of a production posts as
        // true.
        row.setValue("UCSTR", asHeader ? doc.header[sypohb::skstr] : row.value("SKSTR").logical());
    }

    void translateKeys(Record& row, const DocumentNumber& local, ItemKind kind) const {
        const QString key = keyOf(kind).name();
        // Later branches read this field again and rely on its being the local key by then.
        row.setValue(key, localKey(local, row.value(key).text()));
        // A transfer's pair is named by the sender's key of its other row, which is made here under this
        // copy's number.
        if (kind == ItemKind::Request && row.has("CISLOPR") &&
            !row.value("CISLOPR").text().trimmed().isEmpty())
            row.setValue("CISLOPR", localKey(local, row.value("CISLOPR").text()));
        // An invoice row names the request row it belongs to. An empty name becomes the row's own
        // local key, and one already under the local number stays. A request of a document
        // received earlier is turned to that document's local number, found by EXDOKLAD. Anything
        // else is taken as belonging to this document.
        if (kind == ItemKind::Invoice && row.has("CISLOPZ")) {
            const QString request = row.value("CISLOPZ").text();
            Cursor received = headers_.openAgain("exdoklad");
            if (request.left(12) == local.padded() || request.isEmpty())
                row.setValue("CISLOPZ", localKey(local, request.isEmpty() ? row.value(key).text() : request));
            else if (received.seek(DocumentNumber(request.left(12))))
                row.setValue("CISLOPZ", received[sypohb::doklad].padded() + request.mid(12));
            else
                row.setValue("CISLOPZ", localKey(local, request));
        }
    }

    /// The delivered quantity stays the local one; what the sender delivered more is permitted here.
    void setOrderLevels(Record& item) const {
        Cursor stored = openItems(unit_, ItemKind::Request);
        const bool known = stored.seek(item[skpzhb::cislopz]);
        const Decimal storedDelivered = known ? stored[skpzhb::dodano] : Decimal();
        // With 10 ordered, 6 delivered by the sender and 4 delivered here, 2 are permitted and
        // DODANO stays 4. An item not yet stored has nothing delivered here, so all 6 are
        // permitted. If more was delivered here than by the sender, the result is held at zero.
        item.set(skpzhb::mnpovo,
                 known ? std::max(Decimal(), item[skpzhb::dodano] - storedDelivered) : item[skpzhb::dodano]);
        item.set(skpzhb::dodano, storedDelivered);
        const QString level = unit_.row()[syjedn::urrez];
        // In the same example 6 remain. Level POVO permits all 6 instead of the 2 above; OBJE,
        // REZE and BLOK put the 6 into their own field and leave the permitted 2 alone.
        const Decimal rest = item[skpzhb::mnoz] - storedDelivered;
        if (level == "POVO")
            item.set(skpzhb::mnpovo, std::max(Decimal(), rest));
        // The level holds all that is still to be delivered here, whatever of it the sender permitted; a
        // delivery beyond the order leaves nothing rather than a negative quantity.
        const Decimal open = std::max(Decimal(), rest);
        if (level == "OBJE")
            item.set(skpzhb::mnobje, open);
        else if (level == "REZE")
            item.set(skpzhb::mnreze, open);
        else if (level == "BLOK")
            item.set(skpzhb::mnblok, open);
    }

    // Turns the ledger lines and payments of the file into lines of the local document, dated as
    // its header.
    std::vector<Record> ledgerLines(const Incoming& doc, const DocumentNumber& local) const {
        std::vector<Record> lines;
        Cursor received = headers_.openAgain("exdoklad");
        for (Record line : doc.ledger) {
            line.set(uckohb::zadaval, line[uckohb::ident]).set(uckohb::doklad, local);
            line.set(uckohb::datum, doc.header[sypohb::phdat]);
            // A line may settle another document under the sender's number. If that one was
            // received here, the line gets its local number and account; if not, the reference
            // stays as sent.
            if (!line[uckohb::saldo].isEmpty() && received.seek(line[uckohb::saldo]))
                line.set(uckohb::saldo, received[sypohb::doklad])
                    .set(uckohb::ucetno, received[sypohb::ucetno]);
            lines.push_back(line);
        }
        const Record& header = doc.header;
        for (Record line : doc.payments) {
            // The payment stands on the side opposite to the header's. Its amount is worked out by
            // VRATCENU from DCASTKA with the header's currency and rate. ODKAZN is rounded to a
            // whole number and padded to ten characters, so 1250 is written with six spaces before
            // it.
            line.set({{uckohb::doklad, local},
                      {uckohb::datum, header[sypohb::phdat]},
                      {uckohb::pricina, "Z"},
                      {uckohb::ucstr, !header[sypohb::ucstr]},
                      {uckohb::castka,
                       VRATCENU(unit_, line[uckohb::dcastka], header[sypohb::mena], header[sypohb::kurzmn])},
                      {uckohb::prkod, header[sypohb::prkod]},
                      {uckohb::prno, header[sypohb::prno]},
                      // A payment is known again at a later import by its amount written so.
                      {uckohb::zadaval,
                       QString::number(line[uckohb::odkazn].rounded(0).toInt64()).rightJustified(10)}});
            if (!line[uckohb::saldo].isEmpty() && received.seek(line[uckohb::saldo]))
                line.set(uckohb::saldo, received[sypohb::doklad])
                    .set(uckohb::ucetno, received[sypohb::ucetno]);
            lines.push_back(line);
        }
        return lines;
    }

    // Runs for a stored document alone, so one whose rows were not stored leaves no entry in the
    // exchange log and its version does not count as received.
    void complete(const Incoming& doc, const DocumentNumber& local) {
        const QString hook =
            IsprisText("POULOZENI", {.module = local.module(), .unit = local.unit(), .firm = &unit_.firm()})
                .trimmed();
        // A routine named in the settings is called only if it is registered. It finds the local
        // number in _ulozeny_doklad, which is lent for the call and ends with this block.
        if (!hook.isEmpty() && registry().hasRoutine(hook)) {
            const Scope lent{{"_ulozeny_doklad", local}};
            registry().call(hook);
        }
        // ZPRACUJBLOK compares this version with that of the next file to recognise an older copy.
        logExchange(unit_, doc.number, doc.header[sypohb::prkod], fileNameOf(run_.options.file), doc.version,
                    false);
        if (run_.options.confirmationMail && !doc.header[sypohb::donazev].trimmed().isEmpty())
            confirmOrder(doc.header, local);
        appendText(run_.listPath, "Byl naimportován doklad " + local.text() + " partner " +
                                      doc.header[sypohb::prkod] + " původní identifikace doklad je " +
                                      doc.number + "\r\n");
    }

    /// Tells the customer of a web order the number it got here, in the words of POTVROBJ.TXT when there is
    /// one.
    void confirmOrder(const Record& header, const DocumentNumber& local) {
        // Without a mail routine the order remains imported, and the log tells that no
        // confirmation went out.
        if (!registry().hasRoutine("TVOREMAIL")) {
            run_.log("Potvrzení objednávky " + local.text() +
                     " nebylo odesláno: tato instalace neposílá poštu.");
            return;
        }
        Cursor partners = unit_.open(obprtn::table, "partner");
        partners.seek(header[sypohb::prno], header[sypohb::prkod]);
        const QString address = header[sypohb::donazev].trimmed();
        const QString text =
            confirmationText(fileExists("POTVROBJ.TXT") ? readText("POTVROBJ.TXT") : QString(), local, header,
                             partners.record());
        registry().call("TVOREMAIL", {text, QString("Potvrzení objednávky"), address, QString(), 1, 1});
    }

    ImportRun& run_;
    Unit unit_;
    Cursor headers_;
    QStringList carried_;
    // Empty when the module's skltyp is. The header then takes its sums from the file, and apply
    // goes through KontujHlav instead of writeItems.
    std::optional<ItemKind> itemKind_; ///< the header fields that the layout fills, and those the import sets
};

/// The lines of a document after its header, each decoded into a row of its kind.
QString readLines(const Unit& unit, const ImportRun& run, Incoming& doc, BodyLines& lines) {
    // Unlike skip, it keeps what it reads, but it likewise returns the line that ended the
    // document so that the caller can go on from there.
    const std::optional<ItemKind> kind =
        unit.moduleRow()[symods::skltyp].isEmpty() ? std::nullopt : std::optional(itemKindOf(unit));
    doc.carriesComponents =
        kind && hasComponents(*kind) && run.layouts.find(unit.row()[syjedn::impkod], "0120");
    QString line = lines.next();
    for (; !endsDocument(line); line = lines.next()) {
        const QString type = line.mid(4, 4);
        const RecordLayout* layout = run.layouts.find(unit.row()[syjedn::impkod], type);
        // A type for which the unit's IMPKOD has no layout cannot be decoded and is left out,
        // while the document itself is still imported.
        if (!layout)
            continue;
        // Each line is decoded into a new row of its table, so a field that the layout does not
        // fill has the value of a new record.
        const auto decoded = [&](Cursor table) {
            Record row = table.newRecord();
            decodeRecord(line, *layout, row);
            return row;
        };
        if (type == "0010")
            doc.texts.push_back(decoded(unit.open(sydesc::table)));
        else if (type == "0100" && kind)
            doc.items.push_back(decoded(openItems(unit, *kind)));
        else if (type == "0110" && kind)
            doc.serials.push_back(decoded(unit.open(skschb::table)));
        else if (type == "0120" && kind && hasComponents(*kind))
            doc.components.push_back(decoded(unit.open(skkomp::table)));
        else if (type == "0200" && unit.moduleRow()[symods::isuc])
            doc.ledger.push_back(decoded(unit.open(uckohb::table)));
        else if (type == "0300" && unit.moduleRow()[symods::isuc])
            doc.payments.push_back(decoded(unit.open(uckohb::table)));
        else if (type == "0400")
            if (std::optional<Cursor> devices = deviceTable(unit, true)) {
                // Two device lines make one row, each field as the last line that carried it has it.
                Record row = doc.device.value_or(devices->newRecord());
                decodeRecord(line, *layout, row);
                doc.device = row;
                doc.deviceLayout = layout;
            }
    }
    return line;
}

} // namespace

// Handles consecutive documents of one code and returns the first line that is not a header of
// that code, so the caller can continue with it. Every way through the loop reads on to a new
// line, including the documents left out.
QString ZPRACUJBLOK(ImportRun& run, const QString& first, BodyLines& lines) {
    const QString code = first.left(4);
    QString line = first;
    while (!line.trimmed().isEmpty() && line.startsWith(code) && line.mid(4, 4) == "0000") {
        // Characters nine to twelve name the addressee. Without a receiving unit, or a header
        // layout for it, the document counts as passed over; the refusals further down are counted
        // apart and logged.
        const std::optional<Unit> unit = receivingUnit(run.firm, line.mid(8, 4));
        const RecordLayout* layout = unit ? run.layouts.find(unit->row()[syjedn::impkod], "0000") : nullptr;
        if (!layout) {
            ++run.passedOver;
            line = skip(line, lines);
            continue;
        }
        Incoming doc;
        doc.header = openHeaders(*unit).newRecord();
        // decodeRecord fills the header on this line, so the number and the source identification
        // can be read only after it.
        doc.version = versionAfter(line, decodeRecord(line, *layout, doc.header));
        doc.number = doc.header[sypohb::doklad].text();
        doc.ownExdoklad = doc.header[sypohb::exdoklad].text();
        if (run.progress) {
            run.progress->setDone(Decimal(lines.position()));
            run.progress->setText("Importuji doklad " + doc.number);
        }
        const Date taxed = doc.header[sypohb::phdat];
        // A version that no change counter can reach is a damaged line, which no document can be read from.
        if (doc.number.isEmpty() || doc.version < 0 || doc.version > 999999) {
            ++run.passedOver;
            line = skip(line, lines);
            continue;
        }
        // Both ends of the period belong to it, and a document without a date is let through.
        if (!taxed.isEmpty() && (taxed < unit->row()[syjedn::ddat] || taxed > unit->row()[syjedn::hdat])) {
            ++run.refused;
            run.log("Doklad " + doc.number +
                    " nelze naimportovat. Tento doklad nespadá do tohoto účetního období.");
            line = skip(line, lines);
            continue;
        }
        // With version 5 in the log, version 4 is skipped without being counted, while 5 and 6 are
        // read; the same version may thus be imported again.
        const std::optional<Record> known = latestExport(*unit, doc.number, false);
        if (known && (*known)[syeist::verze].toInt64() > doc.version) {
            line = skip(line, lines);
            continue;
        }
        line = readLines(*unit, run, doc, lines);
        // A run into another firm leaves the user's module and unit alone, as they belong to the
        // firm of the session.
        if (&run.firm == &session().firm()) { // the user's module and unit follow what was imported last
            session().gmodul = unit->module();
            session().setCurrentUnit(unit->module(), unit->number());
        }
        DocumentImport(run, *unit, *layout).apply(doc);
    }
    return line;
}

} // namespace tavelorn
