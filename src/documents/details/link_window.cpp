/*
 * Shows the records linked to one document, with a page and a grid for each kind of link that was
 * asked for and for which linkPages finds a page. The constructor keeps the flags, layout builds
 * all six pages, and init fills pages_ and sets up the grids of the kinds it found. Rows are read
 * in nastavsql alone: for the first filled page at the end of init, on entering a page, and when
 * the window is activated again.
 */
#include "documents/details/link_window.h"

#include "documents/framework/edited_document.h"
#include "ui/controls/link_grids.h"

namespace tavelorn {
namespace {

// The position here is the page index k. It must agree with the order of `asked` and `flags` in
// init and with layout, where k == 4 (Platby) gets a doklplatgrid.
const std::array<QString, 6> captions{"Požadavky", "Faktury", "Dodávky", "Kontace", "Platby", "Stavy"};

QString gridName(int page) {
    return QString("soub%1").arg(page + 1);
}

} // namespace

detdokl::detdokl(const QString& text, bool pozadavky, bool faktury, bool dodavky, bool kontace, bool platby,
                 bool stavy)
    : detform("Odkazy dokladu " + text), kinds_{pozadavky, faktury, dodavky, kontace, platby, stavy} {}

Layout detdokl::layout() {
    const auto page = [this](int k) -> Layout {
        Layout grid = k == 4 ? Layout(make<doklplatgrid>().named(gridName(k)))
                             : Layout(make<dokldetgrid>().named(gridName(k)));
        return Page{captions[k], grid}
            .named(QString("page%1").arg(k + 1))
            .visible([this, k] { return pages_[k].has_value(); })
            .entered([this, k] { nastavsql(k); });
    };
    return Column{
        Pages{page(0), page(1), page(2), page(3), page(4), page(5)}.named("detaily"),
        Buttons{spacer(), closeButton("konec", "Zavřít").asCancel()},
    };
}

bool detdokl::init() {
    if (!kinds_.any())
        return false;
    document_ = documentOf(mainOfSet());
    if (!document_)
        throw Error("Odkazy patří k oknu dokladu.");
    const Unit& unit = document_->unit();
    setIcon(unit.moduleRow().value("ikona").text().trimmed());

    const bool asked[kinds]{kinds_.pozadavky, kinds_.faktury, kinds_.dodavky,
                            kinds_.kontace,   kinds_.platby,  kinds_.stavy};
    // One kind is asked at a time, so what linkPages returns belongs to page k. If it finds
    // nothing, pages_[k] stays empty and the page is invisible.
    for (int k = 0; k < kinds; ++k) {
        LinkKinds one;
        bool* flags[kinds]{&one.pozadavky, &one.faktury, &one.dodavky, &one.kontace, &one.platby, &one.stavy};
        *flags[k] = asked[k];
        if (const std::vector<LinkPage> found =
                linkPages(unit, document_->typpol(), document_->header(), one);
            !found.empty()) {
            pages_[k] = found.front();
            auto& grid = control<maingrid>(gridName(k));
            grid.showing(pages_[k]->view).hlklic(pages_[k]->detailKey).over(rows_[k]);
            if (pages_[k]->related)
                grid.related(unit.open(*pages_[k]->related, pages_[k]->relatedTag),
                             Formula(pages_[k]->relatedTag));
        }
    }
    for (int k = 0; k < kinds; ++k) {
        if (pages_[k]) {
            nastavsql(k);
            break;
        }
    }
    setShownData(ShownData::List);
    return true;
}

void detdokl::nastavsql(int page) {
    // With no page filled, active_ is still 0, and a later activation ends here.
    if (!pages_[page])
        return;
    active_ = page;
    rows_[page] = linkedRows(document_->unit(), *pages_[page]);
    auto& grid = control<maingrid>(gridName(page));
    grid.nastavgrid();
    if (isShown())
        grid.setFocus();
}

void detdokl::whenActivated(bool firstTime) {
    // On the first activation the rows are fresh from init.
    if (!firstTime)
        nastavsql(active_);
}

} // namespace tavelorn
