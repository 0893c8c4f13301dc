#pragma once

#include "core/context/unit.h"
#include "exchange/files/layouts.h"

#include <functional>

namespace tavelorn {

/// The exchange file that an order of the web shop becomes, whichever way it arrived: one header line of
/// layout "OP  " and type "0000" and a line of type "0100" per item, imported by the document import as an
/// order received that is confirmed to the customer by mail.
class ShopOrder {
public:
    /// `location` holds the items; the commercial defaults come from the first unit of module OP.
    ShopOrder(Database& firm, const QString& location);

    /// The partner table of the current set, by tag `partner`.
    Cursor& partners() { return partners_; }
    /// The first partner that `is` takes: of unit `partnerUnit` first, then of unit "01", then of any.
    std::optional<Record> findPartner(const QString& partnerUnit,
                                      const std::function<bool(const Record&)>& is);

    /// A fresh blank header, numbered `number`, with the customer's data and the commercial fields that the
    /// partner row and the unit defaults give.
    Record header(const QString& number, const Record& partner) const;
    /// A blank item of stock item `code`, numbered `position` within the header's document and priced for
    /// quantity 0, to be delivered on `delivery`; nothing when the code is not a stock item.
    std::optional<Record> item(const Record& header, const QString& code, int position, Date delivery);
    /// Sets the quantity and fills the amounts from the unit price.
    void setQuantity(Record& item, const Record& header, Decimal quantity) const;

    /// Forgets the lines of an order that was not imported.
    void start();
    void addHeader(const Record& header);
    void addItem(const Record& item);
    bool hasHeader() const { return hasHeader_; }

    /// Writes AUTOIMP\IOTAVELO.EXP and imports it, logging into `log`; whether the import succeeded. Throws
    /// Error when the file cannot be written.
    bool import(const QString& log);

private:
    void add(const QString& type, const Record& source);

    Database& firm_;
    QString location_;
    Unit stock_;
    std::optional<Unit> defaults_;
    Cursor partners_, stockItems_;
    Layouts layouts_;
    QStringList lines_;
    bool hasHeader_ = false;
};

/// The work file of the shop's imports and the log that the document import appends to.
QString shopOrderFile();
QString shopImportLog();
/// Appends a line to the import log.
void logShopImport(const QString& line);

/// The layouts of MAIN\EXPIMP00; throws Error when the installation lacks them.
Layouts orderLayouts();

} // namespace tavelorn
