/*
 * Shows the stock card and the prompt that asks what to show. The prompt checks its three fields,
 * remembers them for the run and opens the card window with them. The card window decides from the
 * code, once, whether it shows rod or coil; its layout and its reading of the data both follow
 * that decision. Rod weights are held in a structure that the controls read, coil lines go through
 * a scratch table under the grid.
 */
#include "wire/stock/stock_card_window.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "platform/forms/forms.h"
#include "platform/tables/database.h"
#include "wire/codes/wire_code.h"

namespace tavelorn {
namespace {

namespace listed {
constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> doklad{"DOKLAD"};
constexpr Field<QString> nazev{"NAZEV"};
constexpr Field<Decimal> prijem{"PRIJEM"};
constexpr Field<Decimal> vydej{"VYDEJ"};
} // namespace listed

constexpr int noCodeMessage = 130;
constexpr int badMonthMessage = 131;
constexpr int noLocationMessage = 132;

// The order by DOKLAD puts the opening line, whose series is four blanks, ahead of the document
// series.
Cursor seriesList() {
    const auto field = &FieldDefinition::parse;
    Cursor list = makeScratchTable({field("KOD", "C 20"), field("DOKLAD", "C 4"), field("NAZEV", "C 50"),
                                    field("PRIJEM", "N 12,3"), field("VYDEJ", "N 12,3")},
                                   {{.name = "DOKLAD", .key = "DOKLAD"}});
    list.orderBy("DOKLAD");
    return list;
}

/// What the prompt window asked last, for the next card of this run.
struct LastAsked {
    QString code;
    QString location;
    int month = 0;
};
// One instance serves all prompt windows and lasts until the program ends. Month 0 means that
// nothing has been asked yet.
LastAsked& lastAsked() {
    static LastAsked asked;
    return asked;
}

} // namespace

// The kind is taken from the trimmed code in request_, so request_ must stay declared before
// rodKind_: members are initialised in the order of their declaration. The code may be only a
// beginning, but the material found starts with the same letter, so the kind holds for it too.
qvt03::qvt03(const QString& inJmeno, const QString& inKod, const QString& inLokace, int inMesic)
    : mainform("Karta zásob", inJmeno),
      request_{inKod.trimmed(), inLokace.trimmed(), inMesic, session().gdatum.year()},
      rodKind_(isRodCard(request_.code)),
      dokl_(seriesList()) {}

// The pointer to member lets one helper serve every weight of both columns. The inner functions
// capture by value and read rod_ through the window when they are evaluated, as they outlive this
// call.
Layout qvt03::rodPage() {
    const auto weight = [this](const QString& name, Decimal RodColumn::*member, bool pickled) -> Control& {
        return computed(name, [this, member, pickled] {
                   return Value((pickled ? rod_.pickled : rod_.unpickled).*member);
               })
            .decimals(3)
            .width(12);
    };
    // The layers keep no pieces of rod, so its pieces stand at 0 beside each weight.
    const auto pieces = [](const QString& name) -> Control& {
        return computed(name, [] { return Value(Decimal(0)); }).decimals(0).width(6);
    };
    // Each field stands in a column of its own, under its heading.
    const auto row = [&](const char* caption, Decimal RodColumn::*member, const QStringList& names) {
        // The names come in the order pickled weight, pickled pieces, unpickled weight, unpickled
        // pieces; a swapped pair would put a control's name on the wrong value.
        return Row{caption, weight(names[0], member, true), "", pieces(names[1]), "",
                   weight(names[2], member, false), "", pieces(names[3])};
    };
    // The size is cut from the code: "0550" in positions 2 to 5 shows as 5.50. With no material
    // found the code is empty and the size shows as 0.00.
    return Column{
        Form{
            {"Kód", computed("kod", [this] { return Value(kod_); }).width(20)},
            {"Popis", computed("popis", [this] { return Value(popis_); }).width(50)},
            {"Rozměr (mm)", computed("rozmer", [this] { return Value(wirecode::diameterOf(kod_)); }).decimals(2),
             "Jakost", computed("jakost", [this] { return Value(wirecode::gradeOf(kod_)); }).width(10)},
        },
        Form{
            {"", label("Mořený (kg)"), "", label("ks"), "", label("Nemořený (kg)"), "", label("ks")},
            row("Inventura", &RodColumn::opening, {"immnoz", "imks", "inmnoz", "inks"}),
            row("Nákup", &RodColumn::purchase, {"nmmnoz", "nmks", "nnmnoz", "nnks"}),
            row("Expedice", &RodColumn::dispatch, {"emmnoz", "emks", "enmnoz", "enks"}),
            row("Spotřeba výroba", &RodColumn::consumption, {"vmmnoz", "vmks", "vnmnoz", "vnks"}),
            row("Korekce", &RodColumn::correction, {"kmmnoz", "kmks", "knmnoz", "knks"}),
            row("Stav", &RodColumn::closing, {"smmnoz", "smks", "snmnoz", "snks"}),
            row("Ext.mořírna výdej", &RodColumn::outsideIssued, {"evmmnoz", "evmks", "evnmnoz", "evnks"}),
            row("Ext.mořírna příjem", &RodColumn::outsideReceived, {"epmmnoz", "epmks", "epnmnoz", "epnks"}),
            {"Ext.mořírna stav",
             computed("esmnoz", [this] { return Value(rod_.outsideState); }).decimals(3).width(12)},
        },
    };
}

// The heading fields come from the material's code, the grid from the rows that listCoil() puts
// into the scratch table.
Layout qvt03::coilPage() {
    return Column{
        Form{
            {"Kód", computed("kod", [this] { return Value(kod_); }).width(20)},
            {"Popis", computed("popis", [this] { return Value(popis_); }).width(50)},
            {"Rozměr (mm)", computed("rozmer", [this] { return Value(wirecode::diameterOf(kod_)); }).decimals(2),
             "Návin", computed("navin", [this] { return Value(wirecode::windingOf(kod_)); }).width(5),
             "Provedení",
             computed("provedeni", [this] { return Value(wirecode::positions(kod_, 11, 5).trimmed()); })
                 .width(5)},
        },
        grid("dokl")
            .over(dokl_)
            .lines(12)
            .columns({
                column("Typ", listed::doklad).width(5),
                column("Popis", listed::nazev).width(36).stretched(),
                column("Příjem", listed::prijem).mask("999 999 999.999").width(14),
                column("Výdej", listed::vydej).mask("999 999 999.999").width(14),
            })
            .stretch(1),
    };
}

// Only the page of the material's kind is built, so the control names that both pages use, such as
// "kod", occur once in a window.
Layout qvt03::layout() {
    Pages frame{};
    frame.withoutTabs();
    if (rodKind_)
        frame.add(Page{"Válcovaný drát", Column{"Válcovaný drát", rodPage()}}.named("v"));
    else
        frame.add(Page{"Tažený drát", Column{"Tažený drát", coilPage()}}.named("m"));
    return Column{
        frame,
        Buttons{spacer(), button("Command1", "S\\<končit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

// Expects the table empty, as it only adds rows. Moving to the top afterwards leaves the grid on
// the opening line; a card without lines leaves the table empty.
void qvt03::listCoil(const CoilCard& card) {
    for (const SeriesLine& line : card.lines)
        dokl_.insert({{listed::kod, card.code},
                      {listed::doklad, line.series},
                      {listed::nazev, line.name},
                      {listed::prijem, line.receipts},
                      {listed::vydej, line.issues}});
    dokl_.top();
}

// Fills just what the page chosen by rodKind_ displays. An unknown code does not stop the window:
// it opens with an empty code and description.
bool qvt03::init() {
    const Unit stock = Unit::current();
    if (rodKind_) {
        rod_ = rodCard(stock, request_);
        kod_ = rod_.code;
        popis_ = rod_.description;
    } else {
        // The coil card is needed only until its lines are in the scratch table, while the rod
        // card is kept because its controls and rod() read it.
        const CoilCard card = coilCard(stock, request_);
        kod_ = card.code;
        popis_ = card.description;
        listCoil(card);
    }
    return true;
}

qvt03v::qvt03v(const QString& name) : mainform("Karta zásob", name) {}

// Leaving skips the validation of the fields, so the prompt can be closed with them half filled.
Layout qvt03v::layout() {
    return Column{
        Form{
            {"\\<Kód materiálu", field("kod", kod_).upper().length(20)},
            {"Skladová \\<lokace", field("lokace", lokace_).upper().length(2)},
            {"\\<Měsíc", field<Spinner>("mesic", mesic_).spinRange(1, 12)},
        },
        Buttons{spacer(), button("zobraz", "\\<Zobrazit", [this] { show(); }),
                button("Command1", "S\\<končit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

bool qvt03v::init() {
    const LastAsked& last = lastAsked();
    kod_ = last.code;
    lokace_ = last.location;
    // The first prompt of a run offers the month of the working date, later ones the month asked
    // last.
    mesic_ = last.month == 0 ? session().gdatum.month() : last.month;
    return true;
}

// The checks run in the order code, location, month. The first that fails shows its message and
// ends the call, so a refused entry is neither remembered nor opened.
void qvt03v::show() {
    if (kod_.trimmed().isEmpty()) {
        Chyba("QVT", noCodeMessage);
        return;
    }
    if (lokace_.trimmed().isEmpty()) {
        Chyba("QVT", noLocationMessage);
        return;
    }
    if (mesic_ < 1 || mesic_ > 12) {
        Chyba("QVT", badMonthMessage);
        return;
    }
    // Stored before the card opens, so the values are kept even when no material matches the code.
    // The prompt itself is not closed here, and another card can be asked for from it.
    lastAsked() = {kod_.trimmed(), lokace_.trimmed(), mesic_};
    Window::open<qvt03>(QString(), kod_.trimmed(), lokace_.trimmed(), mesic_);
}

} // namespace tavelorn
