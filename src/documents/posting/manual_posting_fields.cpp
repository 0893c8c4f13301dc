/*
 * Builds the line editor with its open item panel, and holds the rules by which one field fills
 * the others. The journal line in record() is the common state; the two amount boxes mirror its
 * DCASTKA by side, and the module, unit and kind codes taken from the account or the chosen module
 * steer the later steps. The usual path runs from account to side and amount, then to module, unit
 * and open item, whose choice recomputes side, rate and amounts. A validator that answers false
 * refuses the entry.
 */
#include "core/access/rights.h"
#include "core/look_ups/code_lists.h"
#include "core/messages.h"
#include "documents/posting/accounting_amounts.h"
#include "documents/posting/conversions.h"
#include "documents/posting/manual_posting_window.h"
#include "documents/posting/open_item_list.h"
#include "documents/posting/over_payment.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "handles/uctype.h"
#include "platform/formula/mask.h"
#include "platform/formula/registry.h"
#include "platform/values/czech.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/vat.h"
#include "ui/combos/novecombo.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/value_lists.h"

// The fields of the line editor, and the choice of the open item that a line pays.

namespace tavelorn {
namespace {

// Nine digits, the decimal point, two decimals and a minus sign.
constexpr int amountWidth = 13;

/// An amount of nine whole digits and two decimals, either way from zero, refused beyond them.
TextBox& amountField(TextBox& box) {
    const Decimal largest = 999999999.99_d;
    return box.length(amountWidth).decimals(2).range(-largest, largest);
}

/// The kind of open item that a module's documents are: F invoices, O orders, Z others.
QString openItemKind(const Record& module) {
    // A module with ISSKLAD holds orders or invoices as JENPOZAD decides, and UCHLAV does not
    // count for it. For the others UCHLAV alone tells invoices from the rest.
    if (module[symods::issklad])
        return module[symods::jenpozad] ? "O" : "F";
    return module[symods::uchlav] ? "F" : "Z";
}

QString amountText(Decimal amount) {
    return masked(amount, "999 999 999.99").rightJustified(12);
}

// What an item still has open, in its own currency. An invoice of 1000 with 400 paid and 100 used
// gives 1000 - 400 + 100 = 700. An order goes by FDEVCASTKA when that is filled: 300 requested
// with 100 paid and 50 used leaves 250, or 200 for an internal document, which leaves the used
// part out.
Decimal openRest(const Record& item, const QString& kind, bool internal) {
    const Decimal requested =
        item[sypohb::fdevcastka].isZero() ? item[sypohb::devcastka] : item[sypohb::fdevcastka];
    if (kind != "O")
        return item[sypohb::devcastka] - item[sypohb::devuhraz] + item[sypohb::devpouzit];
    return internal ? requested - item[sypohb::devuhraz]
                    : requested - item[sypohb::devuhraz] + item[sypohb::devpouzit];
}

} // namespace

Layout uckont01::editor() {
    // The box holds references to the window's own amount and flag, so a change made by another
    // field shows without being passed on. Both arguments must therefore be members that live as
    // long as the box, never locals.
    const auto amountBox = [this](const QString& name, Decimal& bound, bool& enabled) -> Control& {
        return amountField(field(name, bound)).enabled([&enabled] { return enabled; }).valid([this, &bound] {
            return takeAmount(bound);
        });
    };
    return Form{
        {"\\<Účet",
         field<novecombo>(uckohb::ucetno)
             .from(unit(), uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
             .only([](const Record& account) { return account[uctype::rmd] || account[uctype::rdal]; })
             .isupper()
             .iprazdne()
             .toolTip("Číslo účtu")
             .width(12)
             .valid([this] { return takeAccount(); })
             .left([this] { leaveAccount(); }),
         field<OptionGroup>("ustrana", ustrana_)
             .options({{"Účtovat na Má \\<dáti", 1, [this] { return mdOpen_; }},
                       {"Účtovat na \\<Dal", 2, [this] { return dalOpen_; }}})
             .horizontal()
             .changed([this] { takeSide(); })},
        {"Má dáti", amountBox("mdcastka", mdcastka_, mdEnabled_), "Dal",
         amountBox("dalcastka", dalcastka_, dalEnabled_)},
        {"S\\<tředisko",
         field<maincombo>(uckohb::stredisko)
             .from(unit(), ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})
             .enabled([this] { return !record()[uckohb::ucetno].isEmpty() || openItemChosen_; }),
         "\\<Projekt",
         field<novecombo>(uckohb::projekt)
             .from(unit(), ucproj::table, "projekt", {ucproj::projekt, ucproj::popis})
             .only([this](const Record& project) {
                 // With the right PROJPRKOD the projects are narrowed to those of the partner
                 // typed in the panel. An empty partner narrows nothing, as every code starts with
                 // an empty text.
                 return !Ispris("PROJPRKOD", {.module = "UC"}) ||
                        project[ucproj::prkod].startsWith(prkod_.trimmed());
             })
             .isupper()
             .iprazdne()
             .toolTip("Projekt")
             .enabled([this] { return !record()[uckohb::ucetno].isEmpty() || openItemChosen_; })
             .valid([this] { return takeProject(); })},
        {"", Row{spacer()}.named("evidence")},
        {"Zbývá zaúčtovat",
         computed("nevyrov", [this] { return pohbdata[sypohb::devnevyrov]; }).decimals(2).width(amountWidth),
         "Dokladová měna", computed("dmena", [this] { return record()[uckohb::dmena]; })},
        {"Komentář", computed("komentar", [this] { return pohbdata[sypohb::popis]; }).stretch(1)},
    };
}

/// The list offers the open items by their number, which is a number; the box keeps it as the text typed.
static ComboBox& openItemNumberBox(QString& number) {
    auto& box = field<ComboBox>("scislodokl");
    box.bind({[&number] { return std::optional<Value>(number); },
              [&number](const Value& chosen) {
                  // A number picked from the list becomes text without decimals, such as "123", so
                  // that it reads the same as one typed by hand and takeOpenItem can parse both.
                  number =
                      chosen.is(ValueType::Number) ? chosen.as<Decimal>().toString(0) : chosen.as<QString>();
              }});
    return box;
}

Layout uckont01::openItemPanel() {
    // The open item's partner and amounts stand in the group only while the line pays one: before, their
    // captions would head nothing, and the empty rows push the window's buttons down.
    const auto whileAnOpenItemIsChosen = [this](Row row) {
        row.visible([this] { return openItemChosen_; });
        return row;
    };
    const auto unitRows = [this] {
        Cursor units = openTable(syjedn::table, "jednno");
        // Unit rows are keyed by the module code padded to two characters, so the range needs the
        // same padding. The function runs again for each fresh list, and so follows a change of
        // module.
        units.setRange({padded(smodul, 2)});
        return units;
    };
    return Group{
        "Hrazený doklad",
        Form{
            {"\\<Modul",
             field<novecombo>("smodul", smodul)
                 .from(symods::table, "kod", {symods::kod, symods::jmeno})
                 .only([this](const Record& module) {
                     const QString kind = module[symods::typm];
                     if (typdokladu == "V")
                         return kind == "V" || kind == "S";
                     // The test for an empty kind is needed because an empty text is found in any
                     // string. Kind K is offered only with the right UCTUJPP at this unit's place.
                     return (!kind.isEmpty() && QString("FOSUZQC").contains(kind)) ||
                            (kind == "K" && Ispris("UCTUJPP", placeOf(unit())));
                 })
                 .isupper()
                 .iprazdne()
                 .toolTip("Identifikace modulu")
                 .width(4)
                 .valid([this] { return takeModule(); })
                 .left([this] {
                     // Leaving the module empty drops the posting to an open item; otherwise the
                     // item is looked up at once by the document's symbol.
                     if (smodul.isEmpty())
                         nulujkont();
                     else
                         hledejsaldo();
                 }),
             "\\<Jednotka",
             field<novecombo>("sjedn", sjedn)
                 .from(unitRows, {syjedn::jednno, syjedn::nazev})
                 .predpona([this] { return padded(smodul, 2); })
                 .only([this](const Record& row) {
                     return !Ispris("BLOKPLATIT", {.module = smodul, .unit = row[syjedn::jednno]});
                 })
                 .isupper()
                 .toolTip("Identifikace jednotky")
                 .width(4)
                 .enabled([this] { return !smodul.isEmpty(); })
                 .valid([this] { return takeUnit(); })
                 .left([this] { hledejsaldo(); }),
             "\\<Na doklad",
             openItemNumberBox(scislodokl_)
                 .editable()
                 .items([this] { return Items::of(openItemRows(), openItemList().fields); })
                 .entered([this] { control<ComboBox>("scislodokl").columns(openItemList().widths); })
                 .toolTip("Související doklad")
                 .width(12)
                 .enabled([this] { return !smodul.isEmpty() && !sjedn.isEmpty(); })
                 .valid([this] { return takeOpenItem(); })},
            {"ID dokladu", computed("saldo", [this] { return record()[uckohb::saldo].text(); }).width(14),
             label([this] {
                 // Partner and cause share one place in the panel: an asset card has no partner to
                 // choose by, so its line shows the cause list there, and the caption changes with
                 // it.
                 return typm == "Q" ? QString("Typ účtu") : QString("Pa\\<rtner");
             }).named("lprkod"),
             Row{field("prkod", prkod_).upper().length(10).visible([this] { return typm != "Q"; }),
                 field<arraycombo>(uckohb::pricina)
                     .list("PRICINYMA")
                     .visible([this] { return typm == "Q"; })
                     .changed([this] { takeCause(); })}},
            whileAnOpenItemIsChosen(Row{"Název", label([this] { return lnazev_; }).named("lnazev"), "Měna",
                                        label([this] { return ldmena_; }).named("ldmena")}),
            whileAnOpenItemIsChosen(Row{"Ulice", label([this] { return lulice_; }).named("lulice"), "",
                                        label([this] { return ldcastka_; }).named("ldcastka")}),
            whileAnOpenItemIsChosen(Row{"Město", label([this] { return lmesto_; }).named("lmesto"), "",
                                        label([this] { return lduhraz_; }).named("lduhraz")}),
            whileAnOpenItemIsChosen(Row{"", label([this] { return lkurz_; }).named("lkurz"), "",
                                        label([this] { return ldneuhraz_; }).named("ldneuhraz")}),
            {"\\<Hrazená částka", amountField(field(uckohb::scastka))
                                      .named("scastka")
                                      .visible([this] { return openItemChosen_; })
                                      .enabled([this] { return paidAmountEnabled_; })
                                      .valid([this] { return takePaidAmount(); })},
        }};
}

// The account and the side

void uckont01::enableSides(const QString& account) {
    // A side opens only if the account has both flags for it. An unknown account closes both
    // sides.
    Cursor accounts = unit().open(uctype::table, "ucetno");
    const bool found = accounts.seek(account);
    mdOpen_ = found && accounts[uctype::rmd] && accounts[uctype::md];
    dalOpen_ = found && accounts[uctype::rdal] && accounts[uctype::dal];
}

/// Shows the line's amount on its side; a line moved to the other side keeps its effect on the balance.
static void moveToSide(Record& line, bool debit, bool negates) {
    // Changing side and sign together leaves the balance as it was: 100 on debit becomes -100 on
    // credit. The old side is compared before it is overwritten below.
    if (line[uckohb::ucstr] != debit && negates)
        for (Field<Decimal> amount : {uckohb::dcastka, uckohb::castka, uckohb::scastka})
            line.set(amount, -line[amount]);
    line.set(uckohb::ucstr, debit);
}

// Makes the line follow a newly typed account: its permitted sides, default centre and project,
// module and unit, and evidence kind. The open item chosen under the previous account is dropped
// on the way. An empty account passes, and leaveAccount deals with it.
Verdict uckont01::takeAccount() {
    const QString number = record()[uckohb::ucetno];
    if (number.isEmpty())
        return true;
    Cursor accounts = unit().open(uctype::table, "ucetno");
    if (!accounts.seek(number))
        return false;
    const Record account = accounts.record();
    // The row of the previous account's kind has to go before addEvidenceFields puts in another
    // one under the same name.
    removeEvidenceFields();
    enableSides(number);
    if (!mdOpen_ && !dalOpen_)
        return Chyba("UCKONT", 10), false;
    moveToSide(record(), debit() || !dalOpen_, true);
    ustrana_ = debit() ? 1 : 2;
    mdEnabled_ = debit();
    dalEnabled_ = !debit();
    mdcastka_ = debit() ? record()[uckohb::dcastka] : Decimal(0);
    dalcastka_ = debit() ? Decimal(0) : record()[uckohb::dcastka];
    // The account's defaults replace a centre or project already on the line. A project or an open
    // item, in contrast, fills these only where they are empty.
    if (!account[uctype::stdstred].isEmpty())
        record().set(uckohb::stredisko, account[uctype::stdstred]);
    if (!account[uctype::stdproj].isEmpty())
        record().set(uckohb::projekt, account[uctype::stdproj]);
    istred = account[uctype::stredisko];
    iproj = account[uctype::projekt];
    // The account is kept by open items when it names a module or a unit. Codes made of blanks
    // count as none.
    isaldo = !(account[uctype::modul] + account[uctype::jednno]).trimmed().isEmpty();
    clearOpenItem();
    smodul = account[uctype::modul];
    sjedn = account[uctype::jednno];
    typevid = account[uctype::evid];
    Cursor modules = openTable(symods::table, "kod");
    const bool moduleFound = !smodul.isEmpty() && modules.seek(smodul);
    typdokladu = moduleFound ? openItemKind(modules.record()) : "Z";
    typm = moduleFound ? modules[symods::typm] : QString();
    // Z is the starting cause. For kind Q the next step replaces it with the one derived from the
    // account, or refuses the account.
    record().set(uckohb::pricina, "Z");
    if (typm == "Q" && !takeAssetAccount())
        return false;
    // An account of kind VY is settled by documents of the first module of kind V, in the unit the
    // session has current there. If there is no such module, the codes from the account stay.
    if (typevid == "VY") {
        isaldo = true;
        if (modules.locate([](const Record& module) { return module[symods::typm] == "V"; })) {
            typdokladu = typm = "V";
            smodul = modules[symods::kod];
            sjedn = session().currentUnit(smodul);
        }
    }
    // Comes last, because the fields depend on the evidence kind just taken.
    addEvidenceFields();
    return true;
}

// The fields of an account's evidence kind

void uckont01::removeEvidenceFields() {
    if (Control* fields = find("evidencerow"))
        fields->remove();
}

// Puts the fields for the account's evidence kind into the row "evidence", which the editor keeps
// empty for them; a kind without fields leaves it so. The total with VAT is offered as what the
// document still has to post, without its sign: -1210 left gives 1210.
void uckont01::addEvidenceFields() {
    vatTotal_ = pohbdata[sypohb::devnevyrov].abs();
    vatBase_ = vatAmount_ = 0;
    vatCode_.clear();
    Layout fields;
    if (typevid == "PH")
        fields = Row{label("Kód DPH").named("lodkazc"),
                     field<ucmcodkazc>(uckohb::odkazc).rezim("PH"),
                     label("Základ DPH").named("lodkazn"),
                     field<uctbodkazn>("odkazn", vatBase_).rezim("PH").enabled([this] {
                         return !record()[uckohb::odkazc].isEmpty();
                     }),
                     label("Celkem s DPH").named("lcelkcn"),
                     field<uctbcelkcena>("celkcn", vatTotal_).rezim("PH")};
    else if (typevid == "DK")
        fields = Row{label("Kód DPH").named("ldphkod"),
                     field<ucmcodkazc>("dphkod", vatCode_).rezim("DK"),
                     label("Částka DPH").named("lcastkadph"),
                     field<uctbodkazn>("castkadph", vatAmount_).rezim("DK"),
                     label("Celkem s DPH").named("lcelkcastka"),
                     field<uctbcelkcena>("celkcastka", vatTotal_).rezim("DK")};
    else if (typevid == "SP")
        fields = Row{label("SPZ").named("lodkazc"), field<uccbodkazc>(uckohb::odkazc),
                     label("Množství PHM").named("lodkazn"), field<uctbodkazn>(uckohb::odkazn).rezim("SP")};
    else
        return;
    control("evidence").add(fields.named("evidencerow"));
}

void uckont01::showOnSide() {
    const Decimal amount = record()[uckohb::dcastka];
    mdcastka_ = debit() ? amount : Decimal(0);
    dalcastka_ = debit() ? Decimal(0) : amount;
}

// Splits the total with VAT by the code. For 1210 at 21 % the VAT is 210 and the base 1000. In
// mode PH the account takes the VAT, so the line gets 210 and ODKAZN the base converted by the
// document's currency and rate. In mode DK the line gets 1000, and the 210 waits in vatAmount_ for
// a line of its own.
Verdict uckont01::splitVatTotal(const QString& rezim) {
    Record& line = record();
    const QString code = rezim == "PH" ? QString(line[uckohb::odkazc]) : vatCode_;
    const Vat vat = ZJDPH(unit(), vatTotal_, code);
    if (!vat.ok)
        return Chyba("POLOZKY", 17), false;
    if (rezim == "PH") {
        vatBase_ = vatTotal_ - vat.amount;
        line.set({{uckohb::dcastka, vat.amount},
                  {uckohb::odkazn,
                   VRATCENU(unit(), vatBase_, pohbdata[sypohb::mena], pohbdata[sypohb::kurzmn], 2)}});
    } else {
        vatAmount_ = vat.amount;
        line.set(uckohb::dcastka, vatTotal_ - vat.amount);
    }
    showOnSide();
    return true;
}

// Takes a part typed by hand, where splitVatTotal starts from the total. In mode DK the total
// holds and the line gives way: VAT of 209 out of 1210 leaves 1001. In mode PH the base leads:
// 1000 at 21 % gives VAT of 210 and a new total of 1210.
Verdict uckont01::takeVatPart(const QString& rezim) {
    Record& line = record();
    if (rezim == "DK") {
        line.set(uckohb::dcastka, vatTotal_ - vatAmount_);
        showOnSide();
        return true;
    }
    const Vat vat = ZNDPH(unit(), vatBase_, line[uckohb::odkazc]);
    if (!vat.ok)
        return Chyba("POLOZKY", 17), false;
    vatTotal_ = vatBase_ + vat.amount;
    line.set(
        {{uckohb::dcastka, vat.amount},
         {uckohb::odkazn, VRATCENU(unit(), vatBase_, pohbdata[sypohb::mena], pohbdata[sypohb::kurzmn], 2)}});
    showOnSide();
    return true;
}

void uckont01::leaveAccount() {
    if (record()[uckohb::ucetno].isEmpty()) {
        nulujkont();
        refresh();
    } else {
        hledejsaldo();
    }
}

void uckont01::takeSide() {
    const bool chosenDebit = ustrana_ == 1;
    // Moving to the other side flips the sign, so 100 on debit becomes -100 on credit. The paid
    // amount turns with it when the account is kept by open items.
    if (chosenDebit != debit()) {
        record().set(uckohb::dcastka, -record()[uckohb::dcastka]);
        if (isaldo)
            record().set(uckohb::scastka, -record()[uckohb::scastka]);
    }
    record().set(uckohb::ucstr, chosenDebit);
    mdEnabled_ = chosenDebit;
    dalEnabled_ = !chosenDebit;
    mdcastka_ = chosenDebit ? record()[uckohb::dcastka] : Decimal(0);
    dalcastka_ = chosenDebit ? Decimal(0) : record()[uckohb::dcastka];
}

// Carries a typed amount through to the paid one: from the document currency to the home currency,
// and from there to the open item's currency, where the over-payment check has the last word. A
// line without an open item ends after the first conversion.
Verdict uckont01::takeAmount(Decimal entered) {
    Record& line = record();
    // Set before anything else, since checkAssetAmount reads the amount from the line and not from
    // the argument.
    line.set(uckohb::dcastka, entered);
    line.set(uckohb::castka, PlnUcCastky(unit(), entered, pohbdata[sypohb::mena], pohbdata[sypohb::kurzmn],
                                         debit(), {pohbdata[sypohb::nevyrov], pohbdata[sypohb::devnevyrov]}));
    if (typm == "Q") {
        if (!checkAssetAmount())
            return false;
        line.set(uckohb::scastka, line[uckohb::castka]);
        return true;
    }
    if (!isaldo || line[uckohb::saldo].isEmpty())
        return true;
    // PlnSaldoC can change the rate it is given. It works on a copy, and the result is kept for
    // the next conversion.
    Decimal rate = saldokurz;
    const Decimal amount = PlnSaldoC(unit(), line[uckohb::smena], {line[uckohb::castka], entered},
                                     line[uckohb::dmena], line[uckohb::datum], rate);
    saldokurz = rate;
    const Decimal paid = Kontrprepl(
        unit().firm(), amount, line[uckohb::saldo], debit() != saldoucstr ? Settling::Pays : Settling::Draws,
        line[uckohb::smena] != line[uckohb::dmena] ? OverPayment::Limit : OverPayment::Tell);
    // What Kontrprepl allows is stored, which may differ from the converted amount. The rate is
    // shown after that because it is derived from the stored pair; a zero refuses the entry.
    line.set(uckohb::scastka, paid);
    showRate();
    return !paid.isZero();
}

// Lends the line the project's centre when it has none. It accepts whatever was typed, and an
// unknown project just lends nothing.
Verdict uckont01::takeProject() {
    Cursor projects = unit().open(ucproj::table, "projekt");
    if (!record()[uckohb::projekt].isEmpty() && projects.seek(record()[uckohb::projekt]) &&
        !projects[ucproj::stredisko].isEmpty() && record()[uckohb::stredisko].isEmpty())
        record().set(uckohb::stredisko, projects[ucproj::stredisko]);
    return true;
}

// The open item

OpenItemColumns uckont01::openItemList() const {
    Cursor modules = openTable(symods::table, "kod");
    // Without a known module the columns are built from a blank module row, so the list can still
    // be laid out.
    return modules.seek(smodul) ? openItemColumns(modules.record(), smodul)
                                : openItemColumns(modules.newRecord(), smodul);
}

std::optional<Unit> uckont01::openItemUnit() const {
    if (smodul.isEmpty() || sjedn.isEmpty())
        return std::nullopt;
    return Unit::find(unit().firm(), smodul, sjedn);
}

// Gives the rows that the number box lists and that takeOpenItem searches, so a number is accepted
// only if the list would show it. Three things narrow them: the unit's number prefix, the partner
// typed in the panel, and the filter formula in the module's own row.
Cursor uckont01::openItemRows() const {
    const std::optional<Unit> owner = openItemUnit();
    // Without a unit this unit's headers are opened just to have a cursor to return; the test at
    // the end then turns down every row.
    Cursor rows = owner ? openHeaders(*owner) : openHeaders(unit());
    rows.orderBy("CISLODOKL");
    const QString prefix = padded(smodul, 2) + padded(sjedn, 2);
    const QString partner = prkod_.trimmed();
    const QString ownFilter = owner ? owner->moduleRow()[symods::kontfiltr].trimmed() : QString();
    // The partner is compared with the code padded to ten characters and followed by PRNO. "ABC"
    // therefore matches every code that starts so, while a text longer than ten characters narrows
    // the choice by PRNO as well. Asset cards are not narrowed by partner.
    rows.setTest([prefix, partner, this](const Record& item) {
        return item[sypohb::doklad].text().startsWith(prefix) &&
               (partner.isEmpty() || typm == "Q" ||
                (padded(item[sypohb::prkod], 10) + item[sypohb::prno]).startsWith(partner));
    });
    if (!ownFilter.isEmpty())
        rows.setFilter(Formula(ownFilter));
    if (!owner)
        rows.setTest([](const Record&) { return false; });
    return rows;
}

// Puts an open item's or unit's account on the line with the flags that depend on it. With
// followsAccount the module and unit of the account replace those chosen, which showOpenItem must
// not allow, as its item already belongs to the chosen ones. An unknown account leaves the flags
// and codes alone but closes both sides.
void uckont01::takeOpenItemAccount(const QString& account, bool followsAccount) {
    Cursor accounts = unit().open(uctype::table, "ucetno");
    record().set(uckohb::ucetno, account);
    if (accounts.seek(account)) {
        isaldo = !(accounts[uctype::modul] + accounts[uctype::jednno]).trimmed().isEmpty();
        typevid = accounts[uctype::evid];
        if (followsAccount && isaldo) {
            smodul = accounts[uctype::modul];
            sjedn = accounts[uctype::jednno];
        }
    }
    enableSides(account);
}

Verdict uckont01::takeModule() {
    if (smodul.isEmpty())
        return true;
    Cursor modules = openTable(symods::table, "kod");
    if (!modules.seek(smodul))
        return false;
    typm = modules[symods::typm];
    record().set(uckohb::pricina, "Z");
    // The unit that the session has current in this module is offered first; the user may change
    // it in the next box.
    sjedn = session().currentUnit(smodul);
    // For documents of kind V the account stays as it was entered, and so do the kind and the
    // cause set so far.
    if (typdokladu == "V")
        return 2;
    typdokladu = openItemKind(modules.record());
    // Here the asset is reached through its module and no account has settled the cause, so the
    // line starts with cause 1 instead of Z.
    if (typm == "Q")
        record().set(uckohb::pricina, "1");
    if (const std::optional<Unit> owner = Unit::find(unit().firm(), smodul, sjedn); owner) {
        const QString account = owner->row()[syjedn::ucetno];
        if (!account.isEmpty())
            takeOpenItemAccount(account, true);
    }
    return 2;
}

// Refuses a unit that does not exist, and otherwise puts the unit's account on the line. The right
// SPOLUCET keeps the chosen module and unit even if that account names others.
Verdict uckont01::takeUnit() {
    if (sjedn.isEmpty() || !openItemUnit())
        return false;
    if (typdokladu == "V")
        return true;
    const QString account = openItemUnit()->row()[syjedn::ucetno];
    if (!account.isEmpty())
        takeOpenItemAccount(account, !Ispris("SPOLUCET", {.module = "UC"}));
    return true;
}

Verdict uckont01::takeOpenItem() {
    auto& number = control<ComboBox>("scislodokl");
    // An empty box is a valid answer: the line then pays no open item.
    if (scislodokl_.trimmed().isEmpty()) {
        clearOpenItem();
        return true;
    }
    const std::optional<Unit> owner = openItemUnit();
    Cursor rows = openItemRows();
    bool isNumber = false;
    const int wanted = scislodokl_.trimmed().toInt(&isNumber);
    // Text that is no number, and a number outside the narrowed rows, are treated alike: the list
    // is filled afresh and opened, and the entry is refused.
    if (!owner || !isNumber ||
        !rows.locate([wanted](const Record& item) { return item[sypohb::cislodokl] == wanted; })) {
        number.items(Items::of(openItemRows(), openItemList().fields));
        number.dropDown();
        return false;
    }
    showOpenItem(rows.record(), *owner);
    return true;
}

// Fills the line from the chosen item: partner, centre and project first, then the side, the rate,
// and the amounts cut down to what is open, and last the account and the captions. The order
// matters, as each amount rests on the rate and the side is what the boxes are filled by. An asset
// card takes its own path.
void uckont01::showOpenItem(const Record& item, const Unit& owner) {
    if (typm == "Q")
        return showAssetCard(item);
    Record& line = record();
    const Record& posted = unit().moduleRow();
    const Record& paidModule = owner.moduleRow();
    line.set(uckohb::saldo, item[sypohb::doklad]);
    openItemChosen_ = true;
    saldoucstr = item[sypohb::ucstr];
    lnazev_ = item[sypohb::nazev];
    lulice_ = item[sypohb::ulice];
    lmesto_ = item[sypohb::mesto];
    // A line on an account of kind VY keeps the partner of the document being posted; other lines
    // take over the item's partner.
    const bool forProduction = typevid == "VY";
    line.set({{uckohb::prkod, forProduction ? pohbdata[sypohb::prkod] : item[sypohb::prkod]},
              {uckohb::prno, forProduction ? pohbdata[sypohb::prno] : item[sypohb::prno]}});
    prkod_ = line[uckohb::prkod];
    if (line[uckohb::stredisko].isEmpty())
        line.set(uckohb::stredisko, item[sypohb::stredisko]);
    if (line[uckohb::projekt].isEmpty())
        line.set(uckohb::projekt, item[sypohb::projekt]);

    if (typdokladu == "V") {
        line.set({{uckohb::smena, {}}, {uckohb::ucstr, true}, {uckohb::scastka, line[uckohb::castka]}});
        saldokurz = 1;
        paidAmountEnabled_ = false;
        enableSides(line[uckohb::ucetno]);
        takeSide();
        ustrana_ = 1;
        return;
    }

    // 1 is a module with both UHRAZ and UCHLAV, 2 one with UHRAZ alone, 0 one without UHRAZ. The
    // kind decides below where the side and the rate come from.
    const int paymentKind = paidModule[symods::uhraz] ? (paidModule[symods::uchlav] ? 1 : 2) : 0;
    // For an internal document the side is chosen from the item alone, and the whole open rest is
    // offered.
    const bool internal = posted[symods::isuc] && !posted[symods::uchlav] && posted[symods::isdokl] &&
                          !posted[symods::saldo] && !posted[symods::issklad];
    const QString currency = item[sypohb::mena];
    line.set(uckohb::smena, currency);

    // The starting point is the side opposite to the item, which settles it. Kind 2 goes opposite
    // to the posted document instead, unless that is internal. Kind 1 departs only when item and
    // document stand on different sides: a debit invoice of 500 on a credit document is posted on
    // debit, and one of -500 on credit.
    bool side = !item[sypohb::ucstr];
    if (paymentKind == 2)
        side = !(internal ? item[sypohb::ucstr] : pohbdata[sypohb::ucstr]);
    else if (paymentKind == 1 && !internal && item[sypohb::ucstr] != pohbdata[sypohb::ucstr])
        side = item[sypohb::devcastka] < 0 ? pohbdata[sypohb::ucstr] : !pohbdata[sypohb::ucstr];
    line.set(uckohb::ucstr, side);

    if (paymentKind == 1) {
        saldokurz = item[sypohb::kurzmn];
    } else if (paymentKind == 2) {
        // What is left of a payment is valued at its own average rate. With 100 received for 2500
        // and 40 of it used for 1000, the rest has the rate 1500 / 60 = 25. When nothing is left
        // there is nothing to divide by, and VratStred supplies the rate.
        const Decimal left = item[sypohb::devuhraz] - item[sypohb::devpouzit];
        saldokurz = left.isZero() ? VratStred(unit(), currency, session().gdatum)
                                  : (item[sypohb::uhraz] - item[sypohb::pouzit]) / left;
    } else {
        saldokurz = 1;
    }
    // The conversion works on a copy and its change is dropped here, because the amounts below
    // must be valued at the item's rate.
    Decimal rate = saldokurz;
    const Decimal amount = PlnSaldoC(unit(), currency, {line[uckohb::castka], line[uckohb::dcastka]},
                                     line[uckohb::dmena], line[uckohb::datum], rate);
    const Decimal rest = openRest(item, typdokladu, internal);
    // An item of kind Z takes the whole amount, without a limit. An internal document takes the
    // item's whole rest. Otherwise the smaller of the two counts: 800 against a rest of 500 pays
    // 500.
    const Decimal paid = typdokladu == "Z" ? amount : internal ? rest : std::min(amount, rest);
    line.set(uckohb::scastka, paid);
    if (paid != amount) {
        // When the paid amount was changed, the other two are derived back from it. The home
        // amount goes first, as the document amount in another currency is converted from it.
        line.set(uckohb::castka, PlnCastky(unit(), paid, currency, saldokurz));
        line.set(uckohb::dcastka, currency != line[uckohb::dmena]
                                      ? VratDCastku(unit(), line[uckohb::castka], line[uckohb::dmena],
                                                    pohbdata[sypohb::kurzmn])
                                      : paid);
    }
    takeOpenItemAccount(item[sypohb::ucetno], false);

    const Decimal requested = typdokladu == "O" && !item[sypohb::fdevcastka].isZero()
                                  ? item[sypohb::fdevcastka]
                                  : item[sypohb::devcastka];
    const QString suffix = " " + currency;
    ldmena_ = currency;
    // An item of kind Z is shown as a source of money: 1000 available and 400 used leave 600. The
    // other kinds are shown as a debt, with the amount requested, paid and still unpaid.
    if (typdokladu == "Z") {
        ldcastka_ = QString("K dispozici").leftJustified(12) + amountText(item[sypohb::devuhraz]) + suffix;
        lduhraz_ = QString("Použito").leftJustified(12) + amountText(item[sypohb::devpouzit]) + suffix;
        ldneuhraz_ = QString("Zbývá").leftJustified(12) +
                     amountText(item[sypohb::devuhraz] - item[sypohb::devpouzit]) + suffix;
    } else {
        const Decimal unpaid =
            typdokladu == "O" ? requested - item[sypohb::devuhraz]
                              : item[sypohb::devcastka] + item[sypohb::devpouzit] - item[sypohb::devuhraz];
        ldcastka_ = QString("Požadovaná úhrada").leftJustified(18) + amountText(requested) + suffix;
        lduhraz_ = QString("Již uhrazeno").leftJustified(18) + amountText(item[sypohb::devuhraz]) + suffix;
        ldneuhraz_ = QString("Zbývá uhradit").leftJustified(18) + amountText(unpaid) + suffix;
    }
    Cursor currencies = unit().open(ucmeny::table, "mena");
    // A currency may be quoted for several units, such as 100. A missing currency or a zero
    // quantity counts as 1, so the rate shown does not collapse to zero.
    usmjedn = currencies.seek(currency) && !currencies[ucmeny::jednotka].isZero()
                  ? currencies[ucmeny::jednotka]
                  : Decimal(1);
    showRate();
    // In the document's own currency the paid amount follows from the line's amount, so it is open
    // to typing only when the currencies differ.
    paidAmountEnabled_ = line[uckohb::dmena] != currency;
    ustrana_ = side ? 1 : 2;
    mdEnabled_ = side;
    dalEnabled_ = !side;
    mdcastka_ = side ? line[uckohb::dcastka] : Decimal(0);
    dalcastka_ = side ? Decimal(0) : line[uckohb::dcastka];
}

// Shows the rate that the line's amounts really give, not one from a list: 1700 in the home
// currency for 10 000 paid, with a quantity of 100, reads as 17 for 100. Nothing paid gives a rate
// of 0 and avoids the division, and the sign is dropped.
void uckont01::showRate() {
    const Record& line = record();
    const QString currency = line[uckohb::smena];
    if (currency.isEmpty())
        return void(lkurz_.clear());
    Decimal rate = 1;
    if (currency != umena)
        rate = line[uckohb::scastka].isZero() ? Decimal(0)
                                              : line[uckohb::castka] * usmjedn / line[uckohb::scastka];
    lkurz_ = "Kurz vůči účetní měně " + czech::number(usmjedn, 0) + " " + currency + "/" +
             czech::number(rate.abs(), 3) + " " + umena;
}

Verdict uckont01::takePaidAmount() {
    Record& line = record();
    // A line that books just the difference pays nothing, so the check below would see a zero and
    // refuse it.
    if (isPureExchangeDifference(unit(), line)) {
        lkurz_ = "Kurzový rozdíl";
        return true;
    }
    showRate();
    const Decimal paid = Kontrprepl(unit().firm(), line[uckohb::scastka], line[uckohb::saldo],
                                    debit() != saldoucstr ? Settling::Pays : Settling::Draws);
    // The amount may come back changed by the check, and zero refuses the entry.
    line.set(uckohb::scastka, paid);
    return !paid.isZero();
}

// Proposes the open item that the document's variable symbol points to. It works only where the
// posting module's DETAIL starts with BADOKLAD, and elsewhere leaves the line as it is. The search
// stays within the chosen module and unit, and the first match wins.
void uckont01::hledejsaldo() {
    if (smodul.isEmpty() || !unit().moduleRow()[symods::detail].toUpper().startsWith("BADOKLAD"))
        return;
    const QString symbol = pohbdata[sypohb::vsymbol].trimmed();
    std::optional<Record> found;
    if (!symbol.isEmpty()) {
        Cursor units = openTable(syjedn::table, "jednno");
        const QString set =
            units.seek(smodul, sjedn) && !units[syjedn::dono].isEmpty() ? units[syjedn::dono] : "01";
        Cursor rows = unit().firm().open(sypohb::table.inSet(set), "doklad");
        const QString prefix = padded(smodul, 2) + padded(sjedn, 2);
        const auto inUnit = [&](const RowTest& test) {
            for (const Record& item : rows.startingWith(Prefix{prefix}))
                if (test(item))
                    return std::optional(item);
            return std::optional<Record>();
        };
        found = inUnit([&](const Record& item) { return item[sypohb::vsymbol].trimmed() == symbol; });
        if (!found && pohbdata[sypohb::ucstr]) {
            // For a debit document the symbol may be the number of the document itself. Its last
            // eight characters, filled up with zeros, make the key: "12345" becomes "00012345".
            // Failing that, the symbol is compared as a number with CISLODOKL.
            const QString serial = symbol.right(8).rightJustified(8, '0');
            if (rows.seek(prefix + serial))
                found = rows.record();
            else
                found = inUnit([&](const Record& item) {
                    return item[sypohb::cislodokl] == Decimal(symbol.toLongLong());
                });
        } else if (!found) {
            // For a document on credit the item's DOKLNO has to begin with the symbol.
            found = inUnit(
                [&](const Record& item) { return item[sypohb::doklno].left(symbol.size()) == symbol; });
        }
    }
    // Without a match, or without a symbol, the number on the line is emptied, so an item found
    // earlier does not linger.
    record().set(uckohb::saldo, found ? (*found)[sypohb::doklad] : DocumentNumber());
    scislodokl_ = found ? (*found)[sypohb::cislodokl].toString(0) : QString();
    // The number is only a proposal so far. The box gets the focus, and its validator takeOpenItem
    // is what fills in the partner, side and amounts.
    control("scislodokl").setFocus();
}

} // namespace tavelorn
