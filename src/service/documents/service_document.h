#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// What a service document is: an intervention on a customer's device (`szdoklad01`) or a claim of a device
/// at its supplier (`redoklad01`). Both record one device, the work asked for and done, request items
/// invoiced by their intervention type, and move through the states of their unit; a claim has no customer's
/// information, recipient or bank unit, but the supplier's account and payment symbols.
struct ServiceKind {
    bool claim = false;
    /// The right that turns the action button into the pop-up of that name.
    QString actions;
};

/// The window of a service document. It is edited only in a state whose EDITDOKL allows it; the state is
/// changed in the state-change window or by the pop-up rows, and shown again whenever the window is
/// activated.
class ServiceDocument : public basedoklad {
public:
    ServiceDocument(const DocumentCall& call, ServiceKind kind);

    /// The state row of the document's `stav`, when the unit's table has one.
    std::optional<Record> currentStateRow() const;
    /// The caption of the state as its table describes it, else the code.
    QString stateName() const;

protected:
    QString polclass() const override { return "SZPOL"; }
    Layout headerPages() override;
    Layout totals() override { return {}; }
    Layout actions() override;
    Grid& itemList() override;
    DocumentSaving saving() const override;
    bool showsCreator() const override { return false; }
    QString akceCaption() const override;
    void akce() override;

    void nactinova() override;
    void nactidata() override;
    void activated(bool firstTime) override;

    /// Whether the module and unit grant the right.
    bool may(const QString& right) const;

private:
    Layout mainFields();
    Layout devicePage();
    Layout customerPage();
    Layout purchasePage();
    Layout paymentPage();
    Layout otherPage();
    Layout recipientPage();

    Control& typeCombo();
    Control& faultCombo();
    Control& serialNumber();
    Control& modelCode();
    Control& sellerField();
    Control& technician();
    Layout bankFields();
    /// "Popis zařízení" of an intervention, whose window the intervention type may name.
    Control& deviceTextButton();
    Control& descriptionButton(const QString& name, const QString& caption, const QString& title, int first,
                               const QString& right, const QString& classRight = {});

    /// The defaults that a new document gets whether it is made from a source or not.
    void newDefaults();
    /// Items that followed the previous type, or none, follow a newly chosen type that is invoiced.
    void followType(const QString& previous);
    /// The device with this serial number, taken into the header.
    void takeDevice(const QString& serial);
    void pickDevice();
    void pickModel();
    void takeDeviceFromDocument();
    void takeOverItems();
    /// Reads the state of a stored document again, as the state window may have changed it.
    void rereadState();
    QString runningState() const;

    /// Reads the texts of the work done, the fault and, for a customer, the information.
    void readTexts();

    const ServiceKind kind_;
    /// The fault as typed under BEZPOPISU, the first text of block "B".
    QString faultLines_;
};

/// `szdoklad01`
class szdoklad01 : public ServiceDocument {
public:
    explicit szdoklad01(const DocumentCall& call)
        : ServiceDocument(call, {.claim = false, .actions = "SZAKCE"}) {}
};

/// `redoklad01`
class redoklad01 : public ServiceDocument {
public:
    explicit redoklad01(const DocumentCall& call)
        : ServiceDocument(call, {.claim = true, .actions = "REAKCE"}) {}
};

} // namespace tavelorn
