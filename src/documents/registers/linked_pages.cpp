#include "documents/registers/linked_pages.h"

#include "ui/grids/querygrid.h"

namespace tavelorn {

Layout linkedPages(std::vector<LinkedPage>& pages, const QString& frameName,
                   std::function<Formula(const LinkedPage&)> restriction) {
    // The user looks through them in turn, so Tab goes from one page's list to the next one's.
    Layout frame = Pages{}.walkedByTab();
    frame.named(frameName);
    int number = 0;
    for (LinkedPage& page : pages) {
        querygrid& grid = queryGrid(page.name, page.view).from(page.source);
        if (page.joined)
            grid.join(*page.joined, page.join);
        grid.fixpol(page.fixed).trideni(page.order).omezeni([&page, restriction] {
            return restriction(page);
        });
        grid.hlklic(page.key).lines(6);
        frame.add(Page{page.caption, grid}.named("strana" + QString::number(++number)));
    }
    return frame;
}

} // namespace tavelorn
