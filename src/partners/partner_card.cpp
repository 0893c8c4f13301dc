/*
 * Runs the partner card: opens a new or a stored partner, reacts as its fields are left, and gives
 * up the lock as it closes. nactinova() prepares a blank partner; a stored one is read by
 * readStored() and completed by nactidata(), in that order, since mayChangeCode() needs loaded_.
 * The rest turns on stored_: empty means a new partner, otherwise it holds the row number by which
 * the card knows its own row. The free functions normalise codes and work out group access and
 * balances.
 */
#include "partners/partner_card.h"

#include "codelists/details/side_list.h"
#include "codelists/lists/sycisl.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/obadre.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/row_marks.h"
#include "handles/sypohb.h"
#include "handles/ucbank.h"
#include "handles/uckodp.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

const QString retiredTable = "OBPRTN00";

/// The retired partners of the installation, when any partner was ever retired.
std::optional<Cursor> retiredRegister(const QString& tag) {
    Database& installation = Database::at("MAIN\\");
    if (!installation.has(retiredTable))
        return std::nullopt;
    return installation.open(retiredTable, tag);
}

} // namespace

QString partnerCode(const QString& typed) {
    static const QString forbidden = " +-*/\\|<>#&@{}().,?!";
    // Trimming comes first, so outer blanks vanish while inner ones become underscores: " ab c-1 "
    // turns into "AB_C_1".
    QString code = upper(typed.trimmed());
    for (QChar& character : code) {
        if (forbidden.contains(character))
            character = u'_';
    }
    return code;
}

bool isCustomerGroupOpen(const Record& group) {
    if (!group[uckodp::partner])
        return false;
    if (!group.has("PRISTUP"))
        return true;
    const QString access = group.value("PRISTUP").text().trimmed();
    return access.isEmpty() || Formula(access).evaluate().as<bool>();
}

// The side letter begins the column names. With OPLNENI 800, OPUCERP 100 and OPUPOUZ 50 the
// customer side has paid 800 - 100 + 50 = 750, and of an OPOHLED of 1000 partnerUnpaid() leaves
// 250.
Decimal partnerPaid(const Record& partner, const QString& side) {
    return partner.value(side + "PLNENI").as<Decimal>() - partner.value(side + "PUCERP").as<Decimal>() +
           partner.value(side + "PUPOUZ").as<Decimal>();
}

Decimal partnerUnpaid(const Record& partner, const QString& side) {
    return partner.value(side + "POHLED").as<Decimal>() - partnerPaid(partner, side);
}

obdoklad01::obdoklad01(const DocumentCall& call) : basedoklad(call) {
    const auto opener = active();
    setModal(opener && opener->isModal());
    property("puvkod", puvkod);
    setReadOnly([this] { return !editace(); });
    // A pasted partner brings its terms, never its unit or what documents have added up on it.
    datovyobjekt = {.record = &record(),
                    .klic = {"KOD"},
                    .kept = {"JEDNNO", "OPOHLED", "OPLNENI", "OPUCERP", "OPUPOUZ", "DPOHLED", "DPLNENI",
                             "DPUCERP", "DPUPOUZ"},
                    // The code pasted is the one that a new code then takes the contacts from.
                    .pasted = [this](const Record&) { puvkod = record()[obprtn::kod]; }};
}

QString obdoklad01::key() const {
    const Record& partner = record();
    // Both parts are padded to their column widths because readStored() cuts a key by position:
    // the first two characters are the unit, the rest is the code.
    return isNew() ? QString(12, u' ') : partner.padded(obprtn::jednno) + partner.padded(obprtn::kod);
}

QString obdoklad01::captionText() const {
    return "Doklad : " + (isNew() ? Modul + Jednno : key().trimmed());
}

// Opening

void obdoklad01::nactinova() {
    EditedDocument& doc = document();
    Record partner = headers().newRecord();
    record() = partner.set(obprtn::jednno, unit().number()).set(obprtn::butyp, 1);
    loaded_ = record();
    doc.editace = true;
    doc.jencist = false;
    codeChangeable_ = true;
    loadCardParts(*this, false);
}

bool obdoklad01::readStored() {
    EditedDocument& doc = document();
    const QString wanted = call.doklad.padded();
    Cursor partners = headers().clone();
    if (!partners.seek(wanted.left(2), wanted.mid(2))) {
        Chyba("SYMODS", 1);
        return false;
    }
    stored_ = partners.recordNumber();
    record() = partners.record();
    if (record()[obprtn::butyp] == 0)
        record().set(obprtn::butyp, 1);
    // Taken from the cursor again, not from record(): a BUTYP of 0 has just become 1 there, and
    // this copy must keep the stored 0 for the difference to show.
    loaded_ = partners.record();
    doc.setNumber(DocumentNumber(wanted));
    doc.jencist = call.readOnly;
    doc.editace = !call.readOnly;
    return true;
}

void obdoklad01::nactidata() {
    codeChangeable_ = mayChangeCode();
    loadCardParts(*this, true);
}

// Fields

bool obdoklad01::mayChangeCode() const {
    // The document check at the end looks for the code in loaded_, because record() may already
    // hold a newly typed one.
    if (!editace())
        return false;
    if (isNew())
        return true;
    if (!Ispris("ZMENAKODU", {.module = "OB", .list = "PRTN"}))
        return false;
    // A partner that documents name keeps its code, so that they still find it.
    return !unit().open(sypohb::table, "prkod").seek(loaded_[obprtn::jednno], loaded_[obprtn::kod]);
}

bool obdoklad01::isOtherPartner(const QString& code) const {
    Cursor partners = headers().clone();
    // A new card has no row of its own, so a match is another partner; a stored card rules out its
    // own row by number. isNew() is tested first, so an empty stored_ is not read.
    return partners.seek(unit().number(), code) && (isNew() || partners.recordNumber() != *stored_);
}

Verdict obdoklad01::codeEntered() {
    const QString code = partnerCode(record()[obprtn::kod]);
    record().set(obprtn::kod, code);
    if (!code.isEmpty() && isOtherPartner(code)) {
        Chyba("XXCISL", 2);
        return false;
    }
    if (!code.isEmpty())
        offerRetired("KOD", code, 125);
    // Read again, since offerRetired() may have replaced the code in the record.
    const QString now = record()[obprtn::kod];
    // This is the case after a paste: with "ABC" pasted and "XYZ" typed over it, the contacts and
    // addresses of ABC are copied as new rows. Setting puvkod afterwards keeps them from being
    // copied again.
    if (isNew() && now != puvkod && !puvkod.isEmpty() && isOtherPartner(puvkod))
        copySideRows(puvkod);
    puvkod = now;
    return true;
}

Verdict obdoklad01::icoEntered() {
    const QString ico = record()[obprtn::ico];
    if (ico.isEmpty())
        return true;
    Cursor partners = headers().openAgain("ico");
    for (const Record& other : partners.startingWith(ico)) {
        // startingWith() also yields longer numbers, for example 1234 for 123, and the first of
        // those ends the search.
        if (other[obprtn::ico] != ico)
            break;
        // A duplicate is reported but accepted: the verdict stays true, and no retired partner is
        // offered.
        if (other[obprtn::jednno] == unit().number() && other[obprtn::kod] != record()[obprtn::kod]) {
            const Scope lent{{"prkod", other[obprtn::kod]}};
            Chyba("XXCISL", 12);
            return true;
        }
    }
    if (isNew())
        offerRetired("ICO", ico, 126);
    return true;
}

/// A partner once retired from any firm may be written again with the data it had.
bool obdoklad01::offerRetired(const QString& tag, const QString& value, int question) {
    std::optional<Cursor> retired = retiredRegister(tag);
    if (!retired || !retired->seek(value) || !Chyba("SYSTEM", question))
        return false;
    record().copyFrom(retired->record());
    record().set(obprtn::kod, partnerCode(record()[obprtn::kod]));
    refresh();
    return true;
}

void obdoklad01::copySideRows(const QString& code) {
    for (const auto& [name, table] : {std::pair{"kontakty", obkont::table}, {"adresy", obadre::table}}) {
        auto* list = find<SideList>(name);
        if (!list)
            continue;
        for (const Record& row : unit().open(table, "partner").startingWith(unit().number(), code)) {
            if (!row[row_marks::zruseno])
                list->addRow(row);
        }
        list->rows().top();
    }
    refresh();
}

void obdoklad01::bankChosen() {
    Cursor banks = unit().open(ucbank::table, "bakod");
    // An empty or unknown bank leaves BUTYP as it was; a known one sets 2 for 2 and 1 for anything
    // else.
    if (!record()[obprtn::bakod].isEmpty() && banks.seek(record()[obprtn::bakod]))
        record().set(obprtn::butyp, banks[ucbank::butyp] == 2 ? 2 : 1);
    refresh();
}

bool obdoklad01::isCustomer() const {
    return record()[obprtn::odberatel];
}

bool obdoklad01::isSupplier() const {
    return record()[obprtn::dodavatel];
}

bool obdoklad01::isDomestic() const {
    return record()[obprtn::butyp] != 2;
}

// Closing

void obdoklad01::destrmodul() {
    if (!hasDocument())
        return;
    std::optional<RecordNumber> shown;
    // The row number is noted before the base closes the card, since the list is moved to it last.
    // PartnerList::dokledit() opens the card read-only when it got no lock, so a read-only card
    // gives none back.
    if (stored_) {
        Cursor partner = headers().clone();
        if (partner.goTo(*stored_) && !partner.isDeleted()) {
            shown = *stored_;
            if (!jencist())
                guarded([&] { OdemkniD(partner); });
        }
    }
    basedoklad::destrmodul();
    if (const auto list = Window::named<sycisl>(call.caller); list && shown && !list->isClosed())
        list->showRow(*shown);
}

} // namespace tavelorn
