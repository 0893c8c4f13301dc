#pragma once

#include "documents/framework/basemodul.h"
#include "documents/framework/edited_document.h"

namespace tavelorn {

/// The material consumed at a finished state of a service or production document, "Zadání spotřeby
/// materiálu" (`stkelmvyr`): the device, the customer and the technician (the user) above the lines entered
/// here, with the production overhead line at quantity 0 where the work items mark one, and the reason of
/// the intervention. "Ulož" needs the overhead and a reason for it, runs the function that KKELMDOKL names
/// and the serial numbers' check, then stores the lines as the document's save would and keeps the reason:
/// in VYDUVO for a production document, in the document's own long texts for any other.
class stkelmvyr : public basemodul, public DocumentHolder {
public:
    /// Shows the window for the document and waits: true when the lines were saved. Nothing when the
    /// document is not in its unit's headers, and no window comes into being.
    static std::optional<bool> vratpols(const DocumentNumber& doklad);

    stkelmvyr(const QString& name, const DocumentNumber& doklad);

    EditedDocument& document() override { return *document_; }

    void vloz();
    void edituj();
    void zrus();
    /// "Převzít": the items of another document, from the module and unit that SPMODUL and SPJEDNNO of VY
    /// name when both are set.
    void prevzit();
    void uloz();
    /// Whether the user is closing the window, so that the item fields skip their checks.
    bool konecclick() { return isClosing(); }
    bool provedeno() const { return provedeno_; }

    /// The reason of the intervention, at most 250 characters (`duvod`).
    QString duvod;

private:
    Layout layout() override;
    QString captionText() const override;
    bool initmodul() override;
    void activated(bool firstTime) override;
    bool canClose() override;

    void addOverheadLine();
    void openItem(const QString& key);
    /// The overhead line with a quantity and a reason, when the work items mark an overhead.
    bool overheadGiven();
    bool checksPass();
    void store();
    void keepReason();

    std::unique_ptr<EditedDocument> document_;
    DocumentNumber aktdokl_;
    QString state_;
    QString kodrez_;
    int maxpol_ = 0;
    bool provedeno_ = false;
};

} // namespace tavelorn
