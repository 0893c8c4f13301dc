/*
 * Lays out the editors of VAT codes, VAT statements and the sum rows of statements. The choice
 * lists of the code editor read the record whenever they test a row, so they follow the sides
 * ticked at that moment. The sum row editor limits its source row to the size of the chosen
 * statement, both at the start and when the statement field is checked.
 */
#include "accounting/codelists/vat_editors.h"

#include "accounting/codelists/controls.h"
#include "handles/ucdphk.h"
#include "handles/uctype.h"

namespace tavelorn {

Layout ucdped::fields() {
    return Column{
        Form{
            {"\\<Kód DPH", field(ucdphk::dphkod).upper().enabled(!aktdokl)},
            {"P\\<opis", field(ucdphk::popis).width(30).stretch(1)},
        },
        Pages{
            Page{"Základní informace", basicPage()},
            Page{"Složený kód DPH", compositePage()},
            Page{"Hlášení DPH", returnPage()},
        },
    };
}

Layout ucdped::basicPage() {
    // Offers an account only if its `evid` is PH and it allows each side that the code has ticked.
    // With only `md` ticked, an account with `md` alone passes; with both ticked it fails; with
    // neither, the sides do not matter.
    const auto vatAccount = [this](const Record& account) {
        const Record& code = record();
        return account[uctype::evid] == u"PH" && (!code[ucdphk::md] || account[uctype::md]) &&
               (!code[ucdphk::dal] || account[uctype::dal]);
    };
    return Form{
        {"P\\<rocento DPH", field(ucdphk::proc).range(0, 100)},
        {field(ucdphk::md).caption("\\<Nákupní DPH")},
        {field(ucdphk::dal).caption("Pro\\<dejní DPH")},
        {"Číslo účt\\<u", accountCombo(unit(), ucdphk::ucetno, vatAccount)},
        {"Způsob zaokrou\\<hlování", roundingMethod(ucdphk::zpzao)},
        {"Počet d\\<es.míst pro zaokrouhlení", roundingStep(record(), ucdphk::plm)},
    };
}

Layout ucdped::compositePage() {
    // `offered` makes a row test instead of being one: it is called anew for each row, so a test
    // built from the record's marks is never out of date. The combo keeps its own copy of it, as
    // the parameter is gone once this lambda returns.
    const auto codes = [this](Field<QString> code, std::function<RowTest()> offered) -> maincombo& {
        return field<maincombo>(code)
            .from(unit(), ucdphk::table, "dphkod", {ucdphk::dphkod, ucdphk::popis})
            .only([offered](const Record& row) { return offered()(row); })
            .width(5);
    };
    // The composite code follows the ticked sides, while the two linked codes at the end of the
    // form ask for one fixed side each.
    const auto sidesOfCode = [this] { return simpleCodes(record()[ucdphk::md], record()[ucdphk::dal]); };
    const auto documentRounding = [this] { return roundsDocument() && !look; };
    // Records may lack the document rounding fields. The labels are hidden by the same flag as
    // their controls, so that no label is left standing alone.
    const bool keepsDocumentRounding = record().has(ucdphk::doklzaokrdph);
    return Form{
        {"S\\<ložený kód DPH", codes(ucdphk::cdphkod, sidesOfCode)},
        {"Pro\\<cento složeného kódu DPH", field(ucdphk::cproc).range(0, 100)},
        {field(ucdphk::doklzaokrdph)
             .caption("Zaokrouhlit celkové DPH na dokladu")
             .visible(keepsDocumentRounding)},
        {label("Způsob zaokrou\\<hlování doklad.DPH").visible(keepsDocumentRounding),
         roundingMethod(ucdphk::doklzpzao).enabled(documentRounding).visible(keepsDocumentRounding)},
        {label("Počet d\\<es.míst pro zaokrouhlení doklad.DPH").visible(keepsDocumentRounding),
         roundingStep(record(), ucdphk::doklplm).enabled(documentRounding).visible(keepsDocumentRounding)},
        {"Vázané DPH MD", codes(ucdphk::dphkmd, [this] { return simpleCodes(true, false); })},
        {"Vázané DPH Dal", codes(ucdphk::dphkdal, [this] { return simpleCodes(false, true); })},
    };
}

Layout ucdped::returnPage() {
    const auto column = [](Field<int> number) -> TextBox& { return field(number).range(0, 99); };
    return Form{
        {"Číslo kolonky v hlášení DPH základu pro příjem", column(ucdphk::czaklmd)},
        {"Číslo kolonky v hlášení DPH základu pro výdej", column(ucdphk::czakldal)},
        {"Číslo kolonky v hlášení DPH daně pro příjem", column(ucdphk::cdphmd)},
        {"Číslo kolonky v hlášení DPH daně pro výdej", column(ucdphk::cdphdal)},
    };
}

// Only a new code starts with a share of 100 per cent; setting it for an existing one would
// overwrite the stored share.
void ucdped::initform() {
    if (!aktdokl)
        record().set(ucdphk::cproc, Decimal(100));
}

// A code is simple when it names no composite code itself, so these lists never offer a composite
// one as a component. A false argument sets no condition: `simpleCodes(true, false)` takes a code
// with `md` set, whether or not `dal` is set too.
RowTest ucdped::simpleCodes(bool debit, bool credit) const {
    return [debit, credit](const Record& code) {
        return code[ucdphk::cdphkod].isEmpty() && (!debit || code[ucdphk::md]) &&
               (!credit || code[ucdphk::dal]);
    };
}

bool ucdped::roundsDocument() const {
    // The field is looked for before it is read, so a record without it counts as not rounding the
    // document.
    return record().has(ucdphk::doklzaokrdph) && record()[ucdphk::doklzaokrdph];
}

Layout ucvdphed::fields() {
    return Form{
        {"\\<Kód výkazu", field(ucvdph::vykazdph).upper().enabled(!aktdokl)},
        {"P\\<opis", field(ucvdph::popis).width(40).stretch(1)},
        {"Počet řá\\<dků", field(ucvdph::maxr).range(0, 9999)},
        {"Způsob zaokrou\\<hlování", roundingMethod(ucvdph::zaokrtyp)},
        {"Počet d\\<es.míst pro zaokrouhlení", roundingStep(record(), ucvdph::zaokr)},
        {field(ucvdph::zaokrpo).caption("Zaokrouhlovat po součtech")},
        {"Koe\\<ficient", field(ucvdph::koef).mask("99 999.999999")},
        {"\\<Doplňková akce", field(ucvdph::postakce).width(50).stretch(1)},
        {"Roční kód", field(ucvdph::rockod)},
    };
}

Layout ucvdpsed::fields() {
    return Form{
        {"Účetní \\<výkaz", field<maincombo>(ucvdps::vykazdph)
                                .from(unit(), ucvdph::table, "vykazdph", {ucvdph::vykazdph, ucvdph::popis})
                                .width(12)
                                .valid([this] { limitRows(); })},
        {"Řá\\<dek", field<Spinner>(ucvdps::radek).range(0, 9999)},
        {"S\\<oučtový řádek", field<Spinner>(ucvdps::sumrad).range(0, 99)},
        {"Typ zpracování",
         field<OptionGroup>(ucvdps::typzprac).options({"Př\\<ičíst", "Od\\<ečíst"}).horizontal()},
        {"Ú\\<roveň zpracování", field<Spinner>(ucvdps::uroven).range(0, 999)},
        {field(ucvdps::bezkor).caption("\\<Bez korekce")},
    };
}

void ucvdpsed::initform() {
    if (!aktdokl)
        record().set(ucvdps::typzprac, 1);
    // An existing row opens with its statement already chosen, so the limit cannot wait for the
    // check of the combo.
    limitRows();
}

void ucvdpsed::limitRows() {
    Cursor statements = unit().open(ucvdph::table, "vykazdph");
    // A statement whose size is not given yet bounds nothing.
    const int rows = statements.seek(record()[ucvdps::vykazdph]) ? statements[ucvdph::maxr] : 0;
    // A statement with 40 rows gives the range 0 to 40. An unknown statement, or one with 0 rows,
    // gives 0 to 9999, the same range that `fields()` sets at first.
    control<Spinner>(ucvdps::radek).range(0, rows > 0 ? rows : 9999);
}

} // namespace tavelorn
