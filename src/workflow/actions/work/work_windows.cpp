/*
 * Runs the window in which work is entered, and records the work without showing it when a known
 * code and an amount are already given. init finds the unit and header and checks the state,
 * takeWorkItem fills in what is known of the code, and save hands over the result. With a document
 * that goes to recordWork; without one it goes to the shared spread values, from which takeShare
 * later serves the documents.
 */
#include "workflow/actions/work/work_windows.h"

#include "core/messages.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/forms/forms.h"
#include "ui/combos/novecombo.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {

std::optional<bool> workwindow::vratvykon(WorkMeasure measure, const DocumentNumber& doklad,
                                          const QString& state, const QString& vykon, const Decimal& amount,
                                          const Decimal& stMnoz) {
    std::shared_ptr<workwindow> window;
    if (measure == WorkMeasure::Quantity)
        window = Window::create<vyksvykon>(doklad, state, vykon, amount);
    else
        window = Window::create<vycnvykon>(doklad, state, vykon, amount);
    // No window comes back when init returned false, whether it refused the document or recorded
    // the work itself.
    if (!window)
        return std::nullopt;
    // Set only after init has run, so init cannot use it; save is its one reader.
    window->stMnoz = stMnoz;
    return !window->showModal().isEmpty();
}

workwindow::workwindow(WorkMeasure measure, const DocumentNumber& doklad, const QString& state,
                       const QString& vykon, const Decimal& amount)
    : mainform("Definice provedené práce"), measure_(measure), doklad_(doklad), state_(state.trimmed()),
      vykon_(vykon.trimmed()), amount_(amount) {}

bool workwindow::stateAllows(const Unit& unit) {
    // header_ must be filled before this. The state taken from it also appears in the window's
    // heading.
    if (state_.isEmpty())
        state_ = header_[sypohb::stav];
    if (!hasStates(unit))
        return false;
    Cursor states = openStates(unit);
    return states.seek(state_) && states[state_definition::prubvyd];
}

Cursor workwindow::workItems() const {
    // unit_ decides which list is opened, so init sets it before the first look-up.
    return unit_ ? unit_->open(vkcisl::table, "kod") : openTable(vkcisl::table, "kod");
}

void workwindow::fitCodeToList() {
    control<novecombo>("vykon").length(workItems().record().definition(vkcisl::kod).width);
}

std::optional<Record> workwindow::workItem(const QString& code) const {
    Cursor items = workItems();
    if (code.trimmed().isEmpty() || !items.seek(code.trimmed()))
        return std::nullopt;
    return items.record();
}

bool workwindow::init() {
    setModal(true);
    // Without a document there is no header or state to check, and unit_ stays empty.
    if (doklad_.isEmpty())
        return fitCodeToList(), true;
    unit_ = Unit::of(session().firm(), doklad_);
    if (!unit_)
        return Chyba("STAVY", 24), false;
    fitCodeToList();
    Cursor headers = unit_->open(sypohb::table, "doklad");
    if (!headers.seek(doklad_))
        return Chyba("STAVY", 24), false;
    header_ = headers.record();
    mena_ = header_[sypohb::mena];
    if (!stateAllows(*unit_))
        return Chyba("STAVY", 23), false;
    // A share of a bulk change comes with both values and is recorded here; returning false then
    // keeps the window from opening. A code that the list lacks falls through, and the window
    // opens with the given amount kept.
    if (!vykon_.isEmpty() && !amount_.isZero()) {
        if (const std::optional<Record> item = workItem(vykon_)) {
            recordWork(*unit_, header_, measure_, *item, amount_);
            return false;
        }
    }
    takeWorkItem();
    return true;
}

void workwindow::takeWorkItem() {
    const std::optional<Record> item = workItem(vykon_);
    popis_ = item ? (*item)[vkcisl::popis] : QString();
    mjedn_ = item ? (*item)[vkcisl::mjedn] : QString();
    // An amount already there is kept; only a zero one is filled from the document.
    if (!item || !unit_ || !amount_.isZero())
        return;
    for (const Record& line : unit_->open(skpzhb::table, "cislopz").startingWith(doklad_)) {
        // The same test as in recordWork, so that the amount shown belongs to an item that saving
        // would change, not to a cancelled one.
        if (line[skpzhb::typ] == u"VK" && line[skpzhb::kod] == vykon_ && !line[skpzhb::zruseno]) {
            amount_ = measure_ == WorkMeasure::Quantity ? line[skpzhb::mnoz] : line[skpzhb::cena];
            break;
        }
    }
}

Layout workwindow::layout() {
    const bool quantity = measure_ == WorkMeasure::Quantity;
    return Column{
        label("Doklad: " + doklad_.text() + ",  zpracovávaný stav: " + state_)
            .named("nadpis")
            .visible([this] { return !doklad_.isEmpty(); }),
        Form(std::vector<Row>{
            Row{"\\<Výkon",
                field<novecombo>("vykon", vykon_)
                    .from([this] { return workItems(); }, {vkcisl::kod, vkcisl::popis})
                    .isupper()
                    .iprazdne()
                    .toolTip("Kód výkonu")
                    .width(17)
                    .left([this] {
                        // Cleared first, because takeWorkItem leaves a non-zero amount alone and
                        // the old code's amount would stay under the new code.
                        amount_ = 0;
                        takeWorkItem();
                    }),
                computed("popis", [this] { return popis_; }).width(40)},
            quantity ? Row{"\\<Množství", field("mnoz", amount_).length(12).decimals(3).width(14),
                           computed("mjedn", [this] { return mjedn_; }).width(6)}
                     : Row{"\\<Cena", field("cena", amount_).length(12).decimals(2).width(14),
                           computed("mena", [this] { return mena_; }).width(6)},
        }),
        Buttons{
            spacer(),
            button("uloz", "\\<Uložit", [this] { save(); }).icon("document-save"),
            button("konec", "S\\<končit", [this] { close(false); }).asCancel(),
        },
    };
}

void workwindow::save() {
    const bool quantity = measure_ == WorkMeasure::Quantity;
    // Looked up again at saving, since the field may hold a code that is not in the list, and
    // recordWork needs the whole record.
    const std::optional<Record> item = workItem(vykon_);
    if (!item)
        return void(Chyba("STAVY", 25));
    if (amount_.isZero())
        return void(Chyba("STAVY", quantity ? 26 : 27));
    // A bulk entry writes to no document yet. With 8 entered and marked rows whose KSSEST adds up
    // to 20, a first document with KSSEST 5 later gets 5 * 8 / 20 = 2.
    if (doklad_.isEmpty()) {
        SpreadValues& spread = spreadValues();
        spread.vykon = vykon_;
        (quantity ? spread.mnoz : spread.cena) = amount_;
        spread.celkMnoz = stMnoz;
    } else {
        recordWork(*unit_, header_, measure_, *item, amount_);
    }
    // Reached only when the checks have passed; after a message above, the window stays open for
    // correction.
    close(true);
}

} // namespace tavelorn
