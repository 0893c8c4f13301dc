/*
 * Shows a document's instalments with their sum beside the document's total, and edits them while
 * the document is edited. init decides between the two modes: it takes the working copy from the
 * main window if that window offers one, else it opens the stored rows for viewing. From then on
 * copy_ being set is what editing means, for the visible buttons, the writable columns and the
 * check on closing. The buttons change the copy through the instalment functions and then refresh
 * the window.
 */
#include "documents/details/instalment_window.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "documents/details/instalments.h"
#include "documents/framework/edited_document.h"
#include "handles/sypohb.h"
#include "handles/syskal.h"
#include "platform/forms/prompter.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

detskal::detskal() : detform("Splátkový kalendář") {}

bool detskal::init() {
    document_ = documentOf(mainOfSet());
    if (!document_)
        throw Error("Splátkový kalendář patří k oknu dokladu.");
    // Being edited is not enough: the main window must also be an InstalmentHolder and return a
    // copy. If any of this fails, copy_ stays null and the window only lists.
    if (auto* holder = dynamic_cast<InstalmentHolder*>(&mainOfSet()); holder && document_->editace)
        copy_ = holder->instalments();
    shown_ =
        copy_ ? copy_->twin() : storedInstalments(document_->unit(), document_->header()[sypohb::doklad]);
    // Relies on copy_ being settled above. Only the due date and the amount can be typed into.
    if (editing())
        control<maingrid>("skal").writable({"SPLDAT", "SPLATKA"});
    setIcon(document_->unit().moduleRow().value("ikona").text().trimmed());
    return true;
}

bool detskal::editing() const {
    return copy_ != nullptr;
}

Layout detskal::layout() {
    const auto editable = [this] { return editing(); };
    return Column{
        listGrid("skal", {"SY", "SKAL", "01"}).over(shown_).lines(10),
        Row{"Celkem",
            computed("celkem", [this] { return shown_ ? instalmentSum(*shown_) : 0_d; }).decimals(2),
            "Částka dokladu",
            computed("doklcena", [this] { return document_ ? documentTotal() : 0_d; }).decimals(2)},
        Buttons{
            button("vloz", "No\\<vá splátka", [this] { addRow(); }).icon("list-add").visible(editable),
            button("zrus", "Zruši\\<t splátku", [this] { cancelRow(); })
                .icon("list-remove")
                .visible(editable),
            label("Poč.splátek").visible(editable),
            field<Spinner>("pspl", pspl_).range(0, 999).mask("999").visible(editable),
            button("prepoc", "Zpočítat", [this] { generate(); }).visible(editable),
            spacer(),
            button("konec", "Zavřít", [this] { finish(); }).asCancel().withoutValidation(),
        },
    };
}

// The sum shown, the generated amounts and the check on closing all use this figure. A document
// that keeps running totals gives the current one; for others the header's devcastka stands.
Decimal detskal::documentTotal() const {
    return document_->keepsTotals ? document_->totals.doklcena : document_->header()[sypohb::devcastka];
}

// Needs copy_, as cancelRow and generate do; their buttons are visible only while editing.
void detskal::addRow() {
    addInstalment(*copy_, document_->header()[sypohb::doklad], session().gdatum);
    refresh();
    control("skal").setFocus();
}

void detskal::cancelRow() {
    if (!cancelInstalment(*copy_))
        Chyba("SKCISL", 3);
    refresh();
}

void detskal::generate() {
    // With a count of 0, or with instalments already there, nothing is made and the window stays
    // as it was, without a message.
    if (generateInstalments(*copy_, document_->header(), documentTotal(), pspl_)) {
        refresh();
        control("skal").setFocus();
    }
}

void detskal::finish() {
    // editing() comes first because copy_ is null otherwise. The amounts are compared exactly, so
    // a difference of 0.01 already asks, and any answer but Ok keeps the window open.
    if (editing() && document_->unit().module() == u"FV" && instalmentSum(*copy_) != documentTotal()) {
        const Answer answer =
            prompter().ask({.text = "Výše splátek neodpovídá celkové částce na dokladu.\nChcete pokračovat?",
                            .title = "Dotaz",
                            .icon = MessageIcon::Question,
                            .buttons = {Answer::Ok, Answer::Cancel},
                            .defaultButton = Answer::Cancel});
        if (answer != Answer::Ok) {
            control("skal").setFocus();
            return;
        }
    }
    close();
}

} // namespace tavelorn
