/*
 * Runs the modal form in which the materials, counts and allowances of one production order are
 * planned, and hands the result to the plan's save. planFor opens the window, plndata fills
 * values_ and slots_ from the stored plan, and the field callbacks then edit values_ in place
 * through references until uloz passes both to savePlan. One of four pages shows at a time, and
 * the code chooses it, as the page frame has no tabs. Code fields look up the stock item and count
 * fields compare with the order's run. When the save splits the order, uloz keeps the new header
 * and planFor gives it to the calling state action.
 */
#include "cards/planning/material_window.h"

#include "cards/entry/stock_items.h"
#include "cards/planning/plan_loading.h"
#include "cards/planning/plan_save.h"
#include "cards/records/plan_allowances.h"
#include "core/messages.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skstsc.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

const QString messages = "KORVA";
// The three questions go through asks() and let the user carry on. The refusals go through stop()
// and fail the field check or the save, while the notice informs and stops nothing.
constexpr int noContactlessCountQuestion = 900;
constexpr int noContactCountQuestion = 901;
constexpr int belowMinimumQuestion = 902;
constexpr int unknownCodeRefusal = 903;
constexpr int noMainItemRefusal = 904;
constexpr int refusedLinesRefusal = 905;
constexpr int linesElsewhereNotice = 906;
constexpr int beyondStockRefusal = 650;
constexpr int negativeRefusal = 651;

const QString countMask = "9999999";
const QString issueMask = "999999";

// These filters narrow the item list that a code field opens. A code typed by hand is looked up
// without them, in takeCode.
const QString plastics = R"(INLIST(ALLTRIM(KOMODITA), "PLAST", "PLOCHY"))";
const QString overlays = R"(ALLTRIM(KOMODITA) == "OVERLAY")";
const QString otherPlastics = R"(ALLTRIM(KOMODITA) == "OPLAST")";
const QString tapes = R"(ALLTRIM(KOMODITA) == "MGPASKA")";
const QString chips = R"(ALLTRIM(KOMODITA) == "CIP")";
const QString insertedPlastics = R"(INLIST(ALLTRIM(KOMODITA), "PLAST", "PLOCHY", "OVERLAY"))";
const QString foils = R"(ALLTRIM(KOMODITA) == "HOTS")";
const QString holograms = R"(ALLTRIM(KOMODITA) == "HOLO")";
const QString packaging = R"(ALLTRIM(KOMODITA) == "OBAL")";
const QString papers = R"(ALLTRIM(KOMODITA) == "PAPIR")";
const QString whiteCards = R"(ALLTRIM(KOMODITA) == "KARTY")";

// These are item codes in the stock records, not jobs: takeJob looks for the typed job among the
// batches of one such item at one location. Overproduction is sought at "01", customer cards at
// "ZK".
const QString overproductionI = "NADPRODUKCEI";
const QString overproductionII = "NADPRODUKCEII";
const QString customerCards = "ZAKKARTY";
const QString overproductionLocation = "01";
const QString customerCardLocation = "ZK";

/// The colour-count class that the digital press's allowances are kept under.
const QChar digitalPressClass = u'9';

// The values follow the order of plasticWorkplaces, counted from 1, so an option inserted there
// shifts the meaning of the comparisons in refreshAllowance. The paper list has no tacking, so its
// third choice is not Digital; paper workplaces are not compared with this enum here.
enum Workplace { Screen = 1, Offset = 2, Tacking = 3, Digital = 4, Roland = 5 };

const std::vector<Option> plasticWorkplaces = {"Sito", "Ofset", "Bodování", "Indigo", "Roland"};
const std::vector<Option> paperWorkplaces = {"Sito", "Ofset", "Indigo", "Roland"};
const std::vector<Option> colourSystems = {"CMY", "PANTONE"};

// Cancel is the default button and whatever is not Ok counts as a no, so a hasty Enter does not
// confirm.
bool asks(int message) {
    return prompter().ask({.text = messageText(messages, message),
                           .title = "Dotaz",
                           .icon = MessageIcon::Question,
                           .buttons = {Answer::Ok, Answer::Cancel},
                           .defaultButton = Answer::Cancel}) == Answer::Ok;
}

// The names must equal those given with named() in entries(), since showPage finds the page by
// them. A new PlanPage needs a case here and a page there; until then it falls to "plast" after
// the switch.
QString pageName(PlanPage page) {
    switch (page) {
    case PlanPage::Plastics: return "plast";
    case PlanPage::Paper: return "papir";
    case PlanPage::ReducedPlastics: return "m3";
    case PlanPage::Overproduction: return "nadp";
    }
    return "plast";
}

} // namespace

stkorvamat::stkorvamat(const EntryCall& call)
    : stkorvabase(call, {.caption = "Plánování spotřeby materiálu",
                         .lokace = "TI",
                         .skartlok = "SI",
                         .smena = false,
                         .person = false}) {}

// Shows the window and turns its outcome into the state action's answer: true lets the action go
// on, false stops it, and heldDocumentResult goes back when the save has split the order. If no
// window is created, the answer is true and nothing is shown.
Value stkorvamat::planFor(StateActionCall& call) {
    const std::shared_ptr<stkorvamat> window =
        Window::create<stkorvamat>(EntryCall{"_okno", call.document, {}});
    if (!window)
        return true;
    const Value result = window->showModal();
    // A result that is not a logical value counts as a refusal, the same as false.
    if (!result.is(ValueType::Logical) || !result.logical())
        return false;
    // newOrder_ is set by uloz after a split save. Without it, or without a change to write the
    // header into, the plan is finished here.
    if (!window->newOrder_ || !call.change)
        return true;
    call.change->pohbdata = *window->newOrder_;
    return heldDocumentResult;
}

Layout stkorvamat::entries() {
    Spinner& toProcess = field<Spinner>("vdnaklad", values_.toProcess);
    // The amount is held between 1 and the order's run. The upper bound is itself at least 1,
    // because std::clamp needs its bounds in order: with a run of 0 both bounds are 1 and the
    // amount becomes 1, and with a run of 5000 an entry of 6000 becomes 5000.
    toProcess.increment(100).mask(issueMask).width(9).valid([this]() -> Verdict {
        const Decimal run = dokldata()[sypohb::kssest];
        values_.toProcess = std::clamp(values_.toProcess, Decimal(1), std::max(run, Decimal(1)));
        const bool bySheet = countsSheetsByCards(dokldata()[sypohb::kodsest]);
        // Both plastic minimums are derived again from the amount whenever this check runs, so a
        // minimum typed earlier is overwritten.
        values_.plast.front.minimum =
            minimumSheets(values_.toProcess, values_.plast.frontCoefficient, bySheet);
        values_.plast.back.minimum = minimumSheets(values_.toProcess, values_.plast.backCoefficient, bySheet);
        return true;
    });
    return Column{
        Row{"\\<Zpracovat", toProcess, field("mjedn1", mjedn1_).width(6).readOnly(true),
            "Termín \\<dokončení", field("spldat", values_.completion),
            field("Check1", drawsOverproduction_).caption("Čerpat z nadprodukce").changed([this] {
                // The checkbox takes part in the choice of page, so the page is chosen again at
                // once; otherwise the old one would stay in view.
                showPage(shownPage());
            }),
            spacer()},
        Pages{
            Page{"Plasty", plasticsPage()}.named("plast"),
            Page{"Papír", paperPage()}.named("papir"),
            Page{"Plast a folie", reducedPage()}.named("m3"),
            Page{"Nadprodukce", overproductionPage()}.named("nadp"),
        }
            .withoutTabs()
            .named("typ"),
    };
}

// Builds a code box with a "..." button that opens the item list. The code is held by reference
// and must outlive the form, which is why callers pass members of values_. The accepted callback
// is optional and runs after a successful check, when it may rely on the code already being
// completed.
Layout stkorvamat::codeField(const QString& name, QString& code, const QString& filter, bool atMainStore,
                             std::function<void()> accepted) {
    // Capturing path by value copies the text, so the callbacks stay valid after a temporary name
    // passed by the caller is gone.
    const QString& path = name;
    return Row{
        field(name, code)
            .upper()
            .length(15)
            .width(16)
            .valid([this, path, &code, filter, accepted]() -> Verdict {
                // An empty code passes the check too, so accepted can run with nothing in the
                // field and has to test for that itself.
                const Verdict verdict = takeCode(path, code, filter);
                if (verdict && accepted)
                    accepted();
                return verdict;
            }),
        button(name + "btn", "...",
               [this, path, filter, atMainStore] {
                   // The control is looked up by name at the click, because it does not exist yet
                   // while the layout is being built.
                   Control& target = control(path);
                   target.setFocus();
                   showStockItems(unit(), target,
                                  {.caption = "Číselník zásob",
                                   .filter = filter,
                                   .location = atMainStore ? QString("01") : lokace()});
               })
            .withoutValidation()
            .tabStop(false),
    };
}

// Tries the code in a fixed order: empty passes, then the exact code, then the first item that
// begins with it. The exact test must come before the prefix test, so that a full code is accepted
// as it stands. If the item file holds "AB12" and "AB15", typing "AB1" gives "AB12", while "AB15"
// stays "AB15".
Verdict stkorvamat::takeCode(const QString& path, QString& code, const QString& filter) {
    const QString typed = code.trimmed();
    if (typed.isEmpty())
        return true;
    if (stockItem(unit(), typed))
        return true;
    // The start of a code stands for the first item it begins, which the field then names whole.
    Cursor cards = unit().open(skcisl::table, "kod");
    if (cards.seek(Prefix{typed})) {
        code = QString(cards[skcisl::kod]).trimmed();
        return true;
    }
    // Nothing begins with the typed text, so the list is offered and the entry is not accepted in
    // this pass.
    showStockItems(unit(), control(path),
                   {.caption = "Číselník zboží", .filter = filter, .location = lokace()});
    return false;
}

TextBox& stkorvamat::countField(const QString& name, Decimal& value) {
    return field(name, value).mask(countMask).width(9);
}

// Adds to a count field the question whether a count below the order's run is meant. With a run of
// 5000 and a count of 4800, Ok keeps 4800 and Cancel raises it to 5000; a count of 5000 or more
// raises no question. The code and count are held by reference, so the question sees their values
// at that moment.
TextBox& stkorvamat::countBelowRun(const QString& name, const QString& code, Decimal& value, bool onClick) {
    // A line without a material has no count to ask about, and a count left as it was is not asked again.
    const auto ask = [this, &code, &value] {
        const Decimal run = dokldata()[sypohb::kssest];
        if (!code.trimmed().isEmpty() && run > value && !asks(belowMinimumQuestion))
            value = run;
    };
    // The contact chip and the holograms ask at each click into their count instead, whether or not it has
    // changed, and not when it is left.
    if (onClick)
        return countField(name, value).clicked(ask);
    return countField(name, value).validIfModified(ask);
}

Layout stkorvamat::colourFields(const QString& system, const QString& count, Colours& colours) {
    return Row{field<OptionGroup>(system, colours.system).options(colourSystems).horizontal(),
               field<Spinner>(count, colours.count).range(0, 3).width(4)};
}

// Looks up the spare sheets for the run and workplace, and leaves the allowance alone where the
// unit keeps no such table. Screen and offset use the colour class of the order's given side,
// Roland does so when byRoland is set, and tacking changes nothing. Unless replacesAlways is set,
// the found figure can only raise the allowance: with 50 entered, a found 30 leaves 50 and a found
// 80 gives 80. With replacesAlways, 30 replaces 50.
void stkorvamat::refreshAllowance(Decimal& allowance, int workplace, SheetSide side, bool replacesAlways,
                                  bool byRoland) {
    if (!keepsSheetAllowances(unit()))
        return;
    const Decimal run = dokldata()[sypohb::kssest];
    if (workplace == Digital) {
        // Digital printing ignores the side and replacesAlways: its figure replaces the allowance
        // even when it is lower.
        allowance = sheetAllowance(unit(), digitalPressClass, run);
        return;
    }
    if (workplace != Screen && workplace != Offset && !(byRoland && workplace == Roland))
        return;
    const Decimal found = sheetAllowance(unit(), colourClassOf(unit(), order(), side), run);
    if (replacesAlways || found > allowance)
        allowance = found;
}

Layout stkorvamat::plasticsPage() {
    PlasticsValues& p = values_.plast;
    // Recalculates a sheet minimum when the cards per sheet change. The return type is written out
    // because a lambda would otherwise deduce a value and try to copy the control instead of
    // passing on the reference.
    const auto coefficient = [this](const QString& name, int& value, SheetLine& line,
                                    SheetLine& other) -> Control& {
        return field<Spinner>(name, value).range(0, 99).width(5).valid([this, &value, &line, &other] {
            const Decimal run = dokldata()[sypohb::kssest];
            const bool bySheet = countsRunSheetsByCards(dokldata()[sypohb::kodsest]);
            // A zero minimum marks a line as not in use, and the main plastic goes before the
            // other one. With minimums 0 and 200 the second is recalculated; with 150 and 200 just
            // the first; with both zero nothing changes, so no count appears for a material that
            // was not planned.
            if (!line.minimum.isZero())
                line.minimum = minimumSheets(run, value, bySheet);
            else if (!other.minimum.isZero())
                other.minimum = minimumSheets(run, value, bySheet);
            return true;
        });
    };
    // Keeps the three parts of a counted material apart, so that the forms below can set them in
    // separate columns.
    struct Counted {
        Layout code, count, allowance;
    };
    // Builds the fields of one counted material under related names: "hot" is the code, "hot1" the
    // count and "hot2" the allowance.
    const auto counted = [this](const QString& name, CountLine& line, const QString& filter) {
        std::function<void()> accepted;
        // The two chips get no count filled in from the run. Their count stays zero until it is
        // typed, and uloz asks about a chip whose count and allowance add up to zero.
        if (name != u"bcip" && name != u"kcip")
            accepted = [this, &line] {
                // The run is filled in just where the count is still zero, so a count already
                // typed or loaded survives a change of code.
                if (!line.code.trimmed().isEmpty() && line.count.isZero())
                    line.count = dokldata()[sypohb::kssest];
            };
        // The prefix "holo" covers both holograms, "holo" and "holoa".
        const bool asksOnClick = name == u"kcip" || name.startsWith(u"holo");
        return Counted{codeField(name, line.code, filter, true, accepted),
                       countBelowRun(name + "1", line.code, line.count, asksOnClick),
                       countField(name + "2", line.allowance)};
    };
    const Counted contactless = counted("bcip", p.contactless, chips),
                  contact = counted("kcip", p.contact, chips), hot = counted("hot", p.hotstamp, foils),
                  hota = counted("hota", p.hotstamp2, foils), holo = counted("holo", p.hologram, holograms),
                  holoa = counted("holoa", p.hologram2, holograms);
    return Column{
        Form{
            columnHeadings(
                {"Přední strana", "Nutné min.", "Rezerva", "Zadní strana", "Nutné min.", "Rezerva"}),
            {"\\<Plast", codeField("pplast", p.front.code, plastics, true),
             countField("pplast1", p.front.minimum).valid([this, &p] {
                 // This is the one call that passes byRoland as true. With Roland chosen, the
                 // front allowance is looked up when this minimum is checked, not when the
                 // workplace changes.
                 refreshAllowance(p.front.allowance, p.frontWorkplace, SheetSide::Front, false, true);
                 return true;
             }),
             countField("pplast2", p.front.allowance), codeField("zplast", p.back.code, plastics, true),
             countField("zplast1", p.back.minimum).valid([this, &p] {
                 refreshAllowance(p.back.allowance, p.backWorkplace, SheetSide::Back, false, false);
                 return true;
             }),
             countField("zplast2", p.back.allowance)},
            {"\\<Overlay", codeField("pover", p.overlayFront, overlays, true), "", "",
             codeField("zover", p.overlayBack, overlays, true)},
            {"O\\<st.plast", codeField("pop", p.otherFront.code, otherPlastics, true),
             countField("pop1", p.otherFront.minimum), countField("pop2", p.otherFront.allowance),
             codeField("zop", p.otherBack.code, otherPlastics, true), countField("zop1", p.otherBack.minimum),
             countField("zop2", p.otherBack.allowance)},
            {"Barvy/barevnost", colourFields("pbarvy", "pbarevnost", p.frontColours), "", "",
             colourFields("zbarvy", "zbarevnost", p.backColours)},
            {"Karet na šitu", coefficient("pkoef", p.frontCoefficient, p.front, p.otherFront), "", "",
             coefficient("zkoef", p.backCoefficient, p.back, p.otherBack)},
            {"\\<Mg.páska", codeField("mp", p.tape, tapes, true)},
        },
        Row{"Plasty čerpá",
            field<OptionGroup>("psklad", p.frontWorkplace)
                .options(plasticWorkplaces)
                .horizontal()
                .changed([this, &p] {
                    refreshAllowance(p.front.allowance, p.frontWorkplace, SheetSide::Front, false, false);
                }),
            spacer(), "zadní strana",
            field<OptionGroup>("zsklad", p.backWorkplace)
                .options(plasticWorkplaces)
                .horizontal()
                .changed([this, &p] {
                    refreshAllowance(p.back.allowance, p.backWorkplace, SheetSide::Back, false, false);
                }),
            spacer()},
        Row{
            Form{
                columnHeadings({"Kód", "Nutné min.", "Rezerva"}),
                {"\\<Bezkontaktní čip", contactless.code, contactless.count, contactless.allowance},
                {"\\<Hotstamp 1", hot.code, hot.count, hot.allowance},
                {"\\<Hologram 1", holo.code, holo.count, holo.allowance},
                {"\\<Vkládaný plast", codeField("meziplast", p.inserted, insertedPlastics, true)},
                {"O\\<bal", codeField("obal1", p.packaging[0].code, packaging, true),
                 countField("mobal1", p.packaging[0].quantity)},
            },
            Form{
                columnHeadings({"Kód", "Nutné min.", "Rezerva"}),
                {"\\<Kontaktní čip", contact.code, contact.count, contact.allowance},
                {"Hotstamp \\<2", hota.code, hota.count, hota.allowance},
                {"Hologram 2", holoa.code, holoa.count, holoa.allowance},
                {"", codeField("meziplast1", p.inserted2, insertedPlastics, true)},
                {"", codeField("obal2", p.packaging[1].code, packaging, true),
                 countField("mobal2", p.packaging[1].quantity)},
                {"", codeField("obal3", p.packaging[2].code, packaging, true),
                 countField("mobal3", p.packaging[2].quantity)},
            },
        },
    };
}

// Tells whether the ordered item's code begins with "KI". The paper page then counts cards per
// sheet, shows the overlay and tape fields and hides its second to fourth papers; otherwise it
// asks into how many parts the paper is divided.
bool stkorvamat::isPaperByCards() const {
    return QString(dokldata()[sypohb::kodsest]).startsWith(u"KI");
}

Layout stkorvamat::paperPage() {
    PaperValues& p = values_.papir;
    // The tests are passed on as functions, so the form can evaluate them against the current
    // order instead of fixing the answer when the layout is built.
    const auto byCards = [this] { return isPaperByCards(); };
    const auto byParts = [this] { return !isPaperByCards(); };
    std::vector<Row> rows{
        {"", label("Kód"), label("Nutné min."), label("Rezerva"), label("Papír čerpá"),
         label([this] { return isPaperByCards() ? QString("Počet karet") : QString("Papír se dělí"); }), ""},
    };
    // The suffixes make the control names of the four papers: "papir", "papira", "papirb",
    // "papirc". The first workplace field is "papsklad" and not "psklad", because the front
    // workplace on the plastics page already has that name and controls are found by name.
    const QString suffixes[] = {"", "a", "b", "c"};
    for (int index = 0; index < 4; ++index) {
        PaperLine& line = p.papers[index];
        const QString name = "papir" + suffixes[index];
        Row row{index == 0 ? "Pa\\<pir" : "Papir",
                codeField(name, line.code, papers),
                countField(name + "1", line.minimum),
                countField(name + "2", line.allowance),
                field<OptionGroup>((index == 0 ? "papsklad" : "psklad") + suffixes[index], line.workplace)
                    .options(paperWorkplaces)
                    .horizontal(),
                field<Spinner>("pdeleni" + suffixes[index], line.division).range(0, 999).width(5),
                label([this] { return isPaperByCards() ? QString("na šitu") : QString("na ... dílů"); })};
        // The first paper is needed in both modes and so stays visible.
        if (index > 0)
            row.visible(byParts);
        rows.push_back(row);
    }
    Form overlays_{{"Overlay (líc)", codeField("papover", p.overlayFront, overlays)},
                   {"Overlay (rub)", codeField("pazover", p.overlayBack, overlays)},
                   {"Mg.páska", codeField("pamp", p.tape, tapes)}};
    overlays_.visible(byCards);
    return Column{
        Row{Form(rows), spacer()},
        overlays_,
        Form{{"Přední strana barvy/barevnost", colourFields("papbarvy", "papbarevnost", p.frontColours)},
             {"Zadní strana barvy/barevnost", colourFields("pazbarvy", "pazbarevnost", p.backColours)}},
    };
}

Layout stkorvamat::reducedPage() {
    ReducedValues& p = values_.m3;
    const Form materials{
        columnHeadings({"Kód", "Nutné min.", "Rezerva"}),
        {"Plast", codeField("m3pplast", p.plastic.code, plastics),
         countField("m3pplast1", p.plastic.minimum).valid([this, &p] {
             const Decimal minimum = minimumSheets(dokldata()[sypohb::kssest], values_.plast.frontCoefficient,
                                                   countsSheetsByCards(dokldata()[sypohb::kodsest]));
             // The question comes up only for an entry below the minimum, as the comparison is
             // tested first. Ok keeps the lower figure and Cancel lifts it to the minimum.
             if (p.plastic.minimum < minimum && !asks(belowMinimumQuestion))
                 p.plastic.minimum = minimum;
             return true;
         }),
         countField("m3pplast2", p.plastic.allowance)},
        {"Overlay ", codeField("m3pover", p.overlay, overlays)},
        {"Folie", codeField("m3zover", p.foil, overlays)},
        {"Mg.páska", codeField("m3mp", p.tape, tapes)},
        {"Barvy/barevnost", colourFields("m3pbarvy", "m3pbarevnost", p.colours)},
        {"Karet na šitu", field<Spinner>("m3pkoef", p.coefficient).range(0, 99).width(5)},
    };
    return Column{
        Row{materials, spacer()},
        Row{"Plasty čerpá",
            field<OptionGroup>("m3psklad", p.workplace)
                .options(plasticWorkplaces)
                .horizontal()
                .changed([this, &p] {
                    // Here replacesAlways is true, so choosing screen or offset can also lower the
                    // allowance, unlike on the plastics page.
                    refreshAllowance(p.plastic.allowance, p.workplace, SheetSide::Front, true, false);
                }),
            spacer()},
    };
}

// Completes a job from its first letters and reads the stock of that batch. The first match in the
// index order is taken, so a short beginning may name another job than the one meant. A job that
// is not found is still accepted with its text unchanged, but its stock is then 0 and issueCheck
// refuses a positive issue.
Verdict stkorvamat::takeJob(BatchLine& line, const QString& code, const QString& location) {
    // Cleared before the search, so that the stock of the previous job does not remain when
    // nothing is found.
    line.stock = 0;
    Cursor states = unit().open(skstsc::table, "lcislo");
    for (const Record& state : states.startingWith(location, code, Prefix{line.job.trimmed()})) {
        line.job = QString(state[skstsc::scislo]).trimmed();
        line.stock = state[skstsc::stav];
        break;
    }
    return true;
}

// Checks the white card's code and reads its stock. Unlike takeJob it reads the figure for the
// whole item, not for a batch, and unlike takeCode it does not try the beginning of a code: an
// unknown code opens the list. An empty code is accepted with a stock of 0.
Verdict stkorvamat::takeWhiteCards() {
    OverproductionValues& p = values_.nadp;
    p.white.stock = 0;
    if (p.whiteCode.trimmed().isEmpty())
        return true;
    if (const std::optional<Record> card = stockItem(unit(), p.whiteCode)) {
        p.whiteCode = QString((*card)[skcisl::kod]).trimmed();
        p.white.stock = stockFigures(unit(), overproductionLocation, p.whiteCode).actual;
        return true;
    }
    showStockItems(unit(), control("bk"),
                   {.caption = "Číselník zboží", .filter = whiteCards, .location = overproductionLocation});
    return false;
}

// Holds an issue between zero and the stock last read into the line. With a stock of 120, an issue
// of 120 passes, while 121 and -1 are refused, each with its own message.
Verdict stkorvamat::issueCheck(const BatchLine& line) {
    if (line.issue > line.stock) {
        stop(beyondStockRefusal);
        return false;
    }
    if (line.issue < 0) {
        stop(negativeRefusal);
        return false;
    }
    return true;
}

Layout stkorvamat::overproductionPage() {
    OverproductionValues& p = values_.nadp;
    const auto stock = [](const QString& name, Decimal& value) -> TextBox& {
        return field(name, value).mask(issueMask).width(9).readOnly(true);
    };
    // The line is captured by reference, so the check compares with the stock that the job field
    // has read since the form was built.
    const auto issue = [this](const QString& name, BatchLine& line) -> TextBox& {
        return field(name, line.issue).mask(issueMask).width(9).valid([this, &line] {
            return issueCheck(line);
        });
    };
    std::vector<Row> rows{columnHeadings({"Číslo zakázky", "Stav", "Výdej"})};
    // Adds three batch rows for one item code. The suffix and row number form the control names,
    // so the second group's third row has "zakII3", "stavII3" and "vydII3". The caption stands on
    // the first row alone.
    const auto batches = [&](const QString& caption, const QString& suffix, std::array<BatchLine, 3>& lines,
                             const QString& code) {
        for (int index = 0; index < 3; ++index) {
            BatchLine& line = lines[index];
            const QString number = suffix + QString::number(index + 1);
            rows.push_back(
                Row{index == 0 ? caption : QString(),
                    field("zak" + number, line.job).length(30).width(24).valid([this, &line, code] {
                        return takeJob(line, code, overproductionLocation);
                    }),
                    stock("stav" + number, line.stock), issue("vyd" + number, line)});
        }
    };
    batches("Nadprodukce I.", "I", p.first, overproductionI);
    batches("Nadprodukce II.", "II", p.second, overproductionII);
    rows.push_back(Row{
        "Bílé karty",
        Row{field("bk", p.whiteCode).upper().length(15).width(16).valid([this] { return takeWhiteCards(); }),
            button("Command3", "...",
                   [this] {
                       Control& code = control("bk");
                       code.setFocus();
                       showStockItems(unit(), code,
                                      {.caption = "Číselník zásob",
                                       .filter = whiteCards,
                                       .location = overproductionLocation});
                   })
                .withoutValidation()},
        stock("stavbk", p.white.stock), issue("vydbk", p.white)});
    // Customer cards have a single row and are sought at their own location, not at the one used
    // for the rows above.
    rows.push_back(Row{"Zákaznické karty",
                       field("zakzk", p.customer.job).upper().length(30).width(24).valid([this] {
                           return takeJob(values_.nadp.customer, customerCards, customerCardLocation);
                       }),
                       stock("stavzk", p.customer.stock), issue("vydzk", p.customer)});
    return Row{Form(rows), spacer()};
}

// Needs the form's controls to exist, so it is called from opened() and from the checkbox, not
// while plndata loads the values.
void stkorvamat::showPage(PlanPage page) {
    control<PageFrame>("typ").showPage(pageName(page));
}

// Empties the plan by assigning to the members in place, so the references held by the fields and
// callbacks stay valid. The page, the product's unit and newOrder_ are not touched.
void stkorvamat::nuluj() {
    values_ = PlanValues{};
    slots_ = ItemSlots{};
    drawsOverproduction_ = false;
}

// Loads the stored plan of the order. Clearing comes first, so that without an order the form is
// empty and does not show the previous plan.
void stkorvamat::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    LoadedPlan loaded = loadPlan(unit(), dokldata());
    page_ = loaded.page;
    values_ = std::move(loaded.values);
    // The slots are not edited in this form; they are kept from the load so that uloz can pass
    // them to the save with the changed values.
    slots_ = loaded.slots;
    // A planned line that waits at another workplace than the plan draws from is not the plan's: the save
    // would add a second line of the material beside it, and both would be issued.
    if (!slots_.elsewhere.isEmpty()) {
        // Lends the list of lines under the name "radky" while the message text is put together.
        // The variable has to live until messageText has run, and the end of the block takes it
        // back.
        const Scope lent{{"radky", slots_.elsewhere.join("\r")}};
        prompter().ask({.text = messageText(messages, linesElsewhereNotice),
                        .title = "Upozornění",
                        .icon = MessageIcon::Warning});
    }
    // The unit shown beside the amount is that of the ordered item, and is blank when the item is
    // not found.
    const std::optional<Record> product = stockItem(unit(), dokldata()[sypohb::kodsest]);
    mjedn1_ = product ? QString((*product)[skcisl::mjedn]) : QString();
}

void stkorvamat::opened() {
    showPage(shownPage());
}

// Asks about chips without a count, then saves the plan. False means that nothing more is done and
// the reason has been shown or the user has declined; true means saved, with or without a split.
bool stkorvamat::uloz() {
    const PlasticsValues& p = values_.plast;
    // Both questions are asked whatever the first answer is.
    bool goesOn = true;
    // The count and allowance are added together, so a chip with a count of 0 and an allowance of
    // 50 raises no question.
    if (!p.contactless.code.trimmed().isEmpty() && (p.contactless.count + p.contactless.allowance).isZero())
        goesOn = asks(noContactlessCountQuestion) && goesOn;
    // asks() stands to the left of && on purpose: with goesOn first, a Cancel to the first
    // question would skip this one.
    if (!p.contact.code.trimmed().isEmpty() && (p.contact.count + p.contact.allowance).isZero())
        goesOn = asks(noContactCountQuestion) && goesOn;
    if (!goesOn)
        return false;

    const PlanSaveOutcome outcome = savePlan(unit(), {.order = order(),
                                                      .page = shownPage(),
                                                      .values = values_,
                                                      .slots = slots_,
                                                      .serial = dokldata()[sypohb::vcislo]});
    switch (outcome.state) {
    case PlanSaveOutcome::Saved: return true;
    // A split is a successful save as well. The new header is kept here because planFor reads it
    // after the window has closed.
    case PlanSaveOutcome::Split: newOrder_ = outcome.newHeader; return true;
    case PlanSaveOutcome::UnknownCode: {
        // The code is lent under the name "kod" before stop() is called, so that it is there when
        // the refusal is shown.
        const Scope lent{{"kod", outcome.code}};
        stop(unknownCodeRefusal);
        return false;
    }
    case PlanSaveOutcome::NoMainItem: stop(noMainItemRefusal); return false;
    case PlanSaveOutcome::Refused: {
        // The refused lines are joined into one text with a line break between them, since the
        // message takes a single variable.
        const Scope lent{{"radky", outcome.refusedLines.join("\r")}};
        stop(refusedLinesRefusal);
        return false;
    }
    case PlanSaveOutcome::NoOrder: refuse(1); return false;
    }
    return false;
}

} // namespace tavelorn
