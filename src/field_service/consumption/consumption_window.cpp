/*
 * Runs a modal window in which consumed lines are entered for one document, and tells the caller
 * whether they were saved. Opening reads the document, puts defaults into its header and, where a
 * work item is marked as overhead, adds a line for it at quantity 0. Saving goes through the
 * checks, the store of the lines and the record of the reason, in that order, and then closes the
 * window. An empty kodrez_ means that there is no overhead, which also lifts the demand for a
 * reason. provedeno_ carries the outcome back to vratpols.
 */
#include "field_service/consumption/consumption_window.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/checks/serial_numbers.h"
#include "documents/filling/document_choice_window.h"
#include "field_service/consumption/reasons.h"
#include "field_service/statements/statement_messages.h"
#include "handles/row_marks.h"
#include "handles/symods.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_filling.h"
#include "ui/dialogs/save_errors.h"
#include "ui/windows/captions.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

namespace msg = statement_messages;

/// The production item window, in which every line of this window is entered.
const QString polclass = "VYPOL";

bool passes(const Value& answer) {
    // A check lets the save go on by answering an empty value; anything else refuses it.
    return answer.isEmpty();
}

/// The code of the work item that stands for the production overhead: the first in code order whose
/// ZEMEP carries the mark of production documents (VY) or of the others.
QString overheadWork(const Unit& unit, const DocumentNumber& doklad) {
    // The two marks part at their fifth character, R against S, so a work item with one never
    // matches the other. Empty text as the result means that no work item is marked.
    const QString mark = doklad.module() == u"VY" ? "KELMREZIE" : "KELMSZREZIE";
    for (const Record& work : unit.open(vkcisl::table, "kod").all())
        if (work[vkcisl::zemep].startsWith(mark))
            return work[vkcisl::kod].trimmed();
    return {};
}

} // namespace

std::optional<bool> stkelmvyr::vratpols(const DocumentNumber& doklad) {
    // The name contains the document's number, so windows of different documents have different
    // names. The shared pointer keeps the window object alive after it closes, so that provedeno
    // can still be read.
    const std::shared_ptr<stkelmvyr> window = Window::create<stkelmvyr>("_okno" + doklad.text(), doklad);
    if (!window)
        return std::nullopt;
    window->showModal();
    return window->provedeno();
}

stkelmvyr::stkelmvyr(const QString& name, const DocumentNumber& doklad)
    : ItemsAtState(name, doklad, polclass) {
    // The value is read when asked for, because kodrez_ is still empty in the constructor and is
    // filled by initmodul.
    property({"kodrez", [this] { return Value(kodrez_); }, nullptr});
}

QString stkelmvyr::captionText() const {
    return "Zadání spotřeby materiálu";
}

Layout stkelmvyr::layout() {
    const auto shown = [this](Field<QString> value, int width) -> Layout {
        return field(value).readOnly(true).width(width);
    };
    return Column{
        Form{
            {"Zařízení", shown(sypohb::kodsest, 15), shown(sypohb::popsest, 40)},
            {"S/N", shown(sypohb::vcislo, 32), "ID dokladu", field(sypohb::doklad).readOnly(true)},
            {"Zákazník", shown(sypohb::prkod, 10), shown(sypohb::nazev, 40)},
            {"Technik", computed("technik", [] { return Value(session().gaktjmeno); }).width(15)},
            {"\\<Důvod", field("duvod", duvod).length(250).stretch(1)},
        },
        itemsGroup(button("prevzit", "\\<Převzít", [this] { prevzit(); })).stretch(1),
        Buttons{spacer(),
                button("uloz", "\\<Ulož", [this] { uloz(); }).icon("document-save").shortcut("CTRL+S"),
                closeButton("konec", CB_KONEC).asCancel()},
    };
}

bool stkelmvyr::initmodul() {
    if (!readDocument())
        return false;
    Record& header = document_->header();
    // Both header defaults must be in place before addOverheadLine, which copies the location and
    // the centre into its line. An empty setting leaves the document's own value.
    if (const QString location = IsprisText("DEFLOKACE", {.module = "VY"}).trimmed(); !location.isEmpty())
        header.set(sypohb::zlokace, location);
    if (const QString centre = IsprisText("STREDISKO", {.module = "UC"}).trimmed(); !centre.isEmpty())
        header.set(sypohb::stredisko, centre);
    // The state is remembered as it was on opening and goes into the reason on saving.
    state_ = header[sypohb::stav].trimmed();
    kodrez_ = overheadWork(unit(), aktdokl_);
    if (!kodrez_.isEmpty())
        addOverheadLine();
    return true;
}

void stkelmvyr::addOverheadLine() {
    const Record& header = document_->header();
    Cursor& items = document_->items();
    Record line = items.newRecord();
    line.set(skpzhb::cislopz, MAXCISLO(unit(), maxpol_))
        .set(skpzhb::typ, "VK")
        .set(skpzhb::skstr, false)
        .set(skpzhb::ucstr, PLNUCSTR(unit(), false));
    // The line gets its work code from this call. The fields set below come after it so that they
    // prevail, among them the VAT code, which is cleared for production documents.
    NULUJ(unit(), header, line, kodrez_);
    const Date today = session().gdatum;
    line.set(skpzhb::lokace, header[sypohb::zlokace])
        .set(skpzhb::datum, today)
        .set(skpzhb::datusk, today)
        .set(skpzhb::mnoz, Decimal())
        .set(skpzhb::mnpovo, Decimal())
        .set(skpzhb::prno, header[sypohb::prno])
        .set(skpzhb::prkod, header[sypohb::prkod])
        .set(skpzhb::projekt, header[sypohb::projekt])
        .set(skpzhb::stredisko, header[sypohb::stredisko])
        .set(skpzhb::cillok, QString())
        .set(row_marks::zmena, true);
    // Production documents carry no VAT; the others take the code that the rule chose for the work.
    if (aktdokl_.module() == u"VY")
        line.set(skpzhb::dphkod, QString());
    // wouldLose uses this key to tell the line added here from those that the user entered.
    overheadKey_ = line[skpzhb::cislopz];
    document_->addItem(line);
    items.top();
}

void stkelmvyr::prevzit() {
    if (document_->header()[sypohb::prkod].isEmpty()) {
        Chyba("DOKLAD", 4);
        return;
    }
    // The chosen items go straight into this window's document through the target pointer. The
    // choice is modal, so the document outlives it, and the refresh afterwards shows what was
    // added.
    const auto choice = Window::create<impdokl>("doklcislo", DocumentChoiceCall{.type = "PZHB",
                                                                                .target = document_.get(),
                                                                                .blocked = true,
                                                                                .productionSource = true});
    if (!choice)
        return;
    choice->showModal();
    refresh();
    if (Control* items = find("polozky"))
        items->setFocus();
}

// Besides checking, this rewrites the quantities of the lines once the three conditions hold, so a
// refusal here leaves them untouched. A line with quantity 5 ends with mnpovo 5 and with mnobje,
// mnreze and mnblok 0. checksPass calls it only when there is an overhead code.
bool stkelmvyr::overheadGiven() {
    // A clone is searched and walked so that the position of the window's own cursor does not
    // change.
    Cursor lines = document_->items().clone();
    const bool found = lines.locate([this](const Record& row) {
        return row[skpzhb::typ] == u"VK" && row[skpzhb::kod].trimmed() == kodrez_;
    });
    if (!found)
        return Chyba(msg::group, msg::overheadMissing), false;
    // Zero and negative quantities are both refused; 0.5 is enough.
    if (lines[skpzhb::mnoz] <= Decimal())
        return Chyba(msg::group, msg::overheadZero), false;
    if (duvod.trimmed().isEmpty())
        return Chyba(msg::group, msg::reasonMissing), false;
    // The whole quantity goes out of stock at once: nothing stays ordered, reserved or blocked. Each line is
    // marked changed, since the save writes back only the lines so marked.
    for (bool more = lines.top(); more && !lines.atEnd(); more = lines.next())
        lines.update({{skpzhb::mnobje, Decimal()},
                      {skpzhb::mnreze, Decimal()},
                      {skpzhb::mnblok, Decimal()},
                      {skpzhb::mnpovo, lines[skpzhb::mnoz]},
                      {row_marks::zmena, true}});
    return true;
}

bool stkelmvyr::checksPass() {
    // Comes first, so the checks below see the quantities that overheadGiven has rewritten. The
    // first refusal ends the checks.
    if (!kodrez_.isEmpty() && !overheadGiven())
        return false;
    // The setting holds the name of a registered function, which gets this window's public name.
    // KKELMVYKAZ has the matching form: 0 lets the save go on, -1 stops it.
    if (const QString check = IsprisText("KKELMDOKL", placeOf(unit())).trimmed(); !check.isEmpty())
        if (!passes(registry().call(check, {publicName()})))
            return false;
    // The refusal is itself the number of the message to show from group ULOZENI.
    if (const Value refusal = KONTRSC(*document_, true); !passes(refusal)) {
        Chyba("ULOZENI", refusal.as<int>());
        return false;
    }
    return true;
}

void stkelmvyr::uloz() {
    // Turns true only after both the store and the reason are through, so an exception in either
    // leaves the answer at false and the window open.
    provedeno_ = false;
    if (!checksPass())
        return;
    store();
    keepReason();
    provedeno_ = true;
    close();
}

void stkelmvyr::store() {
    // The variable is lent for the rest of this method, so it is visible both to the save and to
    // the list of errors after it.
    const Scope lent{{"doklad", Value(aktdokl_)}};
    // Rows that fail are listed to the user by the save itself.
    document_->saveItems();
    chybawin::showUnseen(aktdokl_);
}

void stkelmvyr::keepReason() {
    const ConsumptionReason reason{.doklad = aktdokl_, .stav = state_, .duvod = duvod.trimmed()};
    // The choice rests on the type in the module's row, not on the module code VY.
    if (unit().moduleRow()[symods::typm] == u"V")
        keepInProduction(unit(), reason);
    else
        keepInTexts(unit(), reason);
}

bool stkelmvyr::wouldLose() {
    if (!duvod.trimmed().isEmpty())
        return true;
    // The overhead line is added already marked as changed, so it must be left out here or an
    // untouched window would count as edited. At quantity 0 it is ignored; once the user enters 2,
    // it counts.
    return linesChanged([this](const Record& row) {
        return !overheadKey_.isEmpty() && row[skpzhb::cislopz] == overheadKey_ && row[skpzhb::mnoz].isZero();
    });
}

} // namespace tavelorn
