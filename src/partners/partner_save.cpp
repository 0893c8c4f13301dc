/*
 * Checks a partner card, stores it and closes it. Saving first runs checkPartner, which brings a
 * new code to its stored form and stops at the first refusal, then writePartner, which does the
 * table work in one transaction. An Error while writing puts the typed record back, shows a
 * message and leaves the card open for another try. The card's notion of what is stored moves on
 * only after the commit.
 */
#include "partners/partner_card.h"

#include "codelists/details/card_part.h"
#include "codelists/editors/key_check.h"
#include "core/access/rights.h"
#include "core/failures.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/listrow.h"
#include "handles/obprtn.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const RightPlace partners{.module = "OB", .list = "PRTN"};

} // namespace

bool obdoklad01::ulozit() {
    if (!editace() || !checkPartner())
        return false;
    try {
        writePartner();
    } catch (const Error& failure) {
        ZapErr(failure, "Uložení partnera", headers());
        const Scope lent{{"duvod", failure.message()}};
        Chyba("XXCISL", 100);
        return false;
    }
    close();
    return true;
}

bool obdoklad01::checkPartner() {
    Record& partner = record();
    const auto refuse = [this](int message, FieldHandle field) {
        Chyba("XXCISL", message);
        if (Control* box = find(field.name()))
            box->setFocus();
        return false;
    };
    if (isNew()) {
        if (partner[obprtn::kod].isEmpty())
            return refuse(8, obprtn::kod);
        // The code is normalised before the comparison, so that the duplicate check sees the form
        // that will be stored.
        partner.set(obprtn::kod, partnerCode(partner[obprtn::kod]));
        if (isOtherPartner(partner[obprtn::kod]))
            return refuse(9, obprtn::kod);
    }
    // The right BEZZARAZ waives all three rules below. Without it, a partner who is both customer
    // and supplier needs both account groups.
    if (!Ispris("BEZZARAZ", partners)) {
        if (!isCustomer() && !isSupplier())
            return refuse(17, obprtn::odberatel);
        if (isCustomer() && partner[obprtn::okodp].isEmpty())
            return refuse(15, obprtn::okodp);
        if (isSupplier() && partner[obprtn::dkodp].isEmpty())
            return refuse(16, obprtn::dkodp);
    }
    // This only warns; the answer comes from the KONTRAKCE setting on the next line.
    warnOfSameIco();
    return settingAccepts(IsprisText("KONTRAKCE", partners), *this);
}

void obdoklad01::warnOfSameIco() {
    const QString ico = record()[obprtn::ico];
    if (ico.isEmpty())
        return;
    for (const Record& other : headers().openAgain("ico").startingWith(ico)) {
        // The search goes by prefix, so a longer number may turn up: for 123, a row with 1234 ends
        // the loop.
        if (other[obprtn::ico] != ico)
            break;
        if (other[obprtn::jednno] == unit().number() && other[obprtn::kod] != record()[obprtn::kod]) {
            const Scope lent{{"prkod", other[obprtn::kod]}};
            Chyba("XXCISL", 12);
            return;
        }
    }
}

/// The partner row, and after it its contacts and addresses, are written in one transaction, so that the
/// side rows can never be stored for a partner that is not, nor under a code that it no longer has.
void obdoklad01::writePartner() {
    // record() is overwritten with the stored row before the side rows and the commit, so a
    // failure after that must bring back what was typed. The copy is taken here, before anything
    // changes it.
    auto backToTyped = qScopeGuard([this, typed = record()] { record() = typed; });
    Cursor& table = headers();
    GuardedTransaction transaction(table.database());
    if (isNew()) {
        Record row = record();
        row.set(obprtn::jednno, unit().number()).set(listrow::ajmeno, session().gaktzamek);
        stampCreated(row);
        // A new row's change date is its creation date, so this must follow stampCreated.
        row.set(listrow::datopra, row[listrow::datzada]);
        record() = MainIns(table, row);
    } else {
        if (!table.goTo(*stored_) || table.isDeleted())
            throw Refusal("XXCISL", 101);
        // Only the fields changed on the card are laid over the row as it stands now. If just the
        // street was edited here and the town meanwhile elsewhere, both changes survive.
        Record row = Record(table.record()).set(record().changesSince(loaded_));
        stampChanged(row);
        record() = MainEdit(table, row);
    }
    saveCardParts(*this);
    transaction.commit();
    // Dismissed only after the commit, so that a commit that throws still restores the typed
    // record.
    backToTyped.dismiss();
    // From here the card counts as loaded from this row, and a later save compares against it.
    stored_ = table.recordNumber();
    loaded_ = record();
    document().setNumber(DocumentNumber(key()));
}

} // namespace tavelorn
