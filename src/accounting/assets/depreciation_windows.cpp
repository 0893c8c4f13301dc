/*
 * Builds the three windows that start a run over asset cards and passes their input to the run
 * functions. The base class supplies the fields for the date, the card range and the group, the
 * choice of a target document, the checks and the buttons. Each window arranges these in its
 * layout and overrides vypocetodpisu, which the "Provést" button calls. init fills the date and
 * the range first, the fields then edit those same members, and selection and checkedTarget read
 * them when the run starts. The tax run takes no target unit and checks the date itself, while the
 * other two go on only if checkedTarget returns a unit.
 */
#include "accounting/assets/depreciation_windows.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/posting/run_document.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckodm.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "ui/combos/code_combos.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

constexpr int noUnit = 24;      ///< UCKONT 24
constexpr int unitMissing = 27; ///< UCKONT 27
constexpr int noDate = 39;      ///< UCKONT 39
constexpr int finished = 106;   ///< SYSTEM 106

constexpr int cardNumberLength = 12;
/// What the group field takes: the start of a group code, as long as a card number.
constexpr int groupLength = 12;

// Both the lookups in the layouts and the runs go through this unit, so the codes offered come
// from the same books that the run is given.
Unit currentBooks() {
    return Unit(session().firm(), {.accounting = session().gucakt});
}

/// The code of the module of assets, the one of type "Q".
QString assetModule() {
    // The first module of type "Q" in the order of the index "kod" wins; without one the code
    // falls back to "MA".
    for (const Record& module : openTable(symods::table, "kod").all())
        if (module[symods::typm] == "Q")
            return module[symods::kod];
    return "MA";
}

} // namespace

// A blank module becomes "UD", and " ab " becomes "AB". The registered method calls the virtual
// function, so starting the run by name reaches the override of the actual window.
DepreciationRunWindow::DepreciationRunWindow(const QString& caption, const QString& module)
    : mainform(caption), udmodul(module.trimmed().isEmpty() ? QString("UD") : upper(module.trimmed())) {
    setMaximizable(false);
    property("udmodul", udmodul);
    method("vypocetodpisu", [this] { vypocetodpisu(); });
}

bool DepreciationRunWindow::init() {
    dphdat = session().gdatum;
    const QString module = assetModule();
    // Pads to the 12 characters of a card number: module "MA" with unit "01" gives "MA01" and
    // eight spaces. Both bounds start from this text, which leaves the user to add the serial.
    rangeStart = (module + session().currentUnit(module)).leftJustified(12);
    odid = doid = rangeStart;
    return true;
}

Layout DepreciationRunWindow::commonFields(Layout own, const QString& dateCaption) {
    // A card number is the module's code and ten digits: the unit's two and the serial's eight.
    const QString mask = assetModule() + "9999999999";
    // Both bounds share one definition, so mask and length can't drift apart. The enabling
    // condition is a function that reads iid when it is asked, not the value iid had when the
    // layout was built.
    const auto bound = [&](const QString& name, QString& value) -> Control& {
        return field(name, value).mask(mask).upper().length(cardNumberLength).width(14).enabled([this] {
            return iid;
        });
    };
    return Column{
        Form{{dateCaption, field("dphdat", dphdat)}},
        std::move(own),
        Form{
            {field("iid", iid).caption("\\<ID dokladu od"),
             Row{bound("odid", odid), label("do"), bound("doid", doid), spacer()}},
            {field("ikodm", ikodm).caption("Skupina \\<majetku"),
             Row{field("kodm", kodm).upper().length(groupLength).width(14).enabled([this] { return ikodm; }),
                 spacer()}},
        },
    };
}

Layout DepreciationRunWindow::runButtons() {
    return Buttons{spacer(), button("odvod", "\\<Provést", [this] { vypocetodpisu(); }),
                   closeButton("konec", "S\\<končit").asCancel()};
}

AssetSelection DepreciationRunWindow::selection() const {
    // The group counts only while its box is ticked. Text left in kodm after unticking is ignored,
    // and notkodm alone excludes nothing: with ikodm false, the group is empty and excludeGroup is
    // false.
    AssetSelection chosen{.group = ikodm ? kodm : QString(), .excludeGroup = ikodm && notkodm};
    if (iid)
        chosen.range = std::pair{DocumentNumber(odid), DocumentNumber(doid)};
    return chosen;
}

odpisydanove::odpisydanove(const QString& module)
    : DepreciationRunWindow("Výpočet daňových odpisů", module) {}

// This layout has no field for notkodm, which therefore keeps its initial false: a chosen group is
// included here, not excluded.
Layout odpisydanove::layout() {
    return Column{commonFields({}), runButtons()};
}

void odpisydanove::vypocetodpisu() {
    // Without a date the run is not started and the window stays open for the user to fill it in.
    if (dphdat.isEmpty())
        return void(Chyba("UCKONT", noDate));
    runTaxDepreciation(currentBooks(), dphdat, selection());
    Chyba("SYSTEM", finished);
    close();
}

odpisymajetku::odpisymajetku(const QString& module)
    : DepreciationRunWindow("Výpočet účetních odpisů majetku", module) {}

bool odpisymajetku::init() {
    return DepreciationRunWindow::init();
}

Cursor DepreciationRunWindow::runDocuments() const {
    // Evaluated again on each call, so the list follows the unit entered at that moment.
    const std::optional<Unit> target =
        udjednno.isEmpty() ? std::nullopt : Unit::find(session().firm(), udmodul, udjednno);
    // With no unit entered, or one that isn't found, the headers are opened through documents unit
    // "01" of the firm instead.
    Cursor headers = target ? openHeaders(*target)
                            : Unit(session().firm(), {.documents = "01"}).open(sypohb::table, "doklad");
    // Narrows the headers to the module and unit: "UD" with "01" gives the prefix "UD01". With no
    // unit entered the prefix is just "UD", which covers the units of the whole module.
    headers.setRange({Prefix{udmodul + udjednno}});
    return headers;
}

// The document list is given as a function because udjednno may change after the layout is built.
// The document field is open only to users with the right UCNADOKL for module "MA".
Layout DepreciationRunWindow::targetDocument(const QString& partner) {
    return Form{
        {"Cílová \\<jednotka účetních dokladů", targetDocumentUnit(udjednno, udmodul)},
        {"Číslo účetního doklad\\<u", field<novecombo>("uddoklad", uddoklad)
                                          .from([this] { return runDocuments(); },
                                                {sypohb::doklad, sypohb::phdat, sypohb::prkod, sypohb::popis})
                                          .only([partner](const Record& header) {
                                              // Compares the beginning of the partner code, so
                                              // longer codes that start with the same text pass
                                              // too. partner is captured by value because the
                                              // filter runs after targetDocument has returned.
                                              return header.padded(sypohb::prkod).startsWith(partner);
                                          })
                                          .isupper()
                                          .iprazdne()
                                          .enabled([] { return Ispris("UCNADOKL", {.module = "MA"}); })
                                          .mask("XXXX99999999")},
    };
}

Layout odpisymajetku::layout() {
    const Unit books = currentBooks();
    const Layout own = Column{
        targetDocument("ODPISY"),
        Form{
            {"", field<OptionGroup>("odptyp", odptyp)
                     .options({"Odpisy za ukončené období", "Odpisy za započaté období"})
                     .horizontal()},
            {"S\\<tředisko",
             field<maincombo>("stredisko", stredisko)
                 .from(books, ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})},
            {"P\\<rojekt", field<maincombo>("projekt", projekt)
                               .from(books, ucproj::table, "projekt", {ucproj::projekt, ucproj::popis})},
        }};
    return Column{commonFields(own), Form{{field("notkodm", notkodm).caption("Vyloučit skupinu")}},
                  runButtons()};
}

std::optional<Unit> DepreciationRunWindow::checkedTarget() const {
    // Reports one problem at a time, the unit before the date: if both are empty, message 24
    // appears and the date is not mentioned. Zero means that both are filled.
    const int refusal = udjednno.isEmpty() ? noUnit : dphdat.isEmpty() ? noDate : 0;
    // The lookup is skipped after a refusal, so an empty result means either a missing input or a
    // unit that doesn't exist; the message below tells them apart.
    const std::optional<Unit> target =
        refusal ? std::nullopt : Unit::find(session().firm(), udmodul, udjednno);
    if (!target)
        void(Chyba("UCKONT", refusal ? refusal : unitMissing));
    return target;
}

void odpisymajetku::vypocetodpisu() {
    const std::optional<Unit> target = checkedTarget();
    if (!target)
        return;
    // odptyp starts at 1, the finished period, which gives "C"; the second option gives "Z".
    const DocumentNumber document = runAccountingDepreciation(currentBooks(),
                                                              {.target = *target,
                                                               .date = dphdat,
                                                               .mode = odptyp == 2 ? "Z" : "C",
                                                               .document = DocumentNumber(uddoklad.trimmed()),
                                                               .centre = stredisko,
                                                               .project = projekt},
                                                              selection());
    // The number returned by the run replaces whatever was entered, so the field holds the
    // document actually used.
    uddoklad = document.text();
    Chyba("SYSTEM", finished);
    close();
}

zmenamajetku::zmenamajetku(const QString& module) : DepreciationRunWindow("Změna účtování majetku", module) {
    // A second name for the same run; the base class has already registered "vypocetodpisu", and
    // both names end in the same override.
    method("zmenamajetku", [this] { vypocetodpisu(); });
}

Layout zmenamajetku::layout() {
    const Layout own = targetDocument("MAJETEK");
    return Column{commonFields(own, "\\<Datum, ke kterému se má provést změna účtování majetku"),
                  Form{{field("notkodm", notkodm).caption("Vyloučit skupinu")},
                       {"Nová skupina majetku",
                        field<maincombo>("novakodm", novakodm)
                            .from(currentBooks(), uckodm::table, "kodm", {uckodm::kodm, uckodm::popis})}},
                  runButtons()};
}

void zmenamajetku::vypocetodpisu() {
    const std::optional<Unit> target = checkedTarget();
    if (!target)
        return;
    // The same order as in the accounting run: check the target, run, keep the document number,
    // then show the message and close. An early return from the check leaves the window open with
    // its input.
    uddoklad = runReposting(currentBooks(),
                            {.target = *target,
                             .date = dphdat,
                             .document = DocumentNumber(uddoklad.trimmed()),
                             .group = novakodm},
                            selection())
                   .text();
    Chyba("SYSTEM", finished);
    close();
}

} // namespace tavelorn
