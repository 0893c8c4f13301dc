#pragma once

#include "documents/registers/stock_register.h"

namespace tavelorn {

/// The service firm's register of four modules, `kelmservis`: its service interventions, stock transfers,
/// internal documents and delivery notes, each on a page of its own. A page works the current unit of its
/// module with the filter and lower pages of that module's own register; choosing a page or a unit moves the
/// whole window there. "Neukončené" of the service page stays as the user left it.
class kelmservis : public evsmodul {
public:
    kelmservis(const QString& name, const QString& module, const QString& unit);

    /// Moves the window to the page of a module ("SZ", "SP", "ID", "DL"; the page's name in any case), in the
    /// module's current unit. False for another name, or a module without units.
    bool activatePage(const QString& page);
    /// "Neukončené" of the service page.
    bool ikonec = false;

    /// The report pop-up of a page is its module's OMENU group.
    void ulozjedn() override;

private:
    Layout layout() override;
    bool initmodul() override;
    Layout newButtons() override;
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
    Formula filterCondition() const override;

    /// A new document, its direction given on the internal page.
    void newDocument(bool receipt);
    /// A new delivery note from a source document that the user picks.
    void newDelivery(bool receipt);
    bool isPage(const char* module) const { return Modul == QLatin1String(module); }
};

} // namespace tavelorn
