#include "documents/framework/document_opening.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/look_ups/code_lists.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/checks/credit.h"
#include "documents/checks/document_vat.h"
#include "documents/filling/credit_items.h"
#include "documents/filling/deliveries_left.h"
#include "documents/filling/intervention_types.h"
#include "documents/filling/invoice_items.h"
#include "documents/filling/item_choice_window.h"
#include "documents/filling/item_target.h"
#include "documents/filling/request_items.h"
#include "documents/framework/document_save.h"
#include "documents/framework/due_date.h"
#include "documents/framework/follow_up_header.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/long_texts.h"
#include "handles/obprtn.h"
#include "handles/skrohb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/tables/held_reads.h"
#include "platform/values/clock.h"
#include "rules/module_kinds.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

bool sideOf(int setting, bool byDocument) {
    return setting == 0 ? false : setting == 1 ? true : byDocument;
}

/// The next visible number of a unit that numbers by hand: the one after its last, DIDENT. That is raised
/// only when a document carries the next one already, so a window closed unsaved leaves it for the next.
Decimal nextVisibleNumber(EditedDocument& document) {
    const Unit& unit = document.unit();
    if (const QString function = IsprisText("CDOKLFCE", placeOf(unit)); !function.isEmpty())
        return registry().call(function, {document.windowName}).as<Decimal>();
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek(unit.module(), unit.number());
    const int next = units[syjedn::dident] + 1;
    Cursor headers = openHeaders(unit);
    if (!headers.orderBy("cislodokl").seek(Decimal(next), Prefix{unit.module() + unit.number()}))
        return next;
    units.seek(unit.module(), unit.number());
    return MainEdit(units, Record(units.record()).set(syjedn::dident, next))[syjedn::dident] + 1;
}

QString homeCurrencyOf(const Unit& unit) {
    Cursor units = openTable(syjedn::table, "jednno");
    return units.seek("UC", unit.row()[syjedn::ucno]) ? units[syjedn::mena] : QString();
}

/// The rate is what the rate field's hook provides; without a hook row the header keeps its own.
Decimal rateOf(EditedDocument& document) {
    const Record& header = document.header();
    std::vector<Value> arguments{header[sypohb::mena], header[sypohb::vystdat], header[sypohb::kurzmn]};
    const UnitScope current(document.unit());
    WObj({"SYPOHB", "KURZMN"}, arguments);
    return arguments[2].isEmpty() ? Decimal() : arguments[2].as<Decimal>();
}

void fillBank(EditedDocument& document) {
    Record& header = document.header();
    Cursor units = openTable(syjedn::table, "jednno");
    if (header[sypohb::bano].isEmpty() || !units.seek(header[sypohb::bamodul], header[sypohb::bano]))
        return;
    header.set(sypohb::cucet1, units[syjedn::ucet1]).set(sypohb::cucet2, units[syjedn::ucet2]);
    header.set(sypohb::cucet3, units[syjedn::ucet3]);
    const QString kind = document.unit().moduleRow()[symods::typm];
    if (kind != u"S" && kind != u"V" && kind != u"M")
        header.set(sypohb::popsest, units[syjedn::banazev]);
}

/// The partner's hook fills the partner's data, as for a partner typed in; a credit check may refuse the
/// partner. Without a field to put the partner list on, the hook refuses nothing.
bool takeDefaultPartner(EditedDocument& document) {
    Record& header = document.header();
    if (header[sypohb::prkod].isEmpty())
        return true;
    const Unit& unit = document.unit();
    const UnitScope current(unit);
    // The hook reaches the header through the window that shows it; a document made without one is
    // filled by whoever makes it.
    if (documentOf(document.windowName) == &document) {
        std::vector<Value> arguments{header[sypohb::prkod], header[sypohb::prno],
                                     Value(document.windowName + ".dokldata"), Value(QString()), Value(1)};
        VObj({"SYPOHB", "PRKOD", "S"}, arguments);
    }
    if (!Ispris("KREDITINFO", placeOf(unit)))
        return true;
    const DocumentNumber number(unit.module() + unit.number() + QString(8, u' '));
    return KONTRDOKLKREDIT(unit.firm(), unit.sets().documents, number, header[sypohb::prkod],
                           header[sypohb::prno]);
}

/// The due date from `base`. A copy in a module of kinds V and S keeps the days between its source's dates,
/// `copiedDays`, which are a distance and never a period.
Date dueDate(const EditedDocument& document, Date base, std::optional<int> copiedDays) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    const int ownDays = unit.row()[syjedn::spllen];
    if (header[sypohb::prkod].isEmpty())
        return base + ownDays;
    const QString kind = unit.moduleRow()[symods::typm];
    const bool keepsSourceDays = kind == u"V" || kind == u"S";
    if (keepsSourceDays && copiedDays)
        return base + *copiedDays;
    Cursor partners = unit.open(obprtn::table, "partner");
    if (keepsSourceDays || !partners.seek(header[sypohb::prno], header[sypohb::prkod]))
        return base + ownDays;
    return dueDateAfter(base, partners[header[sypohb::skstr] ? obprtn::dspllen : obprtn::ospllen], ownDays);
}

/// A copy of a service document is dated by its intervention type: the one the source names when that
/// names a series, else the first that invoices into this one; a type that invoices with the date of the
/// repair takes the source's tax-point date.
Date serviceTaxDate(const EditedDocument& document, Date issued) {
    const Unit& unit = document.unit();
    const DocumentNumber& source = document.impdoklad;
    std::optional<Cursor> types = interventionTypes(unit.firm(), source.module());
    if (!types)
        return issued;
    const auto namesSeries = [](const Record& type) {
        return !type[sztypy::fmodul].isEmpty() && !type[sztypy::fjednno].isEmpty();
    };
    const bool found =
        (types->seek(document.header()[sypohb::fdoklad]) && namesSeries(types->record())) ||
        types->locate([&](const Record& type) {
            return type[sztypy::fmodul] == unit.module() && type[sztypy::fjednno] == unit.number();
        });
    if (!found || !(*types)[sztypy::fpredani])
        return issued;
    Cursor headers = openHeaders(unit);
    return headers.seek(source) ? headers[sypohb::phdat] : issued;
}

/// The tax-point date of a copy, by the kind of its source's module. An invoice of an order whose goods went
/// out on a delivery note not yet invoiced takes the day of the first such layer, since the VAT arose then.
Date copiedTaxDate(const EditedDocument& document, Date issued) {
    const Unit& unit = document.unit();
    const DocumentNumber& source = document.impdoklad;
    const Record sourceModule = moduleRowOf(unit, source.module());
    const bool requestsOnly = sourceModule.has(symods::jenpozad) && sourceModule[symods::jenpozad];
    if (!requestsOnly)
        return sourceModule[symods::typm] == u"S" ? serviceTaxDate(document, issued) : issued;
    if (Ispris("NEPLNPHDAT", placeOf(unit)))
        return {};
    Cursor layers = unit.open(skrohb::table, "pzzb");
    std::optional<std::pair<RecordNumber, Date>> first;
    for (const Record& layer : layers.startingWith(source)) {
        if (!layer[skrohb::cislouc].isEmpty() || !layer[skrohb::cislozb].startsWith(u"DL"))
            continue;
        if (!first || layers.recordNumber() < first->first)
            first = {layers.recordNumber(), layer[skrohb::datum]};
    }
    if (first)
        return first->second;
    Cursor headers = openHeaders(unit);
    if (Ispris("PREBPHDAT", placeOf(unit)) && headers.seek(source))
        return headers[sypohb::phdat];
    return issued;
}

/// Fills the new document's item copies from its source by the filler of its item kind; a delivery note asks
/// which rows of a corrective note go on.
void fillFromSource(EditedDocument& document, const DocumentNumber& source) {
    const Unit& unit = document.unit();
    prompter().notify(messageText("SYSTEM", 5));
    auto notice = qScopeGuard([] { prompter().clearNotice(); });
    ItemTarget target(document);
    switch (*document.itemKind()) {
    case ItemKind::Delivery:
        GENERDLXX(document, moduleRowOf(unit, source.module())[symods::skltyp], source,
                  {.choose = &seloprdl::choose});
        break;
    case ItemKind::Invoice:
        if (source.module() == unit.module() && document.creditNote)
            PLNUCDOBR(target, source);
        else
            PLNUCDOKL(target, source);
        break;
    case ItemKind::Request:
        if (unit.module() != u"VY")
            PLNPZDOKL(target, source);
        break;
    case ItemKind::Travel: break;
    }
}

/// Whether novydoc() fills the new document from its source.
bool fillsFromSource(const EditedDocument& document) {
    return document.itemKind() && !document.impdoklad.isEmpty() &&
           !Ispris("ZOBRFPOL", {.module = document.unit().module()});
}

/// What fillFromSource() reads first, where its filler says.
std::vector<std::function<void()>> fillerReads(const EditedDocument& document, const DocumentNumber& source) {
    const Unit& unit = document.unit();
    if (document.itemKind() == ItemKind::Delivery)
        return fillingReads(document, moduleRowOf(unit, source.module())[symods::skltyp], source);
    if (document.itemKind() == ItemKind::Invoice &&
        !(source.module() == unit.module() && document.creditNote))
        return fillingReads(document, source);
    return {};
}

/// What a copy reads first of its source, its header, texts and layers, and what the filling that follows
/// reads first, read in one round trip to a server.
void readSourceAhead(HeldReads& held, const EditedDocument& document) {
    const DocumentNumber& source = document.impdoklad;
    const std::optional<Unit> sourceUnit = Unit::find(document.unit().firm(), source.module(), source.unit());
    if (!sourceUnit)
        return;
    std::vector<std::function<void()>> seeks{[&] { openHeaders(*sourceUnit).seek(source); },
                                             [&] { blockRows(*sourceUnit, source, "A"); },
                                             [&] { copiedTaxDate(document, session().gdatum); }};
    if (fillsFromSource(document))
        std::ranges::move(fillerReads(document, source), std::back_inserter(seeks));
    held.readAhead(seeks);
}

/// What nactidata() reads first: the header and its texts.
std::vector<std::function<void()>> headerReads(const EditedDocument& document, const DocumentNumber& number) {
    return {[&unit = document.unit(), number] { openHeaders(unit).seek(number); },
            [&unit = document.unit(), number] { blockRows(unit, number, "A"); }};
}

/// nactidata() from what `held` read ahead.
bool readHeader(EditedDocument& document, const DocumentNumber& number, HeldReads& held) {
    const HoldReads holding(held);
    Cursor headers = openHeaders(document.unit());
    if (!headers.seek(number))
        return Chyba("SYMODS", 1), false;
    document.header() = headers.record();
    document.setNumber(number);
    document.cislodokladu = document.header()[sypohb::cislodokl];
    nactidesc(document, "A", 1);
    return true;
}

} // namespace

void keepWorkingDateToday() {
    if (Ispris("UDRZDATUM", {.module = "SY"}))
        session().gdatum = Clock::today();
}

void nactinova(EditedDocument& document, const NewDocument& options) {
    document.header() = openHeaders(document.unit()).newRecord();
    document.setNumber({});
    document.editace = true;
    // The texts of the last new document of this window go; a source document brings its own with its header.
    for (int property = 0; property < 5; ++property)
        document.desc[property].clear();
    const auto takeOver = options.takeOver ? options.takeOver : decltype(options.takeOver)(&doklimp);
    auto held = std::make_shared<HeldReads>();
    if (!document.impdoklad.isEmpty() && !options.takeOver) {
        readSourceAhead(*held, document);
        document.sourceReads = held;
    } else {
        document.sourceReads.reset();
    }
    const HoldReads holding(*held);
    if (document.impdoklad.isEmpty() || !takeOver(document, document.impdoklad, options.receipt)) {
        plnzjedn(document, options);
        document.header().set(sypohb::zodpoved, session().gaktjmeno);
    }
    plndefa(document);
    nactidesc(document, "A", 1);
}

void plnzjedn(EditedDocument& document, const NewDocument& options) {
    const Unit& unit = document.unit();
    const Record unitRow = currentUnitRow(unit);
    Record& header = document.header();
    giveVisibleNumber(document);
    header.set(sypohb::ucetno, unitRow[syjedn::ucetno]);
    header.set(sypohb::mena, unitRow[syjedn::mena].isEmpty() ? homeCurrencyOf(unit) : unitRow[syjedn::mena]);
    header.set(sypohb::prno, unitRow[syjedn::prno]).set(sypohb::prkod, unitRow[syjedn::prkod]);
    // A travel order has no delivery, payment, VAT, bank or stock fields, and its traveller is checked only
    // when the user confirms one.
    const bool travel = isTravel(unit.moduleRow());
    if (!travel) {
        header.set(sypohb::kodp, unitRow[syjedn::kodp]).set(sypohb::doprava, unitRow[syjedn::doprava]);
        header.set(sypohb::fob, unitRow[syjedn::fob]).set(sypohb::priorita, unitRow[syjedn::priorita]);
        header.set(sypohb::dphkod, unitRow[syjedn::dphkod]).set(sypohb::bamodul, unitRow[syjedn::bamodul]);
        header.set(sypohb::bano, unitRow[syjedn::bano]).set(sypohb::platba, unitRow[syjedn::platba].left(10));
        header.set(sypohb::skstr, sideOf(unitRow[syjedn::skstr], options.receipt));
    }
    const QString project = unitRow[syjedn::projekt], centre = unitRow[syjedn::stredisko];
    header.set(sypohb::projekt, project.isEmpty() ? IsprisText("PROJEKT", {.module = "UC"}) : project);
    header.set(sypohb::stredisko, centre.isEmpty() ? IsprisText("STREDISKO", {.module = "UC"}) : centre);
    header.set(sypohb::ucstr, sideOf(unitRow[syjedn::stavstr], !options.receipt));
    header.set(sypohb::vystdat, session().gdatum);
    header.set(sypohb::kurzmn, rateOf(document));
    if (travel || !takeDefaultPartner(document))
        return;
    fillBank(document);
    header.set(sypohb::prrozl, unitRow[syjedn::zaokrdokl]);
    if (Ispris("PLNZLOKACE", placeOf(unit)))
        header.set(sypohb::zlokace, unitRow[syjedn::loknoout]);
}

void giveVisibleNumber(EditedDocument& document) {
    const bool byHand = currentUnitRow(document.unit())[syjedn::autocislod];
    document.cislodokladu = byHand ? nextVisibleNumber(document) : Decimal();
    document.header().set(sypohb::cislodokl, document.cislodokladu);
}

void plndefa(EditedDocument& document) {
    const Unit& unit = document.unit();
    Record& header = document.header();
    const bool copy = !document.impdoklad.isEmpty();
    // What the source's header gave, before the copy is dated anew.
    const std::optional<int> copiedDays =
        copy && !header[sypohb::spldat].isEmpty()
            ? std::optional(header[sypohb::spldat] - header[sypohb::vystdat])
            : std::nullopt;
    header.set(sypohb::zadaval, session().gaktjmeno);
    const Date issued = session().gdatum;
    header.set(sypohb::vystdat, issued);
    const QString kind = unit.moduleRow()[symods::typm];
    if (copy)
        header.set(sypohb::phdat, copiedTaxDate(document, issued));
    else if (Ispris("NEPLNPHDAT", placeOf(unit)))
        header.set(sypohb::phdat, Date());
    else
        header.set(sypohb::phdat,
                   kind == u"V" || kind == u"S" ? issued + unit.row()[syjedn::dobavyr] : issued);
    const Date base = Ispris("SPLODPHDAT", placeOf(unit)) ? header[sypohb::phdat] : issued;
    header.set(sypohb::spldat, dueDate(document, base, copiedDays));
}

void novydoc(EditedDocument& document) {
    // What the opening read ahead serves this filling alone.
    const auto forget = qScopeGuard([&] { document.sourceReads.reset(); });
    document.newCopies();
    const DocumentNumber source = document.impdoklad;
    const Unit& unit = document.unit();
    if (!fillsFromSource(document)) {
        document.sumTotals();
        return;
    }
    fillFromSource(document, source);
    if (document.itemKind() == ItemKind::Delivery) {
        // Delivery rows carry no amounts to sum.
        if (document.items().clone().top())
            document.header().set(sypohb::odoklad, source);
        else if (waitsForPermit(unit, moduleRowOf(unit, source.module())[symods::skltyp], source))
            Chyba("POLOZKY", 175);
        else
            Chyba("POLOZKY", 30);
    } else {
        document.sumTotals();
        kontrnezaokrcenu(document);
        // The VAT of the whole document is kept only by invoices.
        if (document.roundsTotal() && document.itemKind() == ItemKind::Invoice)
            KONTRDOKLDPH(document);
    }
    document.items().top();
}

bool nactidata(EditedDocument& document, const DocumentNumber& number) {
    // The header and its texts, read in one round trip to a server.
    HeldReads held;
    held.readAhead(headerReads(document, number));
    return readHeader(document, number, held);
}

bool readForEditing(EditedDocument& document, const DocumentNumber& number, const QString& windowName) {
    // The header, its texts and the document's rows, read in one round trip to a server.
    HeldReads held;
    std::vector<std::function<void()>> seeks = headerReads(document, number);
    std::ranges::move(document.copiesReads(number), std::back_inserter(seeks));
    held.readAhead(seeks);
    if (!readHeader(document, number, held))
        return false;
    document.editace = true;
    document.windowName = windowName;
    document.loadCopies(held);
    document.items().top();
    return true;
}

bool opensReadOnly(const EditedDocument& document, bool asked) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    const bool issuedToday = header[sypohb::vystdat] == session().gdatum;
    const Date taxDate = header[sypohb::phdat];
    const Date closed = currentUnitRow(unit)[syjedn::uzdat];
    bool readOnly = (asked && !(Ispris("LEDIT", placeOf(unit)) && issuedToday)) ||
                    (!taxDate.isEmpty() && taxDate <= closed);
    return readOnly || header[sypohb::pocopra] < 0;
}

bool savesReadOnly(const EditedDocument& document) {
    const int days = IsprisNumber("EDITUJDO", placeOf(document.unit())).toInt();
    return days > 0 && session().gdatum < document.header()[sypohb::vystdat] + days;
}

} // namespace tavelorn
