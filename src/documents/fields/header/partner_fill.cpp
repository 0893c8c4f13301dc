/*
 * Copies a partner's card into the document header when the partner is entered. V_PRKOD takes the
 * entry from a form: it refuses the partner and opens the partner list, or hands the entry to
 * fillFromPartner. From there fillHeader writes names, address, contact, terms, bank, and last tax
 * code and priority, an order that matters because later steps read fields set by earlier ones.
 * The currency is compared at the end with that at the start, and the exchange rate is renewed
 * only when it differs.
 */
#include "documents/fields/header/partner_fill.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/header_context.h"
#include "documents/fields/header/header_field.h"
#include "documents/framework/due_date.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckodp.h"
#include "handles/ucplat.h"
#include "platform/forms/controls/control.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "pricing/terms.h"
#include "platform/formula/variables.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

/// The partner card holds its terms twice: with prefix "d" as a supplier, "o" as a customer.
struct Side {
    bool supplier;

    template <class T>
    T of(const Record& partner, Field<T> asSupplier, Field<T> asCustomer) const {
        return partner[supplier ? asSupplier : asCustomer];
    }
};

void setUnlessEmpty(Record& header, Field<QString> field, const QString& value) {
    if (!value.isEmpty())
        header.set(field, value);
}

bool kindIn(const QString& kind, const QString& kinds) {
    return !kind.isEmpty() && kinds.contains(kind);
}

void fillAddress(EditedDocument& doc, const Record& partner) {
    Record& header = doc.header();
    // A stock module of side 1 has its delivery address from the firm's own row, not from the
    // partner.
    const bool ownAddress = isStockModule(doc) && moduleSide(doc) == 1;
    const Record source = ownAddress ? freshFirmRow() : partner;
    const auto pick = [&](const QString& delivery, const QString& main) {
        // The fallback is made field by field: with PRMESTO filled and PRPSC empty, the town is
        // the delivery one and the postcode the main one.
        return source.value(delivery).text().isEmpty() ? source.value(main).text()
                                                       : source.value(delivery).text();
    };
    header.set(sypohb::prnazev, pick("PRNAZEV", "NAZEV"));
    header.set(sypohb::prulice, pick("PRULICE", "ULICE"));
    header.set(sypohb::prmesto, pick("PRMESTO", "MESTO"));
    header.set(sypohb::prpsc, pick("PRPSC", "PSC"));
    header.set(sypohb::prstat, pick("PRSTAT", "STAT"));
}

void fillContact(EditedDocument& doc, const Record& partner) {
    Record& header = doc.header();
    // The card's own contact is entered first and stays when DALKONT is off, the contact table is
    // not there, or the search below meets no contact that is not cancelled.
    header.set(sypohb::kosoba, partner[obprtn::kontakt]);
    header.set(sypohb::kontakt, partner[obprtn::tel]);
    if (!Ispris("DALKONT", placeOf(doc.unit(), "OB")) || !doc.unit().has(obkont::table))
        return;
    QString type = IsprisText("JINYKONT", placeOf(doc.unit()));
    if (type.trimmed().isEmpty())
        type = "KONTAKT ";
    Cursor contacts = doc.unit().open(obkont::table, "partner");
    for (const Record& contact : contacts.startingWith(partner[obprtn::jednno], partner[obprtn::kod], type)) {
        if (contact[obkont::zruseno])
            continue;
        header.set(sypohb::kosoba, contact[obkont::kontakt]);
        header.set(sypohb::kontakt, contact[obkont::telefon]);
        return;
    }
}

void fillDiscountAndPrice(EditedDocument& doc, const Record& partner, const Record& unitRow, bool changed) {
    Record& header = doc.header();
    const bool supplier = isSupplierSide(doc);
    if (!supplier) {
        // A discount of 0 is entered only for a changed partner; confirming the old one keeps a
        // discount typed in the header.
        if (partner[obprtn::oslevsk] != 0 || changed)
            header.set(sypohb::slevsk, partner[obprtn::oslevsk]);
        const QString typ = partner[obprtn::oslevtyp];
        // The letter comes from the partner, else is emptied for a changed partner, else stays.
        // The padding below keeps the X in second place: type A with `ozslevtyp` gives `AX`, no
        // letter gives a blank and X.
        QString first = header[sypohb::slevtyp].left(1);
        if (!typ.isEmpty())
            first = typ.left(1);
        else if (changed)
            first = typ;
        header.set(sypohb::slevtyp, first.leftJustified(1, u' ') + (partner[obprtn::ozslevtyp] ? "X" : " "));
        if (partner[obprtn::oslevproc] != 0)
            header.set(sypohb::slevproc, partner[obprtn::oslevproc]);
    }

    if (supplier && !Ispris("NAPROCENA", placeOf(doc.unit(), "SK")))
        return;
    const QString unitPrice = unitRow[syjedn::cena];
    const QString partnerPrice = partner[obprtn::ocena];
    QString first;
    // For kinds S and V the unit's price type goes before the partner's. Elsewhere the partner's
    // is used, unless it is empty and the unit has one: then the letter already in the header
    // stays. With B at the unit and C at the partner, kind S takes B and another kind C.
    if (kindIn(moduleKind(doc), "SV") && !unitPrice.isEmpty())
        first = unitPrice.left(1);
    else if (partnerPrice.isEmpty() && !unitPrice.isEmpty())
        first = header[sypohb::cena].left(1);
    else
        first = partnerPrice.left(1);
    header.set(sypohb::cena, PriceType{first, PriceType::modifierOf(partner)}.code());
}

void fillTerms(EditedDocument& doc, const Record& partner, const Record& unitRow, bool changed) {
    Record& header = doc.header();
    const Side side{isSupplierSide(doc)};

    // Transport and `fob` are taken only on a change of partner, so confirming the same one keeps
    // what the user set by hand.
    if (changed) {
        QString doprava = side.of(partner, obprtn::ddoprava, obprtn::odoprava);
        setUnlessEmpty(header, sypohb::doprava, doprava.isEmpty() ? unitRow[syjedn::doprava] : doprava);
        setUnlessEmpty(header, sypohb::fob, side.of(partner, obprtn::dfob, obprtn::ofob));
    }
    if (const std::optional<Date> due = partnerDueDate(doc, partner))
        header.set(sypohb::spldat, *due);

    const QString platba = side.of(partner, obprtn::dplatba, obprtn::oplatba);
    setUnlessEmpty(header, sypohb::platba, platba.isEmpty() ? unitRow[syjedn::platba].left(10) : platba);
    if (Ispris("OBZODPOV", placeOf(doc.unit())))
        setUnlessEmpty(header, sypohb::zodpoved, partner[obprtn::zodpoved]);

    fillDiscountAndPrice(doc, partner, unitRow, changed);

    const QString kodp = side.of(partner, obprtn::dkodp, obprtn::okodp);
    // The unit's `kodp` wins over the partner's. An empty partner value is written only on a
    // change, so that the former partner's does not remain; fillTaxAndPriority looks up the
    // result.
    if (!unitRow[syjedn::kodp].isEmpty())
        header.set(sypohb::kodp, unitRow[syjedn::kodp]);
    else if (!kodp.isEmpty() || changed)
        header.set(sypohb::kodp, kodp);

    if (!side.supplier) {
        if (!partner[obprtn::odoklno].isEmpty() && header[sypohb::doklno].isEmpty())
            header.set(sypohb::doklno, partner[obprtn::odoklno]);
        // This also holds right after the step above has entered the number, so number and date
        // come together. A different number typed by the user keeps its own date.
        if (!partner[obprtn::odoklno].isEmpty() && partner[obprtn::odoklno] == header[sypohb::doklno])
            header.set(sypohb::dokldat, partner[obprtn::odokldat]);
    }
    const QString projekt = side.of(partner, obprtn::dprojekt, obprtn::oprojekt);
    setUnlessEmpty(header, sypohb::projekt, projekt.isEmpty() ? unitRow[syjedn::projekt] : projekt);
}

void takeAccounts(Record& header, const Record& from, Field<Decimal> a, Field<Decimal> b, Field<Decimal> c) {
    header.set(sypohb::cucet1, from[a]).set(sypohb::cucet2, from[b]).set(sypohb::cucet3, from[c]);
}

/// The bank or cash unit that the partner names pays the document: its accounts, and where asked its
/// currency and name. A bank that the document had already, from its unit or its order, leaves the currency
/// alone: confirming the same partner must not turn an invoice in euros into one in crowns.
void takeBankUnit(EditedDocument& doc, const Record& partner, bool withCurrency, bool withName) {
    Record& header = doc.header();
    setUnlessEmpty(header, sypohb::bamodul, partner[obprtn::bamodul]);
    setUnlessEmpty(header, sypohb::bano, partner[obprtn::bano]);
    // The test is on the header after the partner's values went in, so a bank that the document
    // had before still gives its accounts.
    if (header[sypohb::bano].isEmpty())
        return;
    const std::optional<Record> bank = unitRow(doc.unit(), header[sypohb::bamodul], header[sypohb::bano]);
    if (!bank)
        return;
    takeAccounts(header, *bank, syjedn::ucet1, syjedn::ucet2, syjedn::ucet3);
    if (withCurrency && !partner[obprtn::bano].isEmpty())
        header.set(sypohb::mena, (*bank)[syjedn::mena]);
    if (withName)
        header.set(sypohb::popsest, (*bank)[syjedn::banazev]);
}

void fillBank(EditedDocument& doc, const Record& partner) {
    Record& header = doc.header();
    const QString kind = moduleKind(doc);
    const auto takeSymbols = [&] {
        header.set(sypohb::ksymbol, partner[obprtn::ksymbol]);
        header.set(sypohb::ssymbol, partner[obprtn::ssymbol]);
        header.set(sypohb::bakod, partner[obprtn::bakod]);
    };
    if (isSupplierSide(doc)) {
        if (isStockModule(doc) && moduleSide(doc) == 1)
            takeAccounts(header, partner, obprtn::cucet1, obprtn::cucet2, obprtn::cucet3);
        // An empty variable symbol of the partner keeps the header's, while takeSymbols overwrites
        // the other symbols and the bank code even with empty values.
        setUnlessEmpty(header, sypohb::vsymbol, partner[obprtn::vsymbol]);
        takeSymbols();
        if (!kindIn(kind, "VM"))
            setUnlessEmpty(header, sypohb::mena, partner[obprtn::mena]);
    } else if (isStockModule(doc)) {
        takeBankUnit(doc, partner, !kindIn(kind, "VM"), !kindIn(kind, "SVM"));
    } else if (kind == u"Z") {
        // Kind Z depends on the accounting side: with `ucstr` set the bank unit gives accounts and
        // name, otherwise the partner's card gives accounts and symbols, here also an empty
        // variable symbol.
        if (header[sypohb::ucstr]) {
            takeBankUnit(doc, partner, false, true);
        } else {
            takeAccounts(header, partner, obprtn::cucet1, obprtn::cucet2, obprtn::cucet3);
            takeSymbols();
            header.set(sypohb::vsymbol, partner[obprtn::vsymbol]);
        }
    }
}

void fillTaxAndPriority(EditedDocument& doc, const Record& unitRow) {
    Record& header = doc.header();
    Cursor groups = doc.unit().open(uckodp::table, "kodp");
    // This lookup and the one below read `kodp` and `platba` from the header, so fillTerms has to
    // run first. A code that is not in its table leaves the tax code or the priority as it is.
    if (groups.seek(header[sypohb::kodp])) {
        const QString unitCode = unitRow[syjedn::dphkod];
        header.set(sypohb::dphkod, !unitCode.isEmpty()   ? unitCode
                                   : isSupplierSide(doc) ? groups[uckodp::dphnak]
                                                         : groups[uckodp::dphprod]);
    }
    Cursor payments = doc.unit().open(ucplat::table, "platba");
    if (payments.seek(header[sypohb::platba]) && payments[ucplat::nastpri])
        header.set(sypohb::priorita, payments[ucplat::priorita]);
}

void fillHeader(EditedDocument& doc, const Record& partner, const PartnerEntry& entry) {
    Record& header = doc.header();
    const Record unitRow = freshUnitRow(doc.unit());
    const QString kind = moduleKind(doc);
    // Remembered before the first write, as the partner's card or the bank unit may change `mena`
    // below.
    const QString currency = header[sypohb::mena];

    for (const char* name : {"NAZEV", "ULICE", "MESTO", "PSC", "STAT", "ICO", "DIC"})
        header.setValue(name, partner.value(name));
    if ((kindIn(kind, "FO") && moduleSide(doc) == 1) || kind == u"Z") {
        header.set(sypohb::lident, partner[obprtn::butyp]);
        header.set(sypohb::znazev, partner[obprtn::baucet]);
    }
    if (!partner[obprtn::mena].isEmpty() && unitRow[syjedn::mena].isEmpty())
        header.set(sypohb::mena, partner[obprtn::mena]);
    // Only a changed partner brings the delivery address and contact, and `keepsPlace` spares the
    // address alone; a confirmed partner leaves both as typed.
    if (entry.changed) {
        if (!entry.keepsPlace)
            fillAddress(doc, partner);
        fillContact(doc, partner);
    }
    fillTerms(doc, partner, unitRow, entry.changed);
    fillBank(doc, partner);
    fillTaxAndPriority(doc, unitRow);

    if (header[sypohb::mena] == currency)
        return;
    if (entry.currencyChanged)
        entry.currencyChanged();
    else
        header.set(sypohb::kurzmn, fetchRate(doc, rateDate(doc)));
}

/// The currency field of the form whose partner field `path` names (its value or the control itself), or
/// null: validating that field fetches the rate and brings the items to it.
Control* currencyFieldBeside(const QString& path) {
    // For `form.prkod.value` the first candidate is `form.prkod`; a path that names the control
    // itself is met by the second.
    for (const QString& candidate : {path.section(u'.', 0, -2), path}) {
        if (candidate.isEmpty() || typeOf(candidate) != ValueType::Object)
            continue;
        if (auto* control = dynamic_cast<Control*>(Formula(candidate).evaluate().object()))
            return sibling(*control, "mena");
    }
    return nullptr;
}

} // namespace

// 0 accepts the partner; the other results are numbers of POLOZKY messages, which V_PRKOD shows. A
// missing card is refused before the exemptions are asked, so BEZKODP lifts only the demand for a
// `kodp`.
int partnerRefusal(EditedDocument& doc, const QString& unit, const QString& code) {
    const std::optional<Record> partner = partnerCard(doc.unit(), unit, code);
    if (!partner)
        return 66;
    if (Ispris("BEZKODP", placeOf(doc.unit())) || !isStockModule(doc))
        return 0;
    if (isSupplierSide(doc))
        return (*partner)[obprtn::dkodp].isEmpty() ? 64 : 0;
    return (*partner)[obprtn::okodp].isEmpty() ? 65 : 0;
}

std::optional<Date> partnerDueDate(EditedDocument& doc, const Record& partner) {
    const Record& header = doc.header();
    const Side side{isSupplierSide(doc)};
    const int days = side.of(partner, obprtn::dspllen, obprtn::ospllen);
    // Tested before the module kind, so a term at the year's end holds even for kinds V and S,
    // which otherwise get no date here.
    if (days == dueAtYearEnd)
        return dueDateAfter(header[sypohb::vystdat], days);
    const QString kind = moduleKind(doc);
    if (kindIn(kind, "VS"))
        return std::nullopt;

    // For a supplier document of kind F without SPLODVYST, issued on 10 March with a partner's
    // date of 3 March, the term runs from 3 March. With that date empty it runs from 10 March, and
    // SPLODPHDAT is not asked, as it belongs to the other branch.
    Date base = header[sypohb::vystdat];
    if (Ispris("SPLODDOKLD", placeOf(doc.unit())) ||
        (side.supplier && kind == u"F" && !Ispris("SPLODVYST", placeOf(doc.unit())))) {
        // The partner's date is often typed after the partner, or not at all: until then the term runs from
        // the document's own date, or the document would be saved with no due date.
        if (!header[sypohb::dokldat].isEmpty())
            base = header[sypohb::dokldat];
    } else if (Ispris("SPLODPHDAT", placeOf(doc.unit())))
        base = header[sypohb::phdat];
    return dueDateAfter(base, days, freshUnitRow(doc.unit())[syjedn::spllen]);
}

void fillFromPartner(EditedDocument& doc, const PartnerEntry& entry) {
    // A caller that has checked the partner skips both the refusal test and the VALIREJSTR call;
    // the card is still looked up, and a missing one fills nothing.
    if (entry.checkedByCaller || partnerRefusal(doc, entry.unit, entry.code) == 0) {
        if (const std::optional<Record> partner = partnerCard(doc.unit(), entry.unit, entry.code))
            fillHeader(doc, *partner, entry);
    }
    if (entry.checkedByCaller)
        return;
    const QString ico = doc.header()[sypohb::ico];
    if (!ico.isEmpty() && Ispris("TESTIREJ", placeOf(doc.unit())))
        registry().call("VALIREJSTR", {ico});
}

void showPartnerList(EditedDocument& doc, const QString& start, const QString& target) {
    const QString partnerUnit = doc.header()[sypohb::prno];
    const std::optional<Record> listUnit = unitRow(doc.unit(), "OB", partnerUnit);
    // The number picks the list's editor: layout 3 gives OBDOKLAD03, while 0 or a unit that is not
    // found gives OBDOKLAD01.
    const int layout = listUnit ? (*listUnit)[syjedn::wdno] : 1;
    // The partner list shows the current partner unit, which it makes current again whenever it is activated;
    // a plain code list begins its rows with the unit, which it is lent rather than given as formula text.
    session().gobakt = padded(partnerUnit, 2);
    const Scope lent{{"prno_seznamu", session().gobakt}};
    GENCISLCLAS(registry().hasClass("obprtn") ? "obprtn" : "sycisl",
                {.code = "OBPRTN",
                 .caption = "Obchodní partneři",
                 .unit = doc.unit().sets().documents,
                 .tag = "PARTNER",
                 .editor = "OBDOKLAD" + QString::number(std::max(layout, 1)).rightJustified(2, u'0'),
                 .target = target,
                 .keyField = "KOD",
                 .start = start,
                 .prefix = "prno_seznamu"});
}

bool V_PRKOD(const QString& code, const QString& unit, const QString& header, const QString& path,
             bool changed) {
    EditedDocument* doc = documentOf(header);
    if (!doc)
        throw Error("Kontrola V_PRKOD patří k hlavičce dokladu.");
    const int refusal = partnerRefusal(*doc, unit, code);
    // Without a path there is no field to enter a choice into: the list and the message are left
    // out, fillFromPartner repeats the test and fills nothing, and the result is true.
    if (refusal != 0 && !path.isEmpty()) {
        showPartnerList(*doc, code, path);
        Chyba("POLOZKY", refusal, {.notice = true});
        doc->header().set(sypohb::prkod, QString());
        return false;
    }
    PartnerEntry entry{.code = code, .unit = unit, .changed = changed};
    if (Control* currency = path.isEmpty() ? nullptr : currencyFieldBeside(path)) {
        // Called from within fillFromPartner once the header has its new currency: the field must
        // first show that value and then validate on it.
        entry.currencyChanged = [currency] {
            currency->refresh();
            currency->validate();
        };
    }
    fillFromPartner(*doc, entry);
    return true;
}

} // namespace tavelorn
