#pragma once

#include "service/items/items_at_state.h"

namespace tavelorn {

/// The material consumed at a finished state of a service or production document, "Zadání spotřeby
/// materiálu" (`stkelmvyr`): the device, the customer and the technician (the user) above the lines entered
/// here, with the production overhead line at quantity 0 where the work items mark one, and the reason of
/// the intervention. "Ulož" needs the overhead and a reason for it, runs the function that KKELMDOKL names
/// and the serial numbers' check, then stores the lines as the document's save would and keeps the reason:
/// in VYDUVO for a production document, in the document's own long texts for any other.
class stkelmvyr : public ItemsAtState {
public:
    /// Shows the window for the document and waits: true when the lines were saved. Nothing when the
    /// document is not in its unit's headers, and no window comes into being.
    static std::optional<bool> vratpols(const DocumentNumber& doklad);

    stkelmvyr(const QString& name, const DocumentNumber& doklad);

    /// "Převzít": the items of another document, from the module and unit that SPMODUL and SPJEDNNO of VY
    /// name when both are set.
    void prevzit();
    void uloz();

    /// The reason of the intervention, at most 250 characters (`duvod`).
    QString duvod;

private:
    Layout layout() override;
    QString captionText() const override;
    bool initmodul() override;
    /// A reason typed, or a line entered or changed; the overhead line as the window put it loses nothing.
    bool wouldLose() override;

    void addOverheadLine();
    /// The overhead line with a quantity and a reason, when the work items mark an overhead.
    bool overheadGiven();
    bool checksPass();
    void store();
    void keepReason();

    QString state_;
    QString kodrez_;
    /// The key of the overhead line that the window added, empty without one.
    QString overheadKey_;
    int maxpol_ = 0;
};

} // namespace tavelorn
