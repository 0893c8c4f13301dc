/*
 * Builds the header of a new document from that of an existing one. doklimp() finds the source's
 * unit and header, sorts the source into a SourceKind by its module row, clears what belonged to
 * the source, and then lays the new unit's settings and, by kind, the partner's terms over the
 * copy. Nothing is written to the document until the source is found, so an early refusal leaves
 * its header as it was. The order of steps matters: the posting code and the issue date are set
 * before the partner's terms, which read both.
 */
#include "documents/framework/follow_up_header.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/look_ups/code_lists.h"
#include "core/messages.h"
#include "documents/details/descriptions.h"
#include "documents/filling/intervention_types.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/due_date.h"
#include "documents/framework/long_texts.h"
#include "handles/obprtn.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "handles/uckodp.h"
#include "platform/formula/registry.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

// Decides how much of the copy is cleared and where the partner's terms come from. Order, Invoice,
// Service and Delivery take them in takePartnerTerms(), Other through the check of the partner
// field, and Transfer, Assembly and PaymentOrder take none.
enum class SourceKind { Other, Transfer, Assembly, Delivery, Invoice, Order, Service, PaymentOrder };

// The first test that matches wins, so the order ranks the marks: a module with ispres set and
// skltyp ZBHB is a Transfer, not a Delivery.
SourceKind kindOf(const Record& module) {
    // Without a module code the marks mean nothing, so they are not read at all.
    if (!module.has(symods::kod) || module[symods::kod].isEmpty())
        return SourceKind::Other;
    if (module[symods::ispres])
        return SourceKind::Transfer;
    if (module[symods::ismont])
        return SourceKind::Assembly;
    if (module[symods::skltyp] == u"ZBHB")
        return SourceKind::Delivery;
    if (module[symods::skltyp] == u"UCHB")
        return SourceKind::Invoice;
    if (module[symods::jenpozad])
        return SourceKind::Order;
    if (module[symods::typm] == u"S")
        return SourceKind::Service;
    if (module[symods::typm] == u"U")
        return SourceKind::PaymentOrder;
    return SourceKind::Other;
}

// A setting of 0 fixes the side to false and 1 to true; with any other value the caller's choice
// stands, so 2 with `otherwise` true gives true.
bool sideOf(int setting, bool otherwise) {
    return setting == 0 ? false : setting == 1 ? true : otherwise;
}

// Works on the caller's local header. The source's number is not lost: it moves to odoklad as the
// number itself is emptied.
void clearCopied(Record& header, const Unit& unit, const DocumentNumber& source, const Record& sourceHeader,
                 bool receipt) {
    const Record& own = unit.row();
    header.set(sypohb::doklad, DocumentNumber()).set(sypohb::vsymbol, "").set(sypohb::odoklad, source);
    header.set(sypohb::ucetno, own[syjedn::ucetno]).set(sypohb::prrozl, own[syjedn::zaokrdokl]);
    for (const Field<Decimal> amount :
         {sypohb::devcastka, sypohb::castka, sypohb::dph, sypohb::mdcastka, sypohb::dalcastka,
          sypohb::devuhraz, sypohb::devpouzit, sypohb::uhraz, sypohb::pouzit, sypohb::cislodokl})
        header.set(amount, 0);
    header.set(sypohb::lident, 0);
    const QString module = unit.module();
    // The two sides fall back differently when the unit leaves them open. The account side follows
    // `receipt` except in module PP, which keeps the source's side; the stock side keeps the
    // source's except in module DL, which follows `receipt`.
    header.set(sypohb::ucstr,
               sideOf(own[syjedn::stavstr], module == u"PP" ? sourceHeader[sypohb::ucstr] : receipt));
    header.set(sypohb::skstr,
               sideOf(own[syjedn::skstr], module == u"DL" ? receipt : sourceHeader[sypohb::skstr]));
}

/// Block "A" of the source's texts, or with DETPOPBLOK all of it in one.
void takeTexts(EditedDocument& document, const Unit& sourceUnit, const DocumentNumber& source) {
    // Both rights are asked for the new document's unit, though the texts are read through the
    // source's.
    const RightPlace place = placeOf(document.unit());
    if (Ispris("BLOKDESC", place))
        return;
    Cursor texts = sourceUnit.open(sydesc::table, "doklad");
    const bool whole = Ispris("DETPOPBLOK", place);
    // Without DETPOPBLOK each text row fills one slot, 0 to 4, and rows from the sixth on are left
    // out. With it every row is appended to slot 0 and the limit does not apply.
    int next = 0;
    for (const Record& row : texts.startingWith(source, Prefix{"A"})) {
        if (whole)
            document.desc[0] += descriptionPiece(row);
        else if (next < 5)
            document.desc[next++] = row[sydesc::popis];
    }
    document.desc[0] = trimmedRight(document.desc[0]);
}

/// The posting code of the source module's first intervention type that names the new document's series.
QString postingCodeOfType(const Unit& unit, const QString& sourceModule) {
    std::optional<Cursor> types = interventionTypes(unit.firm(), sourceModule);
    if (!types)
        return {};
    // The search ends at the first match even if its kodp is empty; a later type with a code is
    // not tried.
    for (const Record& type : types->all()) {
        if (type[sztypy::fmodul] == unit.module() && type[sztypy::fjednno] == unit.number())
            return type[sztypy::kodp];
    }
    return {};
}

// The copied rate goes in as the third argument and is read back after the call, so a call that
// leaves it alone keeps it. Only an empty or zero result falls back to VratStred() for the same
// currency and day.
Decimal renewedRate(const EditedDocument& document, const Record& header) {
    const Date day =
        Ispris("KURZVDAT", placeOf(document.unit())) ? header[sypohb::vystdat] : header[sypohb::phdat];
    std::vector<Value> arguments{header[sypohb::mena], day, header[sypohb::kurzmn]};
    WObj({"SYPOHB", "KURZMN"}, arguments);
    const Decimal rate = arguments[2].isEmpty() ? Decimal() : arguments[2].as<Decimal>();
    return rate.isZero() ? VratStred(document.unit(), header[sypohb::mena], day) : rate;
}

// The partner is looked up in the source's unit, while the VAT code, posting group and rights are
// those of the new document's. The header's stock side chooses between the two sets of partner
// columns, so it must be final by now.
void takePartnerTerms(EditedDocument& document, Record& header, const Unit& sourceUnit) {
    Cursor partners = sourceUnit.open(obprtn::table, "partner");
    const bool receipt = header[sypohb::skstr];
    // When the partner is not found, the posting code, due date and price type stay as copied; the
    // VAT code and rate below are still worked out.
    if (partners.seek(header[sypohb::prno], header[sypohb::prkod])) {
        const QString group = partners[receipt ? obprtn::dkodp : obprtn::okodp];
        // The partner's group only fills a gap: a posting code already in the header is kept.
        if (header[sypohb::kodp].isEmpty() && !group.isEmpty())
            header.set(sypohb::kodp, group);
        // Counted from the new issue date, which doklimp() has set just before; with the copied
        // date the term would run from the source's day.
        header.set(sypohb::spldat, dueDateAfter(header[sypohb::vystdat],
                                                partners[receipt ? obprtn::dspllen : obprtn::ospllen]));
        if (!receipt) {
            // A partner without a price column keeps the first character of the copied price type,
            // but the modifier is taken from the partner in either case.
            const QString column =
                partners[obprtn::ocena].isEmpty() ? header[sypohb::cena].left(1) : partners[obprtn::ocena];
            header.set(sypohb::cena, PriceType{column, PriceType::modifierOf(partners.record())}.code());
        }
    }
    // The unit's own VAT code goes before the group's. The group is sought by kodp only after the
    // partner may have filled it, and one that is missing or has no code for this side leaves the
    // header's VAT code alone.
    const QString ownVat = document.unit().row()[syjedn::dphkod];
    Cursor groups = document.unit().open(uckodp::table, "kodp");
    if (!ownVat.isEmpty())
        header.set(sypohb::dphkod, ownVat);
    else if (groups.seek(header[sypohb::kodp]) &&
             !groups[receipt ? uckodp::dphnak : uckodp::dphprod].isEmpty())
        header.set(sypohb::dphkod, groups[receipt ? uckodp::dphnak : uckodp::dphprod]);
    if (Ispris("PRODEJCE", placeOf(document.unit())))
        header.set(sypohb::zodpoved, session().gaktjmeno);
    // The copied rate survives only when both hold: the document is a credit note and its module
    // has NEMENKURZ.
    if (!(document.creditNote && Ispris("NEMENKURZ", {.module = document.unit().module()})))
        header.set(sypohb::kurzmn, renewedRate(document, header));
}

} // namespace

bool doklimp(EditedDocument& document, const DocumentNumber& source, bool receipt) {
    if (source.isEmpty())
        return Chyba("SYMODS", 5), false;
    Database& firm = document.unit().firm();
    const std::optional<Unit> sourceUnit = Unit::find(firm, source.module(), source.unit());
    if (!sourceUnit)
        return Chyba("SYSTEM", 4), false;
    Cursor headers = openHeaders(*sourceUnit);
    if (!headers.seek(source))
        return Chyba("SYMODS", 1), false;
    const Record sourceHeader = headers.record();
    const SourceKind kind = kindOf(sourceUnit->moduleRow());
    Record header = document.header();
    header.copyFrom(sourceHeader);

    // A payment order is cleared more lightly: castka, devcastka, dph, the account and both sides
    // stay as the source has them.
    if (kind == SourceKind::PaymentOrder) {
        header.set(sypohb::doklad, DocumentNumber());
        for (const Field<Decimal> amount :
             {sypohb::mdcastka, sypohb::dalcastka, sypohb::devuhraz, sypohb::devpouzit, sypohb::uhraz,
              sypohb::pouzit, sypohb::cislodokl})
            header.set(amount, 0);
    } else {
        clearCopied(header, document.unit(), source, sourceHeader, receipt);
    }
    // The finished copy goes into the document first, because giveVisibleNumber() works on the
    // document. From here on `built` refers to the document's own header, so later changes land
    // there directly.
    document.header() = header;
    giveVisibleNumber(document);
    Record& built = document.header();
    const Record& own = document.unit().row();
    if (document.unit().moduleRow()[symods::skltyp] != u"ZBHB") {
        if (!own[syjedn::dphkod].isEmpty())
            built.set(sypohb::dphkod, own[syjedn::dphkod]);
        // Set even when the unit's code is empty, so that the source's code does not linger and
        // the partner's group can fill the gap later.
        built.set(sypohb::kodp, own[syjedn::kodp]);
        // An invoice of a service document that its unit gives no posting code takes its intervention type's.
        if (kind == SourceKind::Service && own[syjedn::kodp].isEmpty() &&
            document.unit().moduleRow()[symods::skltyp] == u"UCHB")
            built.set(sypohb::kodp, postingCodeOfType(document.unit(), source.module()));
        takeTexts(document, *sourceUnit, source);
    }
    // Must come before the partner's terms, which count the due date from it.
    built.set(sypohb::vystdat, session().gdatum);
    const bool tradesWithPartner = kind == SourceKind::Order || kind == SourceKind::Invoice ||
                                   kind == SourceKind::Service || kind == SourceKind::Delivery;
    if (kind == SourceKind::Other) {
        // The partner's check is given the header as the header's own field gives it, so that it fills the
        // partner's terms into this document.
        std::vector<Value> arguments{built[sypohb::prkod], built[sypohb::prno],
                                     Value(document.windowName + ".dokldata")};
        VObj({"SYPOHB", "PRKOD"}, arguments);
    } else if (tradesWithPartner) {
        takePartnerTerms(document, built, *sourceUnit);
    }
    // Runs last, when the header is complete. A right whose text is blank calls nothing.
    if (const QString hook = IsprisText("KIMPDHLAV", placeOf(document.unit())).trimmed(); !hook.isEmpty())
        registry().call(hook);
    return true;
}

} // namespace tavelorn
