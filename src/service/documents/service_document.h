#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// What a service document is: an intervention on a customer's device (`szdoklad01`) or a claim of a device
/// at its supplier (`redoklad01`). Both record one device, the work asked for and done, request items
/// invoiced by their intervention type, and move through the states of their unit; a claim has no customer's
/// information, recipient or bank unit, but the supplier's account and payment symbols.
struct ServiceKind {
    /// How a unit's layout number (`wdno`) shapes the window of an intervention.
    enum class Layout {
        /// Six pages: the device, customer, purchase and prices, payment, other data and the recipient.
        full,
        /// Five pages, the recipient left out and the device's accessories on the device page.
        accessories,
        /// A seller's case: its description, the customer, the operation, the payment with the advance
        /// asked for in percent; the term is the unit's repair time from the issue.
        slim,
        /// The same with the device page.
        slimWithDevice,
        /// An event for a paying customer and its organiser at a place, with the item sums on the window;
        /// the device found does not bring its customer.
        event,
    };
    bool claim = false;
    /// The right that turns the action button into the pop-up of that name.
    QString actions;
    /// The stem of the item windows' classes: an order kept as a service case has those of an order.
    QString items = "SZPOL";
    Layout layout = Layout::full;

    /// Whether the window is one of the seller's layouts, which keep one text and know the term.
    bool sellers() const {
        return layout == Layout::slim || layout == Layout::slimWithDevice || layout == Layout::event;
    }
};

/// The window of a service document. It is edited only in a state whose EDITDOKL allows it; the state is
/// changed in the state-change window or by the pop-up rows, and shown again whenever the window is
/// activated.
class ServiceDocument : public basedoklad {
public:
    ServiceDocument(const DocumentCall& call, ServiceKind kind);

protected:
    QString polclass() const override { return kind_.items; }
    Layout headerPages() override;
    Layout totals() override { return {}; }
    /// A seller's case lists no head item.
    bool listsItem(const Record& row) const override;
    Layout actions() override;
    Grid& itemList() override;
    DocumentSaving saving() const override;
    bool showsCreator() const override { return false; }
    QString numberCaption() const override {
        return kind_.sellers() ? "Č.dokladu" : basedoklad::numberCaption();
    }
    /// An event's planned item is cancelled whatever was delivered or invoiced of it.
    CancelOptions cancelOptions() const override {
        return {.testsCurrent = kind_.layout != ServiceKind::Layout::event};
    }
    QString akceCaption() const override;
    void akce() override;

    void nactinova() override;
    void nactidata() override;
    void activated(bool firstTime) override;

    /// Whether the module and unit grant the right.
    bool may(const QString& right) const;

private:
    // The pages of the seller's layouts, beside those of the intervention and claim.
    Layout sellerFields();
    Layout caseText();
    Layout sellerCustomerPage();
    Layout operationPage();
    Layout organiserPage();
    Layout placePage(std::vector<Row> rows);
    Layout sellerPaymentPage();
    Layout advanceRows();
    Layout itemSums();
    void takeOrganiser();
    /// The document's total with its VAT, against which the advance's percentage is shown.
    Decimal advanceTotal();
    /// The base of a typed advance percentage: the total, without its VAT under ZALBEZDPH.
    Decimal advanceBase();
    void showPercent();
    Verdict takePercent();
    Layout sellerPages();

    Layout mainFields();
    Layout devicePage();
    /// How a layout labels its page of the partner: the code and address, and beside them who ordered or
    /// deals with the case, the contact, the reference with its date and the information for the customer.
    struct PartnerPage {
        QString codeCaption;
        Control& code;
        QString personCaption;
        Control& person;
        QString referenceCaption;
        Live<bool> referenceShown = true;
        bool customerInformation = true;
    };
    Layout partnerPage(PartnerPage page);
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
    Control& workButton();
    Control& descriptionButton(const QString& name, const QString& caption, const QString& title, int first,
                               const QString& right, const QString& classRight = {});

    /// The defaults that a new document gets whether it is made from a source or not.
    void newDefaults();
    /// Items that followed the previous type, or none, follow a newly chosen type that is invoiced.
    void followType(const QString& previous);
    /// The listed device that the serial number found, taken into the header as the settings allow.
    void takeDevice(const Record& device);
    /// "..." beside the serial number.
    void pickDevice();
    /// The device list, of the customer's devices unless NEPRKOD, whose choice goes to the serial number.
    void openDeviceList();
    void pickModel();
    /// The set of the item list in which a model code is found and picked.
    QString modelSet() const;
    void takeDeviceFromDocument();
    void takeOverItems();
    /// Reads the state of a stored document again, as the state window may have changed it.
    void rereadState();
    QString runningState() const;
    /// "Aktuální stav", the current state's code and whether it runs, as every layout shows them in a row
    /// of its top fields.
    struct StateFields {
        Layout caption, code, running;
    };
    StateFields stateFields();

    /// Reads the texts of the work done, the fault and, for a customer, the information.
    void readTexts();
    /// Copies the accessories (or a seller's case) and the fault from the document's texts into their boxes.
    void mirrorTexts();

    const ServiceKind kind_;
    /// The fault as typed under BEZPOPISU, the first text of block "B".
    QString faultLines_;
    /// The first text of block "A": the device's accessories, or the case of a seller's layout.
    QString firstText_;
    /// The advance asked for, in percent, as page "Platba" shows it.
    Decimal percent_ = 0;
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
