/*
 * Lays out the forms of three kinds of accounting groups and switches fields on and off by what
 * the row holds. The conditions are small lambdas over record(), so they judge the row's present
 * values whenever they are asked. The code of a group can be typed just while the row is new. In
 * the asset group the kind decides which periods and accounts are open, and the kind itself is
 * locked once cards use the group.
 */
#include "accounting/codelists/group_editors.h"

#include "accounting/codelists/controls.h"
#include "handles/ucdphk.h"
#include "handles/uckodm.h"
#include "handles/uckodp.h"
#include "handles/uckodz.h"
#include "handles/ucmevi.h"

namespace tavelorn {

Layout uckped::fields() {
    // The reference return type has to be written out, because a lambda without it would return
    // the combo by value. The side picks the flag that a VAT code must carry: debit for purchases,
    // credit for sales.
    const auto vatCode = [this](Field<QString> code, Field<bool> side) -> maincombo& {
        return field<maincombo>(code)
            .from(unit(), ucdphk::table, "dphkod", {ucdphk::dphkod, ucdphk::popis})
            .only([side](const Record& row) { return row[side]; })
            .width(5);
    };
    return Form{
        {"\\<Kód účetní skupiny", field(uckodp::kodp).upper().enabled(!aktdokl)},
        {"P\\<opis", field(uckodp::popis).width(40).stretch(1)},
        {"\\<Nákupní DPH", vatCode(uckodp::dphnak, ucdphk::md)},
        {"P\\<rodejní DPH", vatCode(uckodp::dphprod, ucdphk::dal)},
        {field(uckodp::partner).caption("Použít pro par\\<tnera")},
    };
}

Layout uckzed::fields() {
    // The two uses exclude each other: ticking stock disables the work box and the reverse, while
    // with neither ticked both are open. The stock account follows the first condition, the
    // acquisition and payment boxes the second.
    const auto forStock = [this] { return bool(record()[uckodz::zbozi]); };
    const auto forWork = [this] { return bool(record()[uckodz::vykon]); };
    return Form{
        {"\\<Kód účetní skupiny", field(uckodz::kodz).upper().enabled(!aktdokl)},
        {"P\\<opis", field(uckodz::popis).width(40).stretch(1)},
        {field(uckodz::zbozi).caption("Použít pro \\<zásoby").enabled([=] { return !forWork(); })},
        {field(uckodz::vykon).caption("Použít pro \\<výkony").enabled([=] { return !forStock(); })},
        {"Skladový úč\\<et",
         accountCombo(unit(), uckodz::ucetskl, openAccounts("SK")).isupper().enabled(forStock)},
        {field(uckodz::iporizeni).caption("Účtovat i poříz\\<ení").enabled(forWork)},
        {field(uckodz::uhrada).caption("Ú\\<hrada dokladu").enabled(forWork)},
        {field(uckodz::evidence).caption("Pouze evidované zásoby")},
    };
}

Layout uckodmed::fields() {
    // Kinds count the options below from 1, so 1 and 2 are the long-term assets. Kind 3 opens the
    // acquisition account alone, and kind 4 opens neither periods nor accounts.
    const auto depreciates = [this] { return kind() == 1 || kind() == 2; };
    const auto account = [this](Field<QString> number) -> novecombo& {
        return accountCombo(unit(), number, openAccounts("MA")).isupper();
    };
    return Column{
        Form{
            {"\\<Kód účetní skupiny", field(uckodm::kodm).upper().enabled(!aktdokl)},
            {"P\\<opis", field(uckodm::popis).width(40).stretch(1)},
        },
        Row{
            Column{
                Group{"Druh majetku",
                      field<OptionGroup>(uckodm::typm)
                          .options({"Dlouhodobý daňový majetek", "Dlouhodobý nedaňový majetek",
                                    "Nákladový majetek", "Pronajatý majetek"})
                          .enabled([this] { return !isUsed(); })},
                Form{{"Doba odpisu měsí\\<ce", field(uckodm::mesice).mask("9999").enabled(depreciates)},
                     {"rok\\<y", field(uckodm::roky).mask("999").enabled(depreciates)}},
            },
            Group{"Účty",
                  Form{
                      {"Účet p\\<ořízení",
                       account(uckodm::ucetpor).enabled([=, this] { return depreciates() || kind() == 3; })},
                      {"Účet o\\<dpisu", account(uckodm::ucetodp).enabled(depreciates)},
                      {"Účet op\\<rávek", account(uckodm::ucetopr).enabled(depreciates)},
                      {"Účet vyřazení (prode\\<j)", account(uckodm::ucetvpro).enabled(depreciates)},
                      {"Účet vyřazení (akti\\<vace)", account(uckodm::ucetvakt).enabled(depreciates)},
                      {"Účet vyřazení (\\<manko)", account(uckodm::ucetvman).enabled(depreciates)},
                      {"Účet vyřazení (uko\\<nčení životnosti)",
                       account(uckodm::ucetvdoz).enabled(depreciates)},
                  }},
        },
    };
}

int uckodmed::kind() const {
    return record()[uckodm::typm];
}

bool uckodmed::isUsed() const {
    // The saved code is sought, not the one in the form. For a new row the test stops at aktdokl
    // and opens no table.
    return aktdokl && unit().open(ucmevi::table, "kodm").seek(stored()[uckodm::kodm]);
}

} // namespace tavelorn
