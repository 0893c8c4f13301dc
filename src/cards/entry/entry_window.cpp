#include "cards/entry/entry_window.h"

#include "cards/entry/form_state.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "documents/saving/item_kind.h"
#include "documents/saving/save.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/forms/prompter.h"
#include "platform/formula/mask.h"
#include "platform/formula/registry.h"
#include "platform/formula/source_file.h"
#include "platform/formula/variables.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

const QString messages = "KORVA";
constexpr int noOrderMessage = 1;
constexpr int noShiftMessage = 2;
constexpr int negativeWarning = 3;
constexpr int negativeRefusal = 4;
constexpr int negativeTimeRefusal = 5;
constexpr int missingFilterMessage = 7;

const QString defaultLocation = "01";

/// The VY unit whose orders a window without one offers: the user's current one, else the first.
Unit homeUnit() {
    Database& firm = session().firm();
    if (const std::optional<Unit> current = Unit::find(firm, "VY", session().currentUnit("VY")))
        return *current;
    return Unit(firm, "VY", "01");
}

/// _ZMENA_LOKACE, when the caller has one of text.
std::optional<QString> callersLocation() {
    const std::optional<Value> value = variables::find("_ZMENA_LOKACE");
    if (value && value->is(ValueType::Text))
        return value->text().trimmed();
    return std::nullopt;
}

/// The condition that the function of KORVAFILTR answers: a routine of the program, else a function of the
/// installation's source file of that name. Nothing when neither is there.
std::optional<QString> filterOf(const QString& function) {
    if (registry().hasRoutine(function))
        return registry().call(function).toDisplay().trimmed();
    // A bare name is a file of the start folder.
    if (!SourceFile::exists(function))
        return std::nullopt;
    const SourceFile source(function);
    return registry().call(function).toDisplay().trimmed();
}

} // namespace

stkorvabase::stkorvabase(const EntryCall& call, EntryDefaults defaults)
    : mainform(defaults.caption, call.name), name_(call.name), email_(call.email),
      modeless_(call.doklad.isEmpty()), defaults_(std::move(defaults)), zmenaLokace_(callersLocation()),
      doklad_(call.doklad.text()) {}

Layout stkorvabase::layout() {
    return Column{
        orderFields(),
        personFields(),
        Group{"", entries()}.named("zadani"),
        Buttons{
            button("konec", "\\<Zavřít", [this] { close(false); }).asCancel().withoutValidation(),
            button("spec", "\\<Specifikace", [this] { showSpecification(); }).withoutValidation(),
            spacer(),
            button("uloz", "\\<Uložit", [this] { save(); })
                .icon("document-save")
                .asDefault()
                .visible(defaults_.saves),
        },
    };
}

Layout stkorvabase::orderFields() {
    return Form{
        {"Výrobní příkaz", field("doklad", doklad_).width(14).readOnly(true), "S/N",
         field<novecombo>("vcislo", vcislo_)
             .from([this] { return unit().open(sypohb::table, "VCISLO"); },
                   {sypohb::vcislo, sypohb::doklad, sypohb::nazev, sypohb::popis, sypohb::kssest})
             .dbfiltr([this] { return filter_; })
             .only([this](const Record& row) { return !filterTest_ || filterTest_(row); })
             .iprazdne()
             .width(24)
             .enabled([this] { return modeless_; })
             .entered([this] {
                 serialTyped_ = false;
                 setOrderFilter();
             })
             .changed([this] { serialTyped_ = true; })
             .valid([this] { return takeChosenOrder(); })
             .columns({{"S/N", 24}, {"Příkaz", 13}, {"Zákazník", 30}, {"Zakázka", 30}, {"Náklad", 9}})},
        // Two to a line, so that the tallest entry windows keep their caption on a screen of 768 lines; as
        // wide as an order's description usually runs, since nobody can scroll a field that cannot be
        // entered.
        {"Zákazník", field("nazev", nazev_).width(60).readOnly(true), "Projekt",
         field("projekt", projekt_).width(14).readOnly(true)},
        {"Zakázka", field("popis", popis_).width(60).readOnly(true), "Náklad",
         Row{field("kssest", kssest_).mask("999 999 999.999").readOnly(true),
             field("mjedn", mjedn_).width(6).readOnly(true), spacer()}},
    };
}

Layout stkorvabase::personFields() {
    const auto correcting = [this] { return defaults_.person && mayCorrect(); };
    const bool asksShift = defaults_.smena;
    const bool dated = !defaults_.dateForAll.isEmpty();
    // A unit may give the person and the date captions of its own.
    return Form{
        {make<doklabel>().named("lzodpoved").caption("Zodpovídá").visible(correcting),
         field<ComboBox>("zodpoved", zodpoved_)
             .items([this] { return users(); })
             .width(20)
             .visible(correcting),
         make<doklabel>().named("lcas").caption(dated ? defaults_.dateForAll : QString("Datum")).visible([=] {
             return dated || correcting();
         }),
         field("cas", cas_).visible([=] { return dated || correcting(); })},
        {label("Směna").named("lsmena").visible(asksShift),
         field<ComboBox>("smena", smena_).items(QStringList{"R", "O", "N"}).width(4).visible(asksShift)},
    };
}

bool stkorvabase::init() {
    zodpoved_ = session().gaktjmeno;
    if (modeless_) {
        unit_ = homeUnit();
        clearOrder();
        resolveUnitDefaults();
        nactistav();
        if (hasOrder() && !loadOrder(order()))
            clearOrder();
        if (defaults_.fillsAtOpening || (hasOrder() && defaults_.reloadsRestoredOrder))
            plndata();
    } else {
        setModal(true);
        if (!loadOrder(order()))
            return false;
        plndata();
    }
    cas_ = session().gdatum;
    opened();
    return true;
}

void stkorvabase::whenClosed() {
    // A quantity or a time that its field refused, and that the user closes the window on, is not kept: it
    // would come back at the next opening and be saved unchecked.
    if (Control* field = focus().current(); field && field == refusedField_)
        field->setValue(field->valueAtEntry());
    zapisstav();
}

void stkorvabase::nactistav() {
    readFormState(*this, name_);
}

void stkorvabase::zapisstav() const {
    writeFormState(*this, name_);
}

WasteCodes stkorvabase::wasteCodes() const {
    return {.oneSided = defaults_.odpadpl, .twoSided = defaults_.odpadpl1, .cards = defaults_.odpadkart};
}

bool stkorvabase::loadOrder(const DocumentNumber& doklad) {
    const std::optional<Unit> unit = Unit::of(session().firm(), doklad);
    if (!unit || unit->module() != u"VY")
        return false;
    Cursor headers = openHeaders(*unit);
    if (!headers.seek(doklad))
        return false;
    unit_ = *unit;
    dokldata_ = headers.record();
    doklad_ = dokldata_[sypohb::doklad].text();
    vcislo_ = dokldata_[sypohb::vcislo];
    projekt_ = dokldata_[sypohb::projekt];
    nazev_ = dokldata_[sypohb::nazev];
    popis_ = dokldata_[sypohb::popis];
    kssest_ = dokldata_[sypohb::kssest];
    Cursor items = unit_->open(skcisl::table, "kod");
    mjedn_ = items.seek(dokldata_[sypohb::kodsest]) ? items[skcisl::mjedn] : QString();
    resolveUnitDefaults();
    return true;
}

void stkorvabase::takeOrder(const Record& header) {
    dokldata_ = header;
    doklad_ = header[sypohb::doklad].text();
}

void stkorvabase::clearOrder() {
    dokldata_ = openHeaders(*unit_).newRecord();
    doklad_ = vcislo_ = projekt_ = nazev_ = popis_ = mjedn_ = QString();
    kssest_ = 0;
}

void stkorvabase::resolveUnitDefaults() {
    mayCorrect_ = Ispris("OPRVYRMN", placeOf(*unit_));
    if (zmenaLokace_)
        lokace_ = *zmenaLokace_;
    else if (!defaults_.lokace.trimmed().isEmpty())
        lokace_ = defaults_.lokace.trimmed();
    else
        lokace_ = IsprisText("DEFLOKACE", placeOf(*unit_)).trimmed();
    if (lokace_.isEmpty())
        lokace_ = defaultLocation;
    // The plant marks its overhead work items in the work-item list; without a mark the codes stay.
    const std::pair<const char*, QString*> overheads[]{{"KORVASPRAVA", &kodsrez_},
                                                       {"KORVAVYROBA", &kodvrez_}};
    for (const auto& [mark, code] : overheads) {
        Cursor work = unit_->open(vkcisl::table, "kod");
        if (work.locate([mark](const Record& row) { return row[vkcisl::zemep].startsWith(mark); }))
            *code = work[vkcisl::kod];
    }
}

void stkorvabase::setOrderFilter() {
    filter_ = Formula();
    if (!defaults_.ordersOf.isEmpty()) {
        filterTest_ = [prefix = defaults_.ordersOf](const Record& row) {
            return row[sypohb::doklad].text().startsWith(prefix);
        };
        return;
    }
    filterTest_ = [](const Record& row) {
        return !row[sypohb::ukonceno] && row[sypohb::doklad].text().startsWith(u"VY");
    };
    const QString function = IsprisText("KORVAFILTR", placeOf(*unit_)).trimmed();
    if (function.isEmpty())
        return;
    const std::optional<QString> condition = filterOf(function);
    if (!condition) {
        const Scope lent{{"funkce", function}};
        Chyba(messages, missingFilterMessage);
        filterTest_ = [](const Record&) { return false; };
        return;
    }
    if (!condition->isEmpty()) {
        filter_ = Formula(*condition);
        filterTest_ = nullptr;
    }
}

Verdict stkorvabase::takeChosenOrder() {
    auto& picker = control<novecombo>("vcislo");
    if (vcislo_.trimmed().isEmpty())
        return true;
    // An S/N typed or chosen, the same one too, loads the order as it stands now, with what other windows
    // have recorded meanwhile; passing through the field keeps the window as it is, with what the user's
    // file gave back.
    if (!serialTyped_ && !picker.isModified())
        return true;
    const std::optional<Record> row = picker.chosenRow();
    if (!row || !loadOrder((*row)[sypohb::doklad]))
        return false;
    nuluj();
    plndata();
    return true;
}

Items stkorvabase::users() const {
    Cursor rows = openTable(sylusk::table, "jmeno");
    const int firm = session().gfino;
    rows.setTest([firm](const Record& row) { return row[sylusk::fino] == firm; });
    return Items::of(rows, {sylusk::jmeno});
}

Booking stkorvabase::booking() const {
    return bookingFor(*unit_, zodpoved_, cas_, smena_);
}

void stkorvabase::save() {
    if (!hasOrder()) {
        refuse(noOrderMessage);
        return;
    }
    // Another user may have deleted the order while it stood here: its records would belong to nothing,
    // and a save that wrote none would look done.
    if (!openHeaders(unit()).seek(order())) {
        prompter().ask(
            {.text = missingDocumentMessage(order()), .title = "Chyba", .icon = MessageIcon::Stop});
        return;
    }
    if (!uloz())
        return;
    if (!modeless_) {
        close(answer_.value_or(Value(true)));
        return;
    }
    // The window empties itself for the next order, so it says that what was typed is kept.
    const QString saved = vcislo_.trimmed();
    clearOrder();
    nuluj();
    control("vcislo").setFocus();
    prompter().notify("Zápis zakázky " + saved + " je uložen. Zadejte S/N další zakázky.",
                      std::chrono::seconds(5));
}

void stkorvabase::showSpecification() {
    if (!hasOrder())
        return;
    // The product is the head row on the receipt side.
    QString product;
    for (const Record& item : unit_->open(skpzhb::table, "CISLOPZ").startingWith(order())) {
        if (item[skpzhb::hlav] && item[skpzhb::skstr]) {
            product = item[skpzhb::cislopz];
            break;
        }
    }
    // An empty box would look like a fault of the window; the user is told what the order lacks.
    if (product.isEmpty()) {
        prompter().ask({.text = "Výrobní příkaz " + order().text() +
                                " nemá řádek výrobku, a tak ani výrobní "
                                "specifikaci.",
                        .title = "Výrobní specifikace",
                        .icon = MessageIcon::Information});
        return;
    }
    Cursor stock = unit_->open(skcisl::table, "kod");
    QString text;
    for (const Record& component : unit_->open(skkomp::table, "CISLOPZ").startingWith(product)) {
        const QString description =
            stock.seek(component[skkomp::kod]) ? stock[skcisl::popis] : QString(50, u' ');
        text += component[skkomp::kod] + u'\t' + description +
                (description.trimmed().size() < 20 ? "\t" : "") + u'\t' +
                masked(component[skkomp::mnoz], "999 999") + u'\r' + u'\t' + component[skkomp::koment] +
                u'\r';
    }
    if (text.isEmpty())
        text = "Výrobek příkazu " + order().text() + " nemá ve výrobní specifikaci žádné komponenty.";
    prompter().ask({.text = text, .title = "Výrobní specifikace", .icon = MessageIcon::Information});
}

Verdict stkorvabase::quantityCheck(const Decimal& quantity, const Control& field) const {
    if (quantity.sign() >= 0)
        return passed(field);
    if (mayCorrect()) {
        if (field.isModified())
            prompter().ask({.text = messageText(messages, negativeWarning), .title = "Chyba"});
        return passed(field);
    }
    prompter().ask(
        {.text = messageText(messages, negativeRefusal), .title = "Chyba", .icon = MessageIcon::Stop});
    refusedField_ = &field;
    return false;
}

Verdict stkorvabase::timeCheck(const Decimal& minutes) {
    if (minutes.sign() >= 0)
        return true;
    prompter().ask(
        {.text = messageText(messages, negativeTimeRefusal), .title = "Chyba", .icon = MessageIcon::Stop});
    return false;
}

Verdict stkorvabase::timeCheck(const Decimal& minutes, const Control& field) const {
    if (!timeCheck(minutes)) {
        refusedField_ = &field;
        return false;
    }
    return passed(field);
}

Verdict stkorvabase::passed(const Control& field) const {
    if (refusedField_ == &field)
        refusedField_ = nullptr;
    return true;
}

bool stkorvabase::goesOnWithout(int message) {
    return prompter().ask({.text = messageText(messages, message),
                           .title = "Chyba",
                           .icon = MessageIcon::Warning,
                           .buttons = {Answer::Ok, Answer::Cancel},
                           .defaultButton = Answer::Cancel}) == Answer::Ok;
}

void stkorvabase::refuse(int message) {
    prompter().ask({.text = messageText(messages, message), .title = "Chyba", .icon = MessageIcon::Warning});
}

void stkorvabase::stop(int message) {
    prompter().ask({.text = messageText(messages, message), .title = "Chyba", .icon = MessageIcon::Stop});
}

bool stkorvabase::hasShift() const {
    if (!defaults_.smena || !smena_.trimmed().isEmpty())
        return true;
    refuse(noShiftMessage);
    return false;
}

} // namespace tavelorn
