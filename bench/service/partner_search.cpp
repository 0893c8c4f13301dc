// The partner overview finds a partner by a piece of its folded name in a time that grows with the partners
// and no faster: each search as the user types a name, letter by letter, takes no more per partner over
// 20,000 partners than 1.3 times what it takes over 2,000.

#include "codelists/module.h"
#include "documents/module.h"
#include "field_service/module.h"
#include "field_service/overviews/partner_overview_window.h"
#include "handles/obprtn.h"
#include "partners/module.h"
#include "platform/forms/controls/control.h"
#include "platform/forms/desktop.h"
#include "platform/forms/lists/grid.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "rules/module.h"
#include "service/module.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int manyPartners = 20'000;
constexpr int fewPartners = manyPartners / 10;

/// The names that a Czech firm's partners have, with the marks that the search folds away.
const QStringList names{"Novák, s.r.o.",    "Dům & byt a.s.",      "Čerpadla-Brno",
                        "Kovo/Zlín s.r.o.", "Šťastný; Žák v.o.s.", "Elektro Pavel Dvořák"};

class PartnerFirm {
public:
    explicit PartnerFirm(int partners) : partners_(partners) {
        Cursor rows = Unit(firm_.database(), "SK", "01").open(obprtn::table);
        Transaction filling(firm_.database(), {.durable = false});
        for (int k = 0; k < partners; ++k)
            rows.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, "P" + QString::number(k)},
                         {obprtn::nazev, names[k % names.size()] + " " + QString::number(k)},
                         {obprtn::odberatel, k % 2 == 0},
                         {obprtn::dodavatel, k % 3 == 0}});
        filling.commit();
    }

    /// Seconds of the searches as "dvorak" is typed, a search a letter.
    double typing() {
        const auto window = Window::create<obprtnkelm>("prehled", "01");
        window->show();
        processPending();
        Control& box = window->control("hledej.nazev.hodnota");
        const QString typed = "dvorak";
        const double time = seconds(
            [&] {
                for (qsizetype length = 1; length <= typed.size(); ++length) {
                    box.change(typed.left(length));
                    window->searchPartners();
                }
            },
            5);
        // The figure counts only when the search found what it should: the Dvořáks, a partner in six.
        Cursor* found = window->control<Grid>("hledej.nazev.seznam").cursor();
        const qsizetype expected = (partners_ + names.size() - 1 - 5) / names.size();
        if (!found || found->all().records().size() != std::size_t(expected))
            throw Error("The partner search does not find the partners named Dvořák.");
        window->close();
        processPending();
        return time;
    }

private:
    int partners_;
    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners,
                    registerService, registerTrade, registerWorkflow, registerFieldService}};
};

void partnerSearch() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const auto perPartner = [](int partners) {
        PartnerFirm firm(partners);
        return firm.typing() / partners;
    };
    const double many = perPartner(manyPartners);
    const double few = perPartner(fewPartners);
    std::cout << "partner search: " << 1e6 * many << " µs a partner of 20000, " << 1e6 * few
              << " µs of 2000\n";
    report("partner_search_per_partner_of_20000_against_one_of_2000", many / few, 1.3);
}

const bool registered = addRun("partner_search", &partnerSearch);

} // namespace
} // namespace tavelorn::bench
