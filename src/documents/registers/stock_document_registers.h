#pragma once

#include "documents/registers/stock_register.h"

namespace tavelorn {

/// What the registers of stock documents share beside their pages: the posting pop-up.
class StockDocumentRegister : public evsmodul {
public:
    using evsmodul::evsmodul;

protected:
    void readRights() override;
    /// Opens the posting pop-up of the selected document, when the user may post.
    Button& postingButton();
    /// Invoice rows, FIFO rows and postings of a document whose items are invoice rows.
    std::vector<LinkedPage> invoicePages(const QString& deliveryOrder);

    bool mayPost = false;
};

/// Internal receipts and issues.
class evsidmodul : public StockDocumentRegister {
public:
    using StockDocumentRegister::StockDocumentRegister;

private:
    Layout newButtons() override;
    Layout actions() override { return postingButton(); }
    std::vector<LinkedPage> pages() override { return invoicePages("&.CISLOZB"); }
    int firstPage() const override { return 3; }
    void readRights() override;

    bool mayReceive_ = false, mayIssue_ = false;
};

/// Direct sale and its returns.
class evsppmodul : public StockDocumentRegister {
public:
    using StockDocumentRegister::StockDocumentRegister;

private:
    Layout newButtons() override;
    Layout actions() override { return postingButton(); }
    std::vector<LinkedPage> pages() override { return invoicePages("@.CISLOZB"); }
    int firstPage() const override { return 3; }
    void readRights() override;
    void sell(bool receipt);

    bool maySell_ = false, mayTakeBack_ = false;
};

/// Production orders, with their states, reservations and stock actions.
class evsvymodul : public StockDocumentRegister {
public:
    evsvymodul(const QString& name, const QString& module, const QString& unit);

    /// The pop-up of the production's code lists.
    QString cislpop = "VYCISL";

private:
    QString reservationWindow() const override { return "vyreze"; }
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
};

/// Delivery notes, each made from a source document that the user chooses.
class evszmodul : public StockDocumentRegister {
public:
    using StockDocumentRegister::StockDocumentRegister;

private:
    Layout newButtons() override;
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
    int firstPage() const override { return 2; }
    void readRights() override;
    void deliver(bool receipt);

    bool mayReceive_ = false, mayIssue_ = false, hasParcels_ = false;
};

/// Invoices with stock items, their postings and payments.
class evsumodul : public StockDocumentRegister {
public:
    using StockDocumentRegister::StockDocumentRegister;

private:
    bool initmodul() override;
    Layout actions() override { return Row{postingButton(), statesButton()}; }
    std::vector<LinkedPage> pages() override;
    int firstPage() const override { return 3; }
    Formula restriction(const LinkedPage& page) const override;
};

/// From the first of April 2011 the issue dates of received invoices need not ascend: the unit's switch is
/// turned on once, when its register opens.
void allowUnorderedIssueDates(const Unit& unit, Date today);

} // namespace tavelorn
