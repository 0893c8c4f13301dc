/*
 * Runs the window of an internal receipt or issue: its header page, its save steps, the account
 * shared by its rows and its action button. Direction comes from the document's header once there
 * is one. The rights IDAKCE and KONTUJ decide what the action button is called and does, and
 * KONTUJ also governs whether the account is shown. A valid account typed in the header is carried
 * straight into the item rows of the working copy.
 */
#include "stock/internal/internal_document.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "documents/posting/posting_window.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckodp.h"
#include "handles/uctype.h"
#include "platform/formula/variables.h"
#include "ui/combos/code_combos.h"
#include "ui/combos/novecombo.h"
#include "ui/menus/menus.h"

namespace tavelorn {

DocumentSaving iddoklad01::internalSaving() {
    // The standard steps are the base; the two changes below find their places by step name, so
    // they depend on `popisy` and `polozky` keeping those names.
    DocumentSaving saving = DocumentSaving::standard();
    // The internal document keeps no long texts of its own.
    std::erase_if(saving.afterHeader, [](const SaveStep& step) { return step.name == u"popisy"; });
    // The UCHB lock held under this document's number is released only after the items step.
    saving.addStepAfter("polozky", {"zdroj", [](EditedDocument& document, SaveOutcome&) {
                                        UnLockSD(document.unit(), "UCHB", document.number());
                                    }});
    return saving;
}

iddoklad01::iddoklad01(const DocumentCall& call) : TradeDocument(call) {
    zobrakci = true;
}

bool iddoklad01::receipt() const {
    // Until a document is loaded, the direction is the one the window was called with; afterwards
    // `skstr` in the header decides, whatever the call said.
    return hasDocument() ? bool(record()[sypohb::skstr]) : call.receipt;
}

QString iddoklad01::captionText() const {
    if (!hasDocument())
        return TradeDocument::captionText();
    // The cast serves only to reach `document()` from a const method; the document is just read
    // here.
    const EditedDocument& doc = const_cast<iddoklad01*>(this)->document();
    return QString(receipt() ? "Příjmový " : "Výdejový ") +
           "interní doklad : " + (doc.isNew() ? unit().module() + unit().number() : doc.number().text());
}

// The window

Layout iddoklad01::headerPages() {
    // Evaluated whenever visibility is asked, so the rate appears as soon as the currency differs
    // from the home one. The document test comes first because the record is read after it.
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    Control& group = field<maincombo>(sypohb::kodp)
                         .from(unit(), uckodp::table, "kodp", {uckodp::kodp, uckodp::popis})
                         .enabled([this] { return editace(); })
                         .visible([this] { return bool(unit().row()[syjedn::preplatek]); });
    Layout partner = partnerBlock({.partner = "\\<Partner"});
    Label& accountCaption = label("Číslo účtu");
    // The caption follows the same right as the account field, or it would stand beside an empty
    // place.
    accountCaption.setVisible([this] { return may("KONTUJ"); });
    return Row{
        Column{partner}.stretch(3),
        Form{
            {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
            {"P\\<rojekt", headerField("projekt", "dokprojekt")},
            {"\\<Komentář", Row{headerField("popis").stretch(1),
                                field<dokpopisbut>("popbut").visible([this] { return editace(); })}},
            {"\\<Měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně",
             headerField("kurzmn", "dokkurzmn").visible(foreign)},
            {accountCaption, accountField()},
            {"Impl.úč.skup.", group},
            {"Odběratel.objedn", headerField("doklno")},
            {"Datum splatnosti", headerField("spldat", "dokspldat"), "Dat.uč.plnění",
             headerField("phdat", "dokphdat")},
            {"Typ \\<dopravy", headerField("doprava", "dokdoprava"), "JCD", headerField("vcislo")},
        }
            .stretch(2),
    };
}

Control& iddoklad01::accountField() {
    return field<novecombo>("ucetno")
        .from(unit(), uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
        .only([](const Record& row) { return row[uctype::rmd] || row[uctype::rdal]; })
        .isupper()
        .enabled([this] { return editace(); })
        .visible([this] { return may("KONTUJ"); })
        .valid([this] {
            // Clearing the account leaves the rows with the accounts they had. The verdict is true
            // either way, so this check does not hold the user in the field.
            if (const QString account = record()[sypohb::ucetno]; !account.trimmed().isEmpty())
                postRowsTo(account);
            return Verdict(true);
        });
}

void iddoklad01::postRowsTo(const QString& account) {
    EditedDocument& doc = document();
    if (!doc.hasCopies())
        return;
    Cursor rows = doc.items().clone(); // live rows only: a cancelled row keeps what it was posted to
    // An account set on a single row before is overwritten too. `zmena` is set in the same update
    // as the account.
    for (bool more = rows.top(); more; more = rows.next())
        rows.update({{skuchb::ucetuct, account}, {skuchb::zmena, true}});
    refresh();
}

Layout iddoklad01::actions() {
    return fromOrderButton([this] { fromOrder(); });
}

void iddoklad01::fromOrder() {
    // Taking over from an order needs a partner in the header; without one the user gets message
    // DOKLAD 4 and nothing is inserted.
    if (record()[sypohb::prkod].isEmpty()) {
        Chyba("DOKLAD", 4);
        return;
    }
    insdokl("UCHB");
}

// The action

QString iddoklad01::akceCaption() const {
    // The caption must test the same right as `akce`, so that the button says what it will do.
    return may("IDAKCE") ? "\\<Akce" : "\\<Kontovat";
}

bool iddoklad01::offersAction() const {
    return true;
}

bool iddoklad01::mayAct() const {
    // Either right is enough here, matching the two branches of `akce`.
    return may("IDAKCE") || may("KONTUJ");
}

void iddoklad01::akce() {
    // IDAKCE goes first: a user with both rights gets the action menu, and posting opens directly
    // only for one who has KONTUJ alone.
    if (may("IDAKCE")) {
        showActions("IDAKCE");
        return;
    }
    if (may("KONTUJ"))
        KontDokl(document().number(), publicName());
}

} // namespace tavelorn
