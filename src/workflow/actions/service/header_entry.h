#pragma once

#include "documents/framework/edited_document.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class StateActions;

/// "Naplnění hlavičky dokladu" (`zadejhlav`): the header of a stored service document completed at a state,
/// its device, customer, acquisition and service facts, and the lines that describe the device and the work.
/// It has no items. It writes the header in place under the edit lock that the state change holds.
class zadejhlav : public mainform, public DocumentHolder {
public:
    /// Shows the window and waits: true when the user saved. Nothing when there is no such document.
    static std::optional<bool> vrathlav(const DocumentNumber& doklad);

    zadejhlav(const QString& name, const DocumentNumber& doklad);

    EditedDocument& document() override { return doc_; }

    /// "Ulož": refuses a missing cost centre or project where the unit asks for them, a missing customer and a
    /// missing serial number; else writes the header and the description lines and closes.
    void uloz();

private:
    Layout layout() override;
    bool init() override;
    /// The close box leaves the header unsaved only when the user agrees; "Skončit" leaves at once.
    bool canClose() override;

    Layout devicePage();
    Layout customerPage();
    Layout purchasePage();
    Layout otherPage();
    Control& header(const QString& field, const QString& controlClass = {});

    bool may(const QString& right) const;
    /// Leaving "S/N": a listed device gives its model, maker, acquisition and, unless NEPRKOD, its customer.
    void takeDevice(const Record& device);
    /// Leaving "Kód modelu": the stock item's description.
    void takeModel();
    void pickDevice();
    /// The device list, of the customer's devices when there is one, whose choice goes to the serial number.
    void openDeviceList();
    void pickModel();
    void takeFromDocument();
    void repriceItems();

    DocumentNumber aktdokl_;
    EditedDocument doc_;
    bool found_ = false;
};

/// STZADEJHLAV and STZADEJPHLAV, which after the header saved carries the repair date and the seal over to the
/// serviced device.
void registerHeaderEntryActions(StateActions& actions);

} // namespace tavelorn
