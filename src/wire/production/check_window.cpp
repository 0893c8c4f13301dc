#include "wire/production/check_window.h"

#include "core/messages.h"
#include "platform/forms/forms.h"
#include "platform/forms/lists/grid.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/values/name.h"
#include "ui/windows/captions.h"

namespace tavelorn {

qvt05::qvt05(const QString& name) : mainform("Kontrola neúplné výroby", name), vycur_(uniqueName()) {
    alias_.emplace(vycur_, list_);
    property("vycur", vycur_);
}

Layout qvt05::layout() {
    return Column{
        Form{{"Provoz", field<ComboBox>("provoz", provoz_)
                            .items(std::function<Items()>(plantChoices))
                            .columns({{10}, {20}})
                            .valid([this] { return choosePlant(), true; })}},
        grid("prehled")
            .over(vycur_)
            .columns({
                column("Provoz", Formula("PROVOZ")).width(8),
                column("Datum", Formula("DATUM")).width(10),
                column("Pracovník", Formula("TAZEC")).width(14),
                column("Vstup", Formula("IKOD")).width(14),
                column("Spec.vstupu", Formula("ISCISLO")).width(20),
                column("Výstup", Formula("OKOD")).width(14).editable(make<TextBox>()),
                column("Spec výstupu", Formula("OSCISLO")).width(20),
                column("Množství", Formula("OMNOZ")).width(10),
            })
            .lines(14)
            .stretch(1)
            // Batches picked for one statement's issue are never delivered for another.
            .rowChanged([this] {
                delivery_.reset();
                missed_.reset();
            }),
        Buttons{spacer(), button("oprav", "\\<Upravit", [this] { repair(); }),
                button("konec", "S\\<končit", [this] { close(); }).asCancel()},
    };
}

Grid& qvt05::overview() {
    return control<Grid>("prehled");
}

void qvt05::choosePlant() {
    // The list is examined again only for another plant.
    if (provoz_.trimmed() == checked_.trimmed())
        return;
    checked_ = provoz_;
    delivery_.reset();
    missed_.reset();
    plant_ = plantOf(provoz_);
    listIncomplete(plant_, list_);
    overview().refresh();
}

void qvt05::repair() {
    if (list_.atEnd())
        return;
    const Record row = list_.record();
    if (delivery_) {
        dodej_vyd(row);
        return;
    }
    if (missed_ == row.value("ID").as<Decimal>().toInt()) {
        // The issue that was to be delivered is gone: the second click only takes the row off the list.
        missed_.reset();
        takeOff();
        return;
    }
    const QString words = row.value("STAV").text();
    if (issueIsShort(words) && !repairsMoreThanIssue(words)) {
        // Not examined again first: an issue that another user removed meanwhile is never made anew.
        dodej_vyd(row);
        return;
    }
    const bool saved = !repairsMoreThanIssue(words) || repairStatement(plant_, row);
    if (saved && issueIsShort(words) && !words.contains("NENIDOKL")) {
        // The receipt first, which may have been all that the order lacked.
        settle(row, false);
        if (!list_.atEnd() && list_.record().value("ID") == row.value("ID"))
            dodej_vyd(list_.record());
    } else {
        settle(row, saved);
    }
}

void qvt05::dodej_vyd(const Record& row) {
    if (delivery_ && delivery_->statement() != row.value("ID").as<Decimal>().toInt())
        delivery_.reset();
    if (delivery_) {
        const IssueDelivery::Outcome outcome = delivery_->deliver();
        delivery_.reset();
        if (outcome == IssueDelivery::Outcome::Gone)
            takeOff();
        else
            settle(row, outcome == IssueDelivery::Outcome::Delivered);
        return;
    }
    delivery_ = IssueDelivery::start(plant_, row);
    if (!delivery_) {
        // Nothing of the order's issue is left to deliver, or the issue is gone: nothing is changed, and the
        // next click takes the row off the list.
        missed_ = row.value("ID").as<Decimal>().toInt();
        return;
    }
    delivery_->pickBatches();
    if (!delivery_->picked())
        delivery_.reset();
    else
        Chyba("QVT", 90);
}

/// The row shown goes off the list, its repair ended.
void qvt05::takeOff() {
    list_.remove();
    if (list_.atEnd())
        list_.top();
    overview().refresh();
}

void qvt05::settle(const Record& row, bool saved) {
    // What the repair left undone, such as an issue that its batch could not cover, keeps the row.
    const std::optional<Incomplete> left = stillIncomplete(plant_, row.value("ID").as<Decimal>().toInt());
    if (!left) {
        list_.remove();
    } else {
        list_.update({Change::named("DOKLAD", left->doklad), Change::named("STAV", left->words)});
        if (saved) {
            const Scope lent{{"doklad", left->doklad.text()}};
            Chyba("QVT", 89);
        }
    }
    if (list_.atEnd())
        list_.top();
    overview().refresh();
}

} // namespace tavelorn
