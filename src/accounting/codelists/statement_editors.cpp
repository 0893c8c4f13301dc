/*
 * Lays out the forms that define accounting statements, the links and sum rows that fill their
 * cells, and financial analyses with their items. Links and sum rows bound their row and column
 * spinners by the size of the statement that the row names: sizeOf reads it, and limitCell or
 * limitSource sets the ranges, first from initform and again from the statement combo. Both look
 * up spinners that fields() creates, so the controls must exist by then. Analysis items instead
 * open and close fields by whether the row names an account.
 */
#include "accounting/codelists/statement_editors.h"

#include "accounting/codelists/controls.h"
#include "handles/ucfanl.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"

namespace tavelorn {
namespace {

/// The statement that a row names, from the pick list of statements.
maincombo& statementCombo(const Unit& unit, Field<QString> statement) {
    return field<maincombo>(statement)
        .from(unit, ucvyka::table, "vykaz", {ucvyka::vykaz, ucvyka::popis})
        .width(12);
}

/// The size of the statement that a row names; nothing when there is no such statement.
std::optional<std::pair<int, int>> sizeOf(const Unit& unit, const QString& statement) {
    // The cursor is local, so the sizes are copied out as plain numbers before it goes. A
    // statement found with size 0 gives a pair of zeros, which callers can tell from nothing.
    Cursor statements = unit.open(ucvyka::table, "vykaz");
    if (!statements.seek(statement))
        return std::nullopt;
    return std::pair{int(statements[ucvyka::maxr]), int(statements[ucvyka::maxs])};
}

} // namespace

Layout ucvyed::fields() {
    // A size of 0 is accepted for rows and columns; limitCell reads it as not given yet.
    return Form{
        {"\\<Kód výkazu", field(ucvyka::vykaz).upper().enabled(!aktdokl)},
        {"P\\<opis", field(ucvyka::popis).width(40).stretch(1)},
        {"Počet řá\\<dků", field(ucvyka::maxr).range(0, 9999)},
        {"Počet slo\\<upců", field(ucvyka::maxs).range(0, 99)},
        {"Způsob zaokrou\\<hlování", roundingMethod(ucvyka::zaokrtyp)},
        {"Počet d\\<es.míst pro zaokrouhlení", roundingStep(record(), ucvyka::zaokr)},
        {"\\<Doplňková akce", field(ucvyka::postakce).width(50).stretch(1)},
        {field(ucvyka::zaokrpo).caption("Zaokrouhlovat po součtech")},
    };
}

Layout ucvped::fields() {
    // The ranges 1 to 100 and 1 to 10 hold until limitCell sets those of the statement. The
    // correction is shown but cannot be edited here.
    return Column{
        Form{
            {"Účetní \\<výkaz", statementCombo(unit(), ucvypo::vykaz).valid([this] { limitCell(); })},
            {"Číslo úč\\<tu", accountCombo(unit(), ucvypo::ucetno)},
            {"Číslo řá\\<dku", field<Spinner>(ucvypo::radek).range(1, 100)},
            {"Číslo sl\\<oupce", field<Spinner>(ucvypo::sloupec).range(1, 10)},
        },
        kindsOfAmount(),
        Form{{"Ko\\<rekce", field(ucvypo::korekce).enabled(false)}},
    };
}

Layout ucvped::kindsOfAmount() {
    // The groups store the number of the chosen option, counted from 1 in the order listed, so
    // reordering the options would change the meaning of saved rows.
    return Row{
        Group{"Částka", field<OptionGroup>(ucvypo::typcastky)
                            .options({"Součet \\<Má dáti", "Součet D\\<al", "S\\<oučet ( Má dáti - Dal )"})},
        Group{"Období", field<OptionGroup>(ucvypo::typsouctu)
                            .options({"Počát\\<eční stav", "O\\<brat", "Ko\\<nečný stav"})},
        Group{"Zpracování", field<OptionGroup>(ucvypo::typzprac)
                                .options({"Přičíst vždy", "Přičíst je-li > 0", "Odečíst je-li > 0",
                                          "Odečíst vždy", "Přičíst je-li < 0", "Odečíst je-li < 0"})},
    };
}

void ucvped::initform() {
    // An older row may lack what a new one starts with; both get the same.
    Record& row = record();
    // Zero means not set, so a value already chosen is kept.
    const auto fill = [&row](Field<int> field, int value) {
        if (row[field] == 0)
            row.set(field, value);
    };
    fill(ucvypo::radek, 1);
    fill(ucvypo::sloupec, 1);
    // Together these three add the closing balance, debit less credit, whatever its sign.
    fill(ucvypo::typcastky, 3);
    fill(ucvypo::typsouctu, 3);
    fill(ucvypo::typzprac, 1);
    limitCell();
}

void ucvped::limitCell() {
    // A statement not chosen yet, or one whose size is not given yet, allows a common size.
    const auto size = sizeOf(unit(), record()[ucvypo::vykaz]);
    // Rows and columns fall back separately: a statement of 40 rows with no column count gives
    // rows 1 to 40 and columns 1 to 10.
    const int rows = size && size->first > 0 ? size->first : 100;
    const int columns = size && size->second > 0 ? size->second : 10;
    control<Spinner>(ucvypo::radek).range(1, rows);
    control<Spinner>(ucvypo::sloupec).range(1, columns);
}

Layout ucvsed::fields() {
    // limitSource narrows the source row and column; the target in sumrad and sumsl keeps the full
    // ranges set here.
    return Form{
        {"Účetní \\<výkaz", statementCombo(unit(), ucvysu::vykaz).valid([this] { limitSource(); })},
        {"Řá\\<dek", field<Spinner>(ucvysu::radek).range(1, 9999)},
        {"Sl\\<oupec", field<Spinner>(ucvysu::sloupec).range(0, 99)},
        {"S\\<oučtový řádek", field<Spinner>(ucvysu::sumrad).range(1, 9999)},
        {"Souč\\<tový sloupec", field<Spinner>(ucvysu::sumsl).range(0, 99)},
        {"Typ zpracování",
         field<OptionGroup>(ucvysu::typzprac).options({"Př\\<ičíst", "Od\\<ečíst"}).horizontal()},
        {"Ú\\<roveň zpracování", field<Spinner>(ucvysu::uroven).range(0, 999)},
        {field(ucvysu::bezkor).caption("\\<Bez korekce")},
    };
}

void ucvsed::initform() {
    // The run subtracts whatever is not 1, so a new row must not start as a subtraction unseen.
    if (!aktdokl)
        record().set(ucvysu::typzprac, 1);
    limitSource();
}

void ucvsed::limitSource() {
    const auto size = sizeOf(unit(), record()[ucvysu::vykaz]);
    // A statement of 40 rows and 6 columns gives rows 1 to 40 and columns 0 to 6. Column 0 is
    // allowed here, unlike in limitCell, and the full range of 99 columns applies when the
    // statement is not found.
    const int rows = size && size->first > 0 ? size->first : 9999;
    const int columns = size ? size->second : 99;
    control<Spinner>(ucvysu::radek).range(1, rows);
    control<Spinner>(ucvysu::sloupec).range(0, columns);
}

Layout ucfanled::fields() {
    return Form{
        {"\\<Kód analýzy", field(ucfanl::analyza)},
        {"P\\<opis", field(ucfanl::popis).width(40).stretch(1)},
    };
}

Layout ucfapled::fields() {
    // Day and month accept 0 as well. The way of dating is open just for a row that names an
    // account, since a planned item has its date from the day and month fields.
    return Form{
        {"\\<Kód analýzy", field<maincombo>(ucfapl::analyza)
                               .from(unit(), ucfanl::table, "analyza", {ucfanl::analyza, ucfanl::popis})
                               .width(12)},
        {"Kód p\\<oložky", field(ucfapl::kod)},
        {"Popis", field(ucfapl::popis).width(40).stretch(1)},
        {"Číslo úč\\<tu", accountCombo(unit(), ucfapl::ucetno)},
        {"Částk\\<a", field(ucfapl::castka)},
        {"\\<Den", field<Spinner>(ucfapl::den).range(0, 31).enabled([this] { return hasOwnDay(); }),
         "\\<Měsíc", field<Spinner>(ucfapl::mesic).range(0, 12).enabled([this] { return hasOwnDay(); })},
        {"Účetní strana",
         field<OptionGroup>(ucfapl::stavstr).options({"Příj\\<em", "Výde\\<j"}).horizontal()},
        {"Typ zpracování", field<OptionGroup>(ucfapl::typakce)
                               .options({"Zpracovat ke dni zaúčtování", "Zpracovat ke dni splatnosti",
                                         "Zpracovat ke stanovenému dni"})
                               .enabled([this] { return takesAccount(); })},
        {"Podmínka omezující zpracování", field(ucfapl::fapodm).width(50).stretch(1)},
        {"", "(&=účetní deník, @=hlavičky doklady)"},
    };
}

void ucfapled::initform() {
    if (aktdokl)
        return;
    // The first options are income and dating by the posting day. A new row names no account yet,
    // so its day and month are open all the same.
    record().set(ucfapl::stavstr, 1);
    record().set(ucfapl::typakce, 1);
}

bool ucfapled::takesAccount() const {
    return !record()[ucfapl::ucetno].isEmpty();
}

bool ucfapled::hasOwnDay() const {
    // Without an account the day is open whatever typakce holds. With one, options 1 and 2 date
    // the lines by posting or due day, so the day and month open just for option 3.
    return !takesAccount() || record()[ucfapl::typakce] == 3;
}

} // namespace tavelorn
